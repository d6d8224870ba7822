// Playing the plug-in from a keyboard, through the processor: the key in effect transposes
// the steps from the first one that begins at or after its sample, Trigger mode starts and
// stops the pattern at the keys' own samples, unused messages pass through, and nothing the
// keys start is left sounding.
#include "engine/NotePitch.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

struct Incoming
{
    juce::int64 time; // absolute sample
    juce::MidiMessage message;
};

juce::MidiMessage keyOn (int note, int channel = 1)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8)100);
}
juce::MidiMessage keyOff (int note, int channel = 1)
{
    return juce::MidiMessage::noteOff (channel, note);
}
juce::MidiMessage pedal (bool down)
{
    return juce::MidiMessage::controllerEvent (1, 64, down ? 127 : 0);
}

// Runs the driver for `numSamples` in blocks of `blockSize`, cutting a block wherever `cuts`
// says (so a sample can be made a block's first), with the incoming messages at their samples.
void runWithInput (ProcessorDriver& d, const std::vector<Incoming>& input, juce::int64 numSamples, int blockSize, bool hostPlays,
                   double& ppq, double bpm = 120.0, const std::vector<juce::int64>& cuts = {})
{
    d.head.info.setIsPlaying (hostPlays);
    d.head.info.setBpm (bpm);
    const juce::int64 end = d.now + numSamples;
    while (d.now < end)
    {
        juce::int64 blockEnd = std::min (end, d.now + blockSize);
        for (const auto cut : cuts)
            if (cut > d.now && cut < blockEnd)
                blockEnd = cut;

        juce::MidiBuffer incoming;
        for (const auto& m : input)
            if (m.time >= d.now && m.time < blockEnd)
                incoming.addEvent (m.message, (int)(m.time - d.now));

        const int n = (int)(blockEnd - d.now);
        d.head.info.setPpqPosition (ppq);
        d.runBlock (n, &incoming);
        if (hostPlays)
            ppq += n / d.rate * bpm / 60.0;
    }
}

// Every step a different note knob, so that each shift is seen.
void setDistinctSteps (TrellixAudioProcessor& p)
{
    for (int step = 1; step <= 16; ++step)
        setParameter (p, ids::stepPrefix + juce::String (step) + "note", (float)((step * 5) % 16) / 16.0f);
}

// The note the engine's own note function gives step `step` with `key` in effect.
int engineNote (TrellixAudioProcessor& p, int step, int key)
{
    auto& row = p.getEngine().getNoteRowData();
    auto settings = row.pitchSettings();
    settings.key = key;
    auto& engine = p.getEngine();
    return trellix::pitch::noteNumber (engine.getStepValue (ids::kindNote, step), engine.getStepValue (ids::kindOct, step), settings);
}

constexpr double stepSamples = 44100.0 * 60.0 / 120.0 / 4.0; // a 1/16 step at 120 BPM, 44.1 kHz

juce::int64 midStep (double steps)
{
    return (juce::int64) (steps * stepSamples + stepSamples / 2);
}

