// Swing through the whole processor, against a model of the warp written out here on its
// own terms: the grid pairs its units from the host's beat 0 (from beat 1 for "1/4 alt");
// inside a pair the first unit is stretched linearly so that the second starts at
// 0.5 + amount / 4 of the pair, and the second unit is compressed into the rest.
//
// The straight output (amount 0) gives each message's sample; the model moves it by the
// warp of the position its step stands for on the host's grid. A note-on stands for its
// step's grid line (the first step of a start for wherever the transport started); a
// note-off for its note-on's position plus the note's length, the clock running a few
// samples late between realignments moving both alike.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

constexpr int blockSize = 512;

const char* const gridNames[] = {"1/4", "1/8", "1/16", "1/4 alt"};

// How much later the warp puts host position `ppq` (beats), in beats.
double modelDelay (double ppq, double amount, int grid)
{
    const double unit = grid == 1 ? 0.5 : grid == 2 ? 0.25 : 1.0;
    const double firstPair = grid == 3 ? 1.0 : 0.0;
    const double pair = 2.0 * unit;

    double x = std::fmod (ppq - firstPair, pair) / pair;
    if (x < 0.0)
        x += 1.0;

    const double middle = 0.5 + amount / 4.0; // where the second unit now begins
    const double warped = x < 0.5 ? x / 0.5 * middle : middle + (x - 0.5) / 0.5 * (1.0 - middle);
    return (warped - x) * pair;
}

struct Setting
{
    double rate = 48000.0, bpm = 120.0;
    int grid = 2;
    float amount = 0.0f;
    int speed = 1;
    double start = 0.0; // host position where the transport starts
    double beats = 5.0; // how long it plays
    // A locate: at this many beats after the start the host jumps to `jumpTo`.
    double jumpAfter = -1.0, jumpTo = 0.0;
    // A loop of this many samples from `start`: the host splits the block that reaches the
    // loop's end there and plays on from `start`, as hosts do.
    juce::int64 loopSamples = 0;
};

struct Recording
{
    std::vector<TimedMessage> notes; // note-ons and note-offs
    std::vector<std::pair<juce::int64, double>> blockStarts; // each block's first sample and position
    double beatsPerSample = 0.0;

    double positionAt (juce::int64 t) const
    {
        const auto after = std::upper_bound (blockStarts.begin(), blockStarts.end(), t, [] (juce::int64 v, const auto& b) { return v < b.first; });
        const auto& block = *(after - 1);
        return block.second + (double)(t - block.first) * beatsPerSample;
    }
};

Recording play (const Setting& s)
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver (processor, s.rate, blockSize);
    setParameter (processor, ids::seqSpeed, (float)s.speed);
    setParameter (processor, ids::swingTimeSig, (float)s.grid);
    setParameter (processor, ids::swingAmount, s.amount);

    // Gates from 10 % to 85 %, so the note-offs fall all over both units.
    for (int step = 1; step <= ids::numSteps; ++step)
        setParameter (processor, ids::stepPrefix + juce::String (step) + "gate", 0.05f + 0.05f * (float)step);

    Recording run;
    run.beatsPerSample = s.bpm / 60.0 / s.rate;
    driver.head.info.setIsPlaying (true);
    driver.head.info.setBpm (s.bpm);

    const auto numBlocks = (juce::int64) (s.beats / run.beatsPerSample) / blockSize + 1;
    bool jumped = false;
    double ppq = s.start;
    juce::int64 inLoop = 0; // samples played since the loop last began
    const auto playBlock = [&] (int n)
    {
        driver.head.info.setPpqPosition (ppq);
        run.blockStarts.push_back ({driver.now, ppq});
        driver.runBlock (n);
        inLoop += n;
        ppq = s.loopSamples > 0 ? s.start + (double)inLoop * run.beatsPerSample : ppq + n * run.beatsPerSample;
    };
    for (juce::int64 b = 0; b < numBlocks; ++b)
    {
        if (!jumped && s.jumpAfter >= 0.0 && ppq - s.start >= s.jumpAfter)
        {
            ppq = s.jumpTo;
            jumped = true;
        }
        if (s.loopSamples > 0 && inLoop + blockSize >= s.loopSamples)
        {
            const int beforeEnd = (int)(s.loopSamples - inLoop);
            if (beforeEnd > 0)
                playBlock (beforeEnd);
            inLoop = 0;
            ppq = s.start;
            if (blockSize - beforeEnd > 0)
                playBlock (blockSize - beforeEnd);
            continue;
        }
        playBlock (blockSize);
    }

    run.notes = driver.filter ([] (const juce::MidiMessage& m) { return m.isNoteOnOrOff(); });
    return run;
}