//==============================================================================
TEST (KeyboardTranspose, EachStepPlaysTheEnginesNoteForTheKeyInEffect)
{
    // Keys at the middle of steps; `keys` is the key in effect at each of the first 12 steps.
    const struct
    {
        const char* name;
        float scale, root, interval, latch, reference;
        std::vector<Incoming> input;
        std::vector<int> keys;
    } cases[] = {
        {"chromatic, one key", 0, 0, 0, 0, 60, {{midStep (2), keyOn (65)}, {midStep (5), keyOff (65)}}, {-1, -1, -1, 65, 65, 65, -1, -1, -1, -1, -1, -1}},
        {"note stack", 1, 0, 0, 0, 60,
         {{midStep (1), keyOn (62)}, {midStep (2), keyOn (67)}, {midStep (4), keyOff (67)}, {midStep (6), keyOff (62)}},
         {-1, -1, 62, 67, 67, 62, 62, -1, -1, -1, -1, -1}},
        {"in scale, C major", 1, 0, 1, 0, 60, {{midStep (0), keyOn (64)}, {midStep (3), keyOn (59)}, {midStep (6), keyOff (59)}},
         {-1, 64, 64, 64, 59, 59, 59, 64, 64, 64, 64, 64}},
        {"in scale, D dorian, reference D4", 5, 2, 1, 0, 50, {{midStep (0), keyOn (53)}, {midStep (4), keyOff (53)}},
         {-1, 53, 53, 53, 53, -1, -1, -1, -1, -1, -1, -1}},
        {"in scale, A minor pentatonic", 10, 9, 1, 0, 57, {{midStep (1), keyOn (64)}, {midStep (3), keyOn (61)}},
         {-1, -1, 64, 64, 61, 61, 61, 61, 61, 61, 61, 61}},
        {"in scale, E harmonic minor", 3, 4, 1, 0, 60, {{midStep (0), keyOn (71)}}, {-1, 71, 71, 71, 71, 71, 71, 71, 71, 71, 71, 71}},
        {"latch on", 0, 0, 0, 1, 60, {{midStep (1), keyOn (63)}, {midStep (2), keyOff (63)}, {midStep (5), keyOn (58)}, {midStep (6), keyOff (58)}},
         {-1, -1, 63, 63, 63, 63, 58, 58, 58, 58, 58, 58}},
        {"pedal down before the key", 0, 0, 0, 2, 60,
         {{midStep (1), pedal (true)}, {midStep (2), keyOn (66)}, {midStep (3), keyOff (66)}, {midStep (6), pedal (false)}},
         {-1, -1, -1, 66, 66, 66, 66, -1, -1, -1, -1, -1}},
        {"pedal up before the key", 0, 0, 0, 2, 60,
         {{midStep (1), keyOn (66)}, {midStep (2), pedal (true)}, {midStep (3), pedal (false)}, {midStep (5), keyOff (66)}},
         {-1, -1, 66, 66, 66, 66, -1, -1, -1, -1, -1, -1}},
        {"pedal without pedal latch does nothing", 0, 0, 0, 0, 60,
         {{midStep (1), pedal (true)}, {midStep (2), keyOn (66)}, {midStep (3), keyOff (66)}, {midStep (6), pedal (false)}},
         {-1, -1, -1, 66, -1, -1, -1, -1, -1, -1, -1, -1}},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor p;
        setDistinctSteps (p);
        setParameter (p, ids::scale, c.scale);
        setParameter (p, ids::root, c.root);
        setParameter (p, ids::keyMode, 1.0f);
        setParameter (p, ids::keyTranspose, c.interval);
        setParameter (p, ids::keyLatch, c.latch);
        setParameter (p, ids::keyReference, c.reference);

        ProcessorDriver d (p);
        double ppq = 0.0;
        runWithInput (d, c.input, (juce::int64) (11.5 * stepSamples), 512, true, ppq);

        const auto ons = d.noteOns();
        ASSERT_EQ (ons.size(), c.keys.size()) << c.name;
        for (size_t k = 0; k < ons.size(); ++k)
            EXPECT_EQ (ons[k].message.getNoteNumber(), engineNote (p, (int)k, c.keys[k])) << c.name << ", step " << k;
        EXPECT_EQ (d.noteOffs().size(), ons.size() - 1) << c.name << ": every note but the last has ended";
        for (const auto& m : d.messages)
            EXPECT_TRUE (m.message.isNoteOnOrOff()) << c.name << ": nothing passes with Thru off";
    }
}

// The key takes effect at the first step that begins at or after its sample: a key on a
// step's own sample moves that step; one sample later, only the next. On a block's first
// and last sample alike, at several block sizes.
TEST (KeyboardTranspose, TakesEffectAtTheFirstStepAtOrAfterItsSample)
{
    // Where the steps begin, from a run without keys.
    std::vector<juce::int64> starts;
    {
        TrellixAudioProcessor p;
        ProcessorDriver d (p);
        double ppq = 0.0;
        runWithInput (d, {}, (juce::int64) (8.5 * stepSamples), 512, true, ppq);
        for (const auto& m : d.noteOns())
            starts.push_back (m.time);
    }
    ASSERT_GE (starts.size(), 8u);

    for (const int blockSize : {64, 441, 512, 4096})
        for (const int offset : {-1, 0, 1})
            for (const bool keyFirstInBlock : {true, false})
            {
                const juce::int64 keyTime = starts[5] + offset;
                TrellixAudioProcessor p;
                setParameter (p, ids::keyMode, 1.0f);
                ProcessorDriver d (p);
                double ppq = 0.0;
                runWithInput (d, {{keyTime, keyOn (67)}}, (juce::int64) (8.5 * stepSamples), blockSize, true, ppq, 120.0,
                              {keyFirstInBlock ? keyTime : keyTime + 1});

                const auto ons = d.noteOns();
                ASSERT_GE (ons.size(), 8u);
                const size_t firstMoved = offset <= 0 ? 5 : 6;
                for (size_t k = 0; k < 8; ++k)
                {
                    EXPECT_EQ (ons[k].time, starts[k]);
                    EXPECT_EQ (ons[k].message.getNoteNumber(), 36 + (k >= firstMoved ? 7 : 0))
                        << "block " << blockSize << ", key " << offset << " from step 5's start, " << (keyFirstInBlock ? "first" : "last")
                        << " in its block, step " << k;
                }
            }
}

//==============================================================================
// Trigger mode with the transport stopped: the first note-on at the key's sample, the steps
// then a step length apart on the plug-in's own clock; the key's release ends the note at
// its sample and nothing follows.
TEST (KeyboardTrigger, StartsAtTheKeysSampleAndKeepsTheStepLength)
{
    const struct
    {
        double bpm, rate;
        float speed; // 0 = 1/32 .. 3 = 1/4
        int blockSize;
        int keyPlace; // 0: a block's first sample, 1: its last, 2: inside
    } cases[] = {
        {120, 44100, 1, 512, 0},  {120, 44100, 1, 512, 1},  {120, 44100, 1, 512, 2}, {97.3, 48000, 1, 256, 2}, {174, 96000, 0, 1024, 0},
        {60, 22050, 2, 64, 1},    {140, 44100, 3, 4096, 2}, {200, 48000, 0, 1, 0},   {33, 44100, 1, 333, 1},  {120, 8000, 2, 128, 0},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::keyMode, 2.0f);
        setParameter (p, ids::seqSpeed, c.speed);
        ProcessorDriver d (p, c.rate, 4096);
        double ppq = 3.7; // a stopped host still reports where it stands

        // The host reports its tempo while stopped; the pattern takes it.
        d.head.info.setBpm (c.bpm);
        const juce::int64 keyTime = 10 * c.blockSize + (c.keyPlace == 0 ? 0 : c.keyPlace == 1 ? c.blockSize - 1 : c.blockSize / 3);
        const double stepLength = c.rate * 60.0 / c.bpm * std::pow (2.0, (double)c.speed - 3.0);
        const juce::int64 releaseTime = keyTime + (juce::int64) (stepLength * 9.25); // the tenth note still sounds
        runWithInput (d, {{keyTime, keyOn (60)}, {releaseTime, keyOff (60)}}, releaseTime + (juce::int64) (stepLength * 3), c.blockSize, false,
                      ppq, c.bpm, {keyTime - (c.keyPlace == 1 ? c.blockSize - 1 : 0)});

        const auto ons = d.noteOns();
        const juce::String where = "at " + juce::String (c.bpm) + " BPM, " + juce::String (c.rate) + " Hz, speed " + juce::String (c.speed) +
                                   ", blocks of " + juce::String (c.blockSize);
        ASSERT_EQ (ons.size(), 10u) << where;
        EXPECT_EQ (ons[0].time, keyTime) << where;
        for (size_t k = 1; k < ons.size(); ++k)
            EXPECT_NEAR ((double)(ons[k].time - ons[k - 1].time), stepLength, 1.0) << where << ", step " << k;

        // Each note ended before the next began; the last one at the release, and nothing
        // but the halt's note-offs after a long stop follows.
        const auto offs = d.noteOffs();
        ASSERT_GE (offs.size(), ons.size()) << where;
        for (size_t k = 0; k < ons.size(); ++k)
            EXPECT_GT (offs[k].time, ons[k].time) << where;
        EXPECT_EQ (offs[ons.size() - 1].time, releaseTime) << where;
    }
}