// Holds the swung run against the model applied to the straight one, for the messages
// whose straight position lies at or after `checkFrom` (beats after a locate or start
// when the steps are on the grid again) and before `checkUntil`. Returns "" or the first
// difference.
juce::String compare (const Recording& straight, const Recording& swung, const Setting& s, double checkFrom, double checkUntil,
                      int tolerance)
{
    const double samplesPerBeat = s.rate * 60.0 / s.bpm;
    const double stepBeats = 0.125 * std::pow (2.0, s.speed);

    double noteOnPosition = 0.0;
    juce::int64 noteOnTime = 0;
    int checked = 0;
    for (size_t k = 0; k < straight.notes.size(); ++k)
    {
        const auto& m = straight.notes[k];
        if (m.message.isNoteOn())
        {
            noteOnTime = m.time;
            noteOnPosition = straight.positionAt (m.time);
            // The first step starts where the transport does; every later one on its grid line.
            if (k > 0)
                noteOnPosition = std::round (noteOnPosition / stepBeats) * stepBeats;
        }

        const double position = noteOnPosition + (double)(m.time - noteOnTime) * straight.beatsPerSample;
        if (straight.positionAt (m.time) < checkFrom)
            continue;
        if (straight.positionAt (m.time) >= checkUntil)
            break;

        const auto expected = m.time + (juce::int64)std::llround (modelDelay (position, s.amount, s.grid) * samplesPerBeat);
        if (k >= swung.notes.size())
            return "message " + juce::String ((int)k) + " (" + m.message.getDescription() + ") missing";
        const auto& got = swung.notes[k];
        ++checked;
        if (got.message.getDescription() != m.message.getDescription() || std::abs (got.time - expected) > tolerance)
            return "message " + juce::String ((int)k) + " (" + m.message.getDescription() + " at beat " + juce::String (position, 4) +
                   "): straight " + juce::String (m.time) + ", expected " + juce::String (expected) + ", got " +
                   got.message.getDescription() + " at " + juce::String (got.time);
    }
    // Every step of the span has its note-on and note-off checked, but for the span's edges.
    // A half or whole note step does not end while the transport plays (each beat's
    // realignment starts its countdown afresh): its one note is all there is to check.
    const double first = straight.notes.empty() ? checkFrom : std::max (checkFrom, straight.positionAt (straight.notes.front().time));
    const int due = s.speed >= 4 ? 2 : std::max (2, 2 * (int)((checkUntil - first) / stepBeats) - 2);
    return checked >= due ? juce::String()
                          : "only " + juce::String (checked) + " messages checked where " + juce::String (due) + " are due";
}

juce::String describe (const Setting& s)
{
    return juce::String (s.bpm) + " BPM, " + juce::String (s.rate) + " Hz, grid " + gridNames[s.grid] + ", amount " +
           juce::String (s.amount) + ", speed " + juce::String (s.speed) + ", start " + juce::String (s.start);
}

// Every tempo, rate, amount and grid, from beat 0 and from the middle of a bar. Note-ons
// and note-offs land within a sample of the model; with the 1/16 grid the note-ons of
// 1/16 steps land exactly: the first sixteenth of a pair where it always was, the second
// amount x half a sixteenth later, rounded to whole samples (a half to the earlier one).
TEST (SwingTiming, ProcessorFollowsTheWarpAtEveryTempoRateAmountAndGrid)
{
    for (const double bpm : {60.0, 97.0, 120.0, 140.0, 174.0})
        for (const double rate : {44100.0, 48000.0, 96000.0})
            for (const double start : {0.0, 2.3})
            {
                Setting s;
                s.bpm = bpm;
                s.rate = rate;
                s.start = start;
                const auto straight = play (s);

                for (int grid = 0; grid < 4; ++grid)
                    for (const float amount : {0.0f, 0.33f, 0.5f, 0.67f, 1.0f})
                    {
                        s.grid = grid;
                        s.amount = amount;
                        const auto swung = play (s);

                        // Everything but the last beat, whose messages may still be held back.
                        const auto difference = compare (straight, swung, s, 0.0, start + s.beats - 1.0, 1);
                        ASSERT_TRUE (difference.isEmpty()) << describe (s) << ": " << difference;

                        if (grid == 2)
                        {
                            const double halfSixteenth = rate * 60.0 / bpm / 8.0;
                            const auto ons = [] (const Recording& r)
                            {
                                std::vector<juce::int64> t;
                                for (const auto& m : r.notes)
                                    if (m.message.isNoteOn())
                                        t.push_back (m.time);
                                return t;
                            };
                            const auto straightOns = ons (straight), swungOns = ons (swung);
                            for (size_t k = 1; k + 4 < straightOns.size(); ++k)
                            {
                                const double position = std::round (straight.positionAt (straightOns[k]) * 4.0) / 4.0;
                                const bool late = std::fmod (position, 0.5) != 0.0;
                                const auto expected = straightOns[k] + (late ? (juce::int64)std::ceil (amount * halfSixteenth - 0.5) : 0);
                                ASSERT_EQ (swungOns[k], expected) << describe (s) << ", note-on " << k << " at beat " << position;
                            }
                        }
                    }
            }
}