TEST (KeyboardTrigger, WithoutAPlayHeadItRunsAt120AndWhileTheHostPlaysAKeyRestartsAtItsSample)
{
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::keyMode, 2.0f);
        ProcessorDriver d (p);
        p.setPlayHead (nullptr);
        double ppq = 0.0;
        runWithInput (d, {{1000, keyOn (60)}}, 1000 + (juce::int64) (4.5 * stepSamples), 512, false, ppq);
        const auto ons = d.noteOns();
        ASSERT_EQ (ons.size(), 5u);
        EXPECT_EQ (ons[0].time, 1000);
        EXPECT_NEAR ((double)(ons[4].time - ons[0].time), 4 * stepSamples, 1.0);
    }

    // While the host plays: nothing until a key; each key starts the row afresh from its
    // start step at its own sample; the release of the last key stops it.
    TrellixAudioProcessor p;
    setDistinctSteps (p);
    setParameter (p, ids::keyMode, 2.0f);
    ProcessorDriver d (p);
    double ppq = 0.0;
    const juce::int64 first = midStep (2), second = midStep (5) + 77, release = midStep (8) - 1000; // the note still sounds
    runWithInput (d, {{first, keyOn (60)}, {second, keyOn (62)}, {release, keyOff (60)}, {release + 10, keyOff (62)}},
                  (juce::int64) (12 * stepSamples), 512, true, ppq);

    const auto ons = d.noteOns();
    ASSERT_GE (ons.size(), 2u);
    EXPECT_EQ (ons.front().time, first);
    EXPECT_EQ (ons.front().message.getNoteNumber(), engineNote (p, 0, 60));
    auto restart = std::find_if (ons.begin(), ons.end(), [&] (const TimedMessage& m) { return m.time == second; });
    ASSERT_NE (restart, ons.end());
    EXPECT_EQ (restart->message.getNoteNumber(), engineNote (p, 0, 62));
    EXPECT_LT (ons.back().time, release + 10);
    EXPECT_EQ (d.noteOffs()[ons.size() - 1].time, release + 10);
}

//==============================================================================
TEST (MidiThru, PassesWhatTheKeysDoNotUseAtItsSampleOnItsChannel)
{
    const auto bend = juce::MidiMessage::pitchWheel (3, 9000);
    const auto modWheel = juce::MidiMessage::controllerEvent (4, 1, 90);
    const auto pressure = juce::MidiMessage::channelPressureChange (5, 40);
    const auto program = juce::MidiMessage::programChange (6, 12);
    const auto note = juce::MidiMessage::noteOn (7, 70, (juce::uint8)90);
    const auto noteEnd = juce::MidiMessage::noteOff (7, 70);
    const auto sustain = juce::MidiMessage::controllerEvent (8, 64, 127);

    const struct
    {
        const char* name;
        float thru, keyMode, latch;
        int passed; // how many of the seven messages pass
        bool notesPass, pedalPasses;
    } cases[] = {
        {"thru off", 0, 0, 0, 0, false, false},       {"thru off, keys on", 0, 1, 2, 0, false, false},
        {"thru, keys off", 1, 0, 2, 7, true, true},  {"thru, transpose", 1, 1, 0, 5, false, true},
        {"thru, trigger", 1, 2, 1, 5, false, true},  {"thru, transpose, pedal latch", 1, 1, 2, 4, false, false},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::midiThru, c.thru);
        setParameter (p, ids::keyMode, c.keyMode);
        setParameter (p, ids::keyLatch, c.latch);
        ProcessorDriver d (p);
        double ppq = 10.3; // mid-step, stopped: the sequencer sends nothing of its own
        const std::vector<Incoming> input = {{3, bend}, {5, modWheel}, {7, pressure}, {9, program}, {11, note}, {13, sustain}, {300, noteEnd}};
        runWithInput (d, input, 512, 512, false, ppq);

        // What the sequencer sends goes out on channel 1 (in Trigger mode the key on
        // channel 7 starts the row); everything else passed through.
        const auto passedOut = d.filter ([] (const juce::MidiMessage& m) { return m.getChannel() != 1; });
        int passed = 0;
        for (const auto& in : input)
            for (const auto& out : passedOut)
                if (out.time == in.time && out.message.getRawDataSize() == in.message.getRawDataSize() &&
                    std::memcmp (out.message.getRawData(), in.message.getRawData(), (size_t)in.message.getRawDataSize()) == 0)
                    ++passed;
        EXPECT_EQ (passed, c.passed) << c.name;
        EXPECT_EQ ((int)passedOut.size(), c.passed) << c.name << ": nothing else";
        EXPECT_EQ (std::count_if (passedOut.begin(), passedOut.end(), [] (const TimedMessage& m) { return m.message.isNoteOn(); }),
                   c.notesPass ? 1 : 0)
            << c.name;
        EXPECT_EQ (!d.filter ([] (const juce::MidiMessage& m) { return m.isSustainPedalOn(); }).empty(), c.pedalPasses) << c.name;
    }
}

// Notes of the same pitch and channel from the sequencer and from the input: however they
// overlap, no note-on finds its note already sounding and every note ends.
TEST (MidiThru, SequencerAndPassedNotesOfOnePitchNeverCutOrHang)
{
    for (const juce::int64 passedStart : {juce::int64 (0), juce::int64 (100), (juce::int64)stepSamples - 1000, (juce::int64)stepSamples})
        for (const juce::int64 passedLength : {juce::int64 (50), juce::int64 (3000), juce::int64 (9000)})
        {
            TrellixAudioProcessor p;
            setParameter (p, ids::midiThru, 1.0f);
            ProcessorDriver d (p);
            double ppq = 0.0;
            runWithInput (d, {{passedStart, keyOn (36)}, {passedStart + passedLength, keyOff (36)}}, (juce::int64) (3.5 * stepSamples), 256, true,
                          ppq);
            d.stop (2, 256);

            int sounding = 0;
            for (const auto& m : d.messages)
            {
                if (m.message.isNoteOn())
                {
                    ASSERT_EQ (sounding++, 0) << "a note-on while the note sounds, at " << m.time;
                }
                else if (m.message.isNoteOff())
                {
                    ASSERT_EQ (--sounding, 0) << "a note-off for a note not sounding, at " << m.time;
                }
            }
            EXPECT_EQ (sounding, 0);
            EXPECT_GE (d.noteOns().size(), 4u);
        }
}