// Every step speed, 1/32 to whole notes.
TEST (SwingTiming, EveryStepSpeedFollowsTheWarp)
{
    for (int speed = 0; speed < 6; ++speed)
    {
        Setting s;
        s.rate = 48000.0;
        s.bpm = 97.0;
        s.speed = speed;
        s.beats = 6.0;
        const auto straight = play (s);

        for (int grid = 0; grid < 4; ++grid)
            for (const float amount : {0.33f, 1.0f})
            {
                s.grid = grid;
                s.amount = amount;
                const auto difference = compare (straight, play (s), s, 0.0, s.beats - 1.0, 1);
                EXPECT_TRUE (difference.isEmpty()) << describe (s) << ": " << difference;
            }
    }
}

// A locate (or a loop back) while playing: once the next beat has put the steps back on the
// grid, the swing follows the host's new position, not the one the transport came from.
TEST (SwingTiming, LocateAndLoopKeepTheSwingOnTheHostGrid)
{
    for (const double jumpTo : {4.375, 1.1, 13.6})
        for (int grid = 0; grid < 4; ++grid)
        {
            Setting s;
            s.rate = 44100.0;
            s.bpm = 140.0;
            s.beats = 12.0;
            s.jumpAfter = 5.6;
            s.jumpTo = jumpTo;
            const auto straight = play (s);

            s.grid = grid;
            s.amount = 0.8f;
            const auto swung = play (s);

            // From the second beat line after the jump on; the host runs on for 6.4 beats.
            const double from = std::floor (jumpTo) + 2.0;
            const auto difference = compare (straight, swung, s, from, jumpTo + 5.4, 1);
            EXPECT_TRUE (difference.isEmpty()) << describe (s) << ", jump to " << jumpTo << ": " << difference;
        }
}
// A one-bar loop played four times on the "1/4 alt" grid at full swing: the pairs run from
// beat 1, so the bar's last sixteenth is held back across the loop's end (it sounds an
// eighth of a beat after the host is back at beat 0) and the bar's first note-on is half a
// beat late. In every pass, across the loop point too, every note-on has its note-off
// before the next note-on (never two notes sounding), and every message lands where the
// model puts it.
TEST (SwingTiming, AOneBarLoopKeepsTheSwingAcrossTheLoopPoint)
{
    Setting s;
    s.rate = 48000.0;
    s.bpm = 120.0;
    s.loopSamples = 96000; // one bar
    s.beats = 16.0;
    const auto straight = play (s);

    s.grid = 3;
    s.amount = 1.0f;
    const auto swung = play (s);

    // Looping, the straight run's positions repeat: the model reads them bar by bar.
    Recording unrolled = straight;
    for (auto& [time, position] : unrolled.blockStarts)
        position += 4.0 * (double)(time / s.loopSamples);
    Setting unrolledSetting = s;
    unrolledSetting.loopSamples = 0;
    const auto difference = compare (unrolled, swung, unrolledSetting, 0.0, s.beats - 0.5, 1);
    EXPECT_TRUE (difference.isEmpty()) << difference;

    int sounding = -1, notes = 0, lateAcrossTheLoop = 0;
    for (const auto& m : swung.notes)
    {
        if (m.message.isNoteOn())
        {
            ASSERT_EQ (sounding, -1) << "two notes sounding at " << m.time;
            sounding = m.message.getNoteNumber();
            ++notes;
            // The bar's last sixteenth, an eighth of a beat (3000 samples) into the next
            // pass, give or take the few samples the step clock runs late by then.
            if (m.time >= s.loopSamples && std::abs (m.time % s.loopSamples - 3000) <= 8)
                ++lateAcrossTheLoop;
        }
        else
        {
            ASSERT_EQ (m.message.getNoteNumber(), sounding) << "a note-off without its note-on at " << m.time;
            sounding = -1;
        }
    }
    EXPECT_GE (notes, 4 * 15) << "a pass lost its notes";
    EXPECT_EQ (lateAcrossTheLoop, 3) << "the held-back sixteenth of each pass but the last";
}
} // namespace