//==============================================================================
// Whatever ends the keys' part: the sounding note ends, and nothing plays on. A change of
// Thru or Pattern Keys starts the keyboard afresh as a new Key Mode or Latch does.
TEST (KeyboardNoStuckNotes, StopBypassPanicAndSettingChangesEndWhatTheKeysStarted)
{
    enum Disruption
    {
        hostStop,
        bypass,
        panic,
        keyModeOff,
        keyModeTranspose,
        latchOff,
        channelChange,
        thruOff,
        patternKeys
    };
    const struct
    {
        const char* name;
        Disruption what;
        bool hostPlays;
        float latch;
        bool playsOn; // the pattern keeps playing afterwards
    } cases[] = {
        {"host stop", hostStop, true, 0, false},        {"bypass", bypass, false, 1, false},
        {"panic", panic, false, 1, false},              {"key mode off", keyModeOff, false, 0, false},
        {"key mode transpose", keyModeTranspose, false, 0, false}, {"latch off", latchOff, false, 1, false},
        {"channel change", channelChange, false, 0, true}, {"thru off", thruOff, false, 1, false},
        {"pattern keys", patternKeys, false, 1, false},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::keyMode, 2.0f);
        setParameter (p, ids::keyLatch, c.latch);
        setParameter (p, ids::midiThru, 1.0f);
        setParameter (p, ids::seqSpeed, 3.0f); // quarter notes: the note sounds at the disruption
        ProcessorDriver d (p);
        double ppq = 0.0;
        // With a latch, the key is already up when the disruption comes.
        std::vector<Incoming> input = {{100, keyOn (60)}};
        if (c.latch > 0)
            input.push_back ({2000, keyOff (60)});
        runWithInput (d, input, 4000, 512, c.hostPlays, ppq);
        ASSERT_EQ (d.noteOns().size(), 1u) << c.name << ": the row's first note";

        switch (c.what)
        {
            case hostStop:
                break;
            case bypass:
                d.bypassed = true;
                break;
            case panic:
                p.getEngine().requestPanic();
                break;
            case keyModeOff:
                setParameter (p, ids::keyMode, 0.0f);
                break;
            case keyModeTranspose:
                setParameter (p, ids::keyMode, 1.0f);
                break;
            case latchOff:
                setParameter (p, ids::keyLatch, 0.0f);
                break;
            case channelChange:
                setParameter (p, ids::midiChannel, 9.0f);
                break;
            case thruOff:
                setParameter (p, ids::midiThru, 0.0f);
                break;
            case patternKeys:
                setParameter (p, ids::patternKeys, 80.0f);
                break;
        }
        const auto disruptedAt = d.now;
        runWithInput (d, {}, (juce::int64) (stepSamples * 12), 512, false, ppq);

        std::map<std::pair<int, int>, int> sounding;
        for (const auto& m : d.messages)
        {
            if (m.message.isNoteOn())
                ++sounding[{m.message.getChannel(), m.message.getNoteNumber()}];
            else if (m.message.isNoteOff())
                sounding[{m.message.getChannel(), m.message.getNoteNumber()}] = 0;
            else if (m.message.isAllNotesOff())
                for (auto& [key, n] : sounding)
                    n = key.first == m.message.getChannel() ? 0 : n;
        }

        const auto ons = d.noteOns();
        const bool playedAfter = std::any_of (ons.begin(), ons.end(), [&] (const TimedMessage& m) { return m.time >= disruptedAt + 512; });
        EXPECT_EQ (playedAfter, c.playsOn) << c.name;
        if (!c.playsOn || c.what == channelChange)
        {
            EXPECT_EQ (sounding[std::make_pair (1, 36)], 0) << c.name << ": the note on channel 1 ended";
        }
        if (!c.playsOn)
        {
            EXPECT_EQ (sounding[std::make_pair (10, 36)], 0) << c.name;
        }
    }
}

// A note that passed through (Key Mode Off, Thru On) ends with bypass, Panic and a change of
// Key Mode, Latch, Thru or Pattern Keys, at once; its key's release then passes nothing.
// Otherwise (Key Reference, nothing) it ends at its release.
TEST (KeyboardNoStuckNotes, PassedNotesEndWithBypassPanicAndEveryChangeOfWhatAKeyIs)
{
    const auto set = [] (const char* id, float value)
    { return [id, value] (TrellixAudioProcessor& p, ProcessorDriver&) { setParameter (p, id, value); }; };
    const struct
    {
        const char* name;
        std::function<void (TrellixAudioProcessor&, ProcessorDriver&)> disrupt;
        bool endsAtOnce;
    } cases[] = {
        {"bypass", [] (TrellixAudioProcessor&, ProcessorDriver& d) { d.bypassed = true; }, true},
        {"panic", [] (TrellixAudioProcessor& p, ProcessorDriver&) { p.getEngine().requestPanic(); }, true},
        {"thru off", set (ids::midiThru, 0.0f), true},
        {"key mode transpose", set (ids::keyMode, 1.0f), true},
        {"key mode trigger", set (ids::keyMode, 2.0f), true},
        {"latch on", set (ids::keyLatch, 1.0f), true},
        {"pattern keys", set (ids::patternKeys, 49.0f), true},
        {"key reference", set (ids::keyReference, 40.0f), false},
        {"nothing", [] (TrellixAudioProcessor&, ProcessorDriver&) {}, false},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::midiThru, 1.0f);
        ProcessorDriver d (p);
        double ppq = 0.0;
        runWithInput (d, {{120, juce::MidiMessage::noteOn (2, 50, (juce::uint8)80)}}, 1024, 512, false, ppq);
        c.disrupt (p, d);
        const auto disruptedAt = d.now;
        runWithInput (d, {{disruptedAt + 700, juce::MidiMessage::noteOff (2, 50)}}, 2048, 512, false, ppq);

        const auto offs = d.filter ([] (const juce::MidiMessage& m) { return m.isNoteOff() && m.getChannel() == 2; });
        ASSERT_EQ (offs.size(), 1u) << c.name << ": one note-off, never two";
        EXPECT_EQ (offs[0].time, c.endsAtOnce ? disruptedAt : disruptedAt + 700) << c.name;
    }
}