// Stopping, bypassing or jumping to pre-roll while the swing holds messages back: the
// sounding note ends at once, a note-on still waiting never goes out (nor its note-off),
// and no note-off comes without its note-on.
TEST (SwingTiming, StopBypassAndPreRollEndWhatTheSwingHoldsBack)
{
    enum class End
    {
        stop,
        bypass,
        preRoll
    };

    int endingNoteOffs = 0;
    for (const auto end : {End::stop, End::bypass, End::preRoll})
        for (const double stopAt : {1.1, 1.3, 3.02})
        {
            TrellixAudioProcessor processor;
            ProcessorDriver driver (processor, 48000.0, blockSize);
            setParameter (processor, ids::swingTimeSig, 0.0f); // quarter notes: messages wait up to half a beat
            setParameter (processor, ids::swingAmount, 1.0f);

            double ppq = 0.0;
            driver.play ((juce::int64) (stopAt * 24000.0), blockSize, ppq);
            ASSERT_FALSE (processor.getEngine().getPendingMidi().isEmpty()) << stopAt;

            const auto before = driver.messages.size();
            if (end == End::bypass)
                driver.bypassed = true;
            else if (end == End::preRoll)
                driver.head.info.setPpqPosition (-0.5);
            else
                driver.head.info.setIsPlaying (false);
            driver.runBlock (blockSize);

            // Only note-offs, all at the first sample of the block.
            endingNoteOffs += (int)(driver.messages.size() - before);
            for (size_t k = before; k < driver.messages.size(); ++k)
            {
                EXPECT_TRUE (driver.messages[k].message.isNoteOff()) << driver.messages[k].message.getDescription();
                EXPECT_EQ (driver.messages[k].time, driver.now - blockSize);
            }

            std::map<int, int> sounding;
            for (const auto& m : driver.messages)
            {
                const int note = m.message.getNoteNumber();
                if (m.message.isNoteOn())
                    ++sounding[note];
                else
                    ASSERT_GT (sounding[note]--, 0) << "a note-off without its note-on, " << stopAt;
            }
            for (const auto& [note, count] : sounding)
                EXPECT_EQ (count, 0) << "note " << note << " still sounds, " << stopAt;
            EXPECT_TRUE (processor.getEngine().getPendingMidi().isEmpty());
        }

    // Some of these moments have a note sounding (its note-off waiting, or none made yet).
    EXPECT_GT (endingNoteOffs, 0);
}

// The row starting afresh on a block's first sample (after a change of rate or play head,
// for one) drops the note-ons the swing still holds back, also those due inside that very
// block, and their note-offs with them: nothing ends that never began, nothing is left.
TEST (SwingTiming, ARestartDropsTheNoteOnsTheSwingHoldsBack)
{
    int restartsWithANoteOnDueInTheirBlock = 0;
    for (int offset = 0; offset < 24000; offset += 241)
    {
        TrellixAudioProcessor processor;
        ProcessorDriver driver (processor, 48000.0, blockSize);
        setParameter (processor, ids::swingTimeSig, 0.0f); // quarter notes: messages wait up to half a beat
        setParameter (processor, ids::swingAmount, 1.0f);

        double ppq = 0.0;
        driver.play (24000 + offset, blockSize, ppq);
        const auto& held = processor.getEngine().getPendingMidi();
        for (int i = 0; i < held.size(); ++i)
            if ((held[i].bytes[0] & 0xf0) == 0x90 && held[i].due < driver.now + blockSize)
            {
                ++restartsWithANoteOnDueInTheirBlock;
                break;
            }

        processor.getEngine().resetClocks();
        driver.play (4 * blockSize, blockSize, ppq);
        driver.stop (4, blockSize);

        std::map<int, int> sounding;
        for (const auto& m : driver.messages)
        {
            const int note = m.message.getNoteNumber();
            if (m.message.isNoteOn())
                ++sounding[note];
            else if (m.message.isNoteOff())
                ASSERT_GT (sounding[note]--, 0) << "a note-off without its note-on, offset " << offset << " at " << m.time;
        }
        for (const auto& [note, count] : sounding)
            EXPECT_EQ (count, 0) << "note " << note << " still sounds, offset " << offset;
    }
    EXPECT_GT (restartsWithANoteOnDueInTheirBlock, 0);
}