// A key held while a change of Key Mode, Latch, Thru or Pattern Keys comes (Pattern Keys
// coming to cover the key among them): whatever it did ends at the change, and its release
// ends nothing more. Trigger mode with the song stopped: the pattern stops at the change;
// Transpose while the song plays: the steps after the change play unshifted.
TEST (KeyboardNoStuckNotes, AKeyHeldAcrossAChangeOfWhatAKeyIsEndsAtTheChange)
{
    const struct
    {
        const char* name;
        const char* id;
        float value;
    } changes[] = {
        {"pattern keys come to cover the key", ids::patternKeys, 49.0f}, // slot keys 48..55
        {"pattern keys elsewhere", ids::patternKeys, 80.0f},
        {"latch on", ids::keyLatch, 1.0f},
        {"thru on", ids::midiThru, 1.0f},
        {"the other key mode", ids::keyMode, -1.0f},
    };
    const juce::int64 keyAt = 66150, changeAt = 74970, releaseAt = 88200; // 1.5 s, 1.7 s, 2.0 s

    for (const float mode : {1.0f, 2.0f})
        for (const auto& c : changes)
        {
            const bool trigger = mode == 2.0f;
            const juce::String name = juce::String (trigger ? "trigger, " : "transpose, ") + c.name;
            TrellixAudioProcessor p;
            setParameter (p, ids::keyMode, mode);
            ProcessorDriver d (p);
            double ppq = 0.0;
            runWithInput (d, {{keyAt, keyOn (50)}}, changeAt, 512, !trigger, ppq);
            const auto heldOns = d.noteOns();
            ASSERT_FALSE (heldOns.empty()) << name;
            EXPECT_EQ (heldOns.back().message.getNoteNumber(), 26) << name << ": key 50 moves the row's 36 ten down";

            setParameter (p, c.id, c.value < 0.0f ? 3.0f - mode : c.value);
            runWithInput (d, {{releaseAt, keyOff (50)}}, 3 * 44100 - changeAt, 512, !trigger, ppq);

            std::map<int, int> sounding;
            for (const auto& m : d.messages)
            {
                ASSERT_TRUE (m.message.isNoteOnOrOff()) << name;
                EXPECT_NE (m.time, releaseAt) << name << ": the key's release passed or did something";
                auto& count = sounding[m.message.getNoteNumber()];
                count = m.message.isNoteOn() ? count + 1 : 0;
                ASSERT_LE (count, 1) << name << ": started twice at " << m.time;
                if (m.time >= changeAt + (juce::int64)stepSamples)
                {
                    EXPECT_FALSE (trigger && m.message.isNoteOn()) << name << ": plays on after the change, at " << m.time;
                    if (m.message.isNoteOn())
                    {
                        EXPECT_EQ (m.message.getNoteNumber(), 36) << name << ": still shifted at " << m.time;
                    }
                }
            }
            EXPECT_EQ (sounding[26], 0) << name << ": the shifted note ended";
            for (const auto& [note, count] : sounding)
                EXPECT_TRUE (!trigger || count == 0) << name << ": " << note << " still sounds";
        }
}

//==============================================================================
// The halt after a long stop (50 blocks) ends what the pattern left sounding after the song
// played it, never a note the player holds through Thru; after the runs a key played and
// ended (Trigger mode, song stopped) it sends nothing, however often a key comes.
TEST (KeyboardHalt, EndsWhatThePatternLeftNeverAPassedNoteAndNothingAfterTheKeysRuns)
{
    // Trigger, song stopped: three keys, each held for a few steps, more than 50 blocks apart.
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::keyMode, 2.0f);
        setParameter (p, ids::midiThru, 1.0f);
        ProcessorDriver d (p);
        double ppq = 0.0;
        std::vector<Incoming> input;
        for (const juce::int64 at : {20000, 80000, 140000})
        {
            input.push_back ({at, keyOn (60)});
            input.push_back ({at + 20000, keyOff (60)});
        }
        runWithInput (d, input, 220000, 512, false, ppq);
        EXPECT_GE (d.noteOns().size(), 9u);
        EXPECT_EQ (d.noteOffs().size(), d.noteOns().size()) << "each note-off ends a note of the keys' runs, nothing more";
    }

    // The song plays, stops and stays stopped while the player holds notes through Thru on
    // channel 1 (one of them the row's own 36): the halt comes in the 50th stopped block and
    // ends every other note; the held ones end at their releases.
    for (const float mode : {0.0f, 1.0f})
    {
        TrellixAudioProcessor p;
        setParameter (p, ids::keyMode, mode);
        setParameter (p, ids::midiThru, 1.0f);
        ProcessorDriver d (p);
        double ppq = 0.0;
        const auto on = [] (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8)90); };
        const auto off = [] (int note) { return juce::MidiMessage::noteOff (1, note); };
        runWithInput (d, {{3000, on (72)}, {3000, on (36)}}, 20 * 512, 512, true, ppq);
        if (mode == 0.0f)
        {
            ASSERT_EQ (d.filter ([] (const juce::MidiMessage& m) { return m.isNoteOn() && m.getNoteNumber() == 72; }).size(), 1u);
        }
        const auto stoppedAt = d.now;
        const juce::int64 releaseAt = stoppedAt + 80 * 512 + 33;
        runWithInput (d, {{releaseAt, off (72)}, {releaseAt, off (36)}}, 100 * 512, 512, false, ppq);

        const auto haltAt = stoppedAt + 49 * 512;
        const auto halt = d.filter ([] (const juce::MidiMessage& m) { return m.isNoteOff() && m.getChannel() == 1; });
        std::vector<int> haltNotes;
        for (const auto& m : halt)
            if (m.time >= haltAt && m.time < haltAt + 512)
                haltNotes.push_back (m.message.getNoteNumber());
        const juce::String name = mode == 0.0f ? "key mode off" : "transpose";
        EXPECT_EQ (haltNotes.size(), mode == 0.0f ? 126u : 128u) << name << ": the halt, all but the notes held through Thru";
        if (mode == 1.0f)
            continue; // the notes were keys of the keyboard, not passed
        for (const int held : {36, 72})
        {
            EXPECT_EQ (std::count (haltNotes.begin(), haltNotes.end(), held), 0) << name << ": the halt cut the held " << held;
            const auto ends = d.filter ([held] (const juce::MidiMessage& m) { return m.isNoteOff() && m.getNoteNumber() == held; });
            ASSERT_FALSE (ends.empty()) << name;
            EXPECT_EQ (ends.back().time, releaseAt) << name << ": " << held;
            const auto ons = d.filter ([held] (const juce::MidiMessage& m) { return m.isNoteOn() && m.getNoteNumber() == held; });
            ASSERT_FALSE (ons.empty()) << name;
            for (const auto& e : ends)
                EXPECT_FALSE (e.time > ons.back().time && e.time < releaseAt) << name << ": " << held << " ended at " << e.time << " while held";
        }
    }
}
} // namespace
