// Random keyboards against the whole processor: incoming notes, pedal and other messages at
// random samples, random keyboard settings (Pattern Keys among them), MIDI channel,
// transport, tempo, Panic and bypass. At no moment may a note-on find its own pitch and
// channel already sounding (no note is started twice); after every bypassed block with
// samples nothing sounds. Every 1000 blocks the player lets go of every key and the pedal
// and the song stops, the settings left as they are: every note ends with its own note-off
// (an all-notes-off that passed through ends nothing here), and the pattern plays on only
// where it should (Trigger mode with Latch On).
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// The notes sounding at the output. Only a note-off ends a note: the plug-in ends each of
// its notes itself, and an all-notes-off from the input says nothing about them.
class Sounding
{
public:
    // Returns false for a note-on whose note already sounds.
    bool apply (const TimedMessage& t)
    {
        const auto& m = t.message;
        const std::pair<int, int> key{m.getChannel(), m.getNoteNumber()};
        if (m.isNoteOn (false))
        {
            auto& note = notes[key];
            note.since = t.time;
            return ++note.count == 1;
        }
        if (m.isNoteOff (true))
            notes.erase (key);
        return true;
    }

    bool empty() const { return notes.empty(); }
    // Whether every note sounding began at `time` or later.
    bool allBeganFrom (juce::int64 time) const
    {
        return std::all_of (notes.begin(), notes.end(), [time] (const auto& n) { return n.second.since >= time; });
    }
    juce::String describe() const
    {
        juce::String s;
        for (const auto& [key, n] : notes)
            s << "ch" << key.first << " note " << key.second << " x" << n.count << " since " << n.since << "; ";
        return s;
    }

private:
    struct Note
    {
        int count = 0;
        juce::int64 since = 0;
    };
    std::map<std::pair<int, int>, Note> notes;
};

juce::MidiMessage randomIncoming (juce::Random& random)
{
    // Few channels and a narrow range of keys, so stacks, repeats and collisions with the
    // row's own notes (36..48 by default) happen often.
    const int channel = 1 + random.nextInt (3), note = 34 + random.nextInt (16);
    switch (random.nextInt (10))
    {
        case 0:
        case 1:
        case 2:
            return juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + random.nextInt (127)));
        case 3:
        case 4:
            return juce::MidiMessage::noteOff (channel, note);
        case 5:
            return juce::MidiMessage::noteOn (channel, note, (juce::uint8)0);
        case 6:
            return juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : random.nextInt (64));
        case 7:
            return juce::MidiMessage::controllerEvent (channel, 1 + random.nextInt (100), random.nextInt (128));
        case 8:
            return juce::MidiMessage::pitchWheel (channel, random.nextInt (16384));
        default:
            return juce::MidiMessage::allNotesOff (channel);
    }
}

TEST (KeyboardProperty, RandomKeysSettingsTransportPanicAndBypassLeaveNothingSounding)
{
    for (const juce::int64 seed : {11, 12, 13, 14, 15, 16})
    {
        TrellixAudioProcessor p;
        ProcessorDriver d (p);
        juce::Random random (seed);
        Sounding notes;

        bool playing = false;
        double ppq = 0.0, bpm = 120.0;
        int keyMode = 2, latch = 0;
        std::map<std::pair<int, int>, int> pressed; // note-ons sent and not yet released, by channel and key
        setParameter (p, ids::keyMode, 2.0f);
        setParameter (p, ids::midiThru, 1.0f);

        // Now and then, and at the end, the player lets go of every key (each note-on sent
        // gets its note-off, as from two keyboards on one channel) and the pedal, and the
        // song stops; the settings stay as they are. Whatever sounded then ends; with the
        // song stopped only a latched key in Trigger mode keeps the pattern playing, each of
        // its notes ending in turn.
        const auto letGoAndCheck = [&] (int block)
        {
            d.bypassed = false;
            const bool wasPlaying = playing;
            playing = false;
            d.head.info.setIsPlaying (false);
            juce::MidiBuffer release;
            for (const auto& [key, count] : pressed)
                for (int i = 0; i < count; ++i)
                    release.addEvent (juce::MidiMessage::noteOff (key.first, key.second), 0);
            pressed.clear();
            for (int channel = 1; channel <= 3; ++channel)
                release.addEvent (juce::MidiMessage::controllerEvent (channel, 64, 0), 0);
            const auto releasedAt = d.now;
            for (const auto& m : d.runBlock (256, &release))
                ASSERT_TRUE (notes.apply (m)) << "seed " << seed << " block " << block << ": started twice at the release: " << m.message.getDescription();
            const bool playsOn = keyMode == 2 && latch == 1 && !wasPlaying;
            const auto settled = d.now + (juce::int64) (2.0 * d.rate); // the longest step (a quarter at 40 BPM) and more
            bool playedAfter = false;
            while (d.now < releasedAt + (juce::int64) (5.0 * d.rate))
                for (const auto& m : d.runBlock (512))
                {
                    ASSERT_TRUE (notes.apply (m)) << "seed " << seed << " block " << block << ": started twice after the release: "
                                                  << m.message.getDescription();
                    playedAfter = playedAfter || m.message.isNoteOn();
                }
            EXPECT_TRUE (playsOn || !playedAfter) << "seed " << seed << " block " << block << ": the pattern plays on after every key is up";
            EXPECT_TRUE (playsOn ? notes.allBeganFrom (settled) : notes.empty()) << "seed " << seed << " block " << block << ": " << notes.describe();
        };

        for (int block = 0; block < 8000; ++block)
        {
            const int action = random.nextInt (400);
            if (action < 6)
                setParameter (p, ids::keyMode, (float)(keyMode = random.nextInt (3)));
            else if (action < 12)
                setParameter (p, ids::keyLatch, (float)(latch = random.nextInt (3)));
            else if (action < 16)
                setParameter (p, ids::midiThru, (float)random.nextInt (2));
            else if (action < 18)
                setParameter (p, ids::keyTranspose, (float)random.nextInt (2));
            else if (action < 20)
                setParameter (p, ids::keyReference, (float)(30 + random.nextInt (40)));
            else if (action < 22)
                setParameter (p, ids::midiChannel, (float)random.nextInt (3));
            else if (action < 26)
                playing = !playing;
            else if (action < 28)
                ppq = random.nextDouble() * 32.0 - 1.0;
            else if (action < 30)
                bpm = 40.0 + random.nextDouble() * 260.0;
            else if (action < 32)
                p.getEngine().requestPanic();
            else if (action < 34)
                setParameter (p, ids::seqSpeed, (float)random.nextInt (4));
            else if (action < 36)
                setParameter (p, ids::scale, (float)random.nextInt (22));
            else if (action < 42)
                // Off, or slot keys from a note among the keys played (34..49) or just below.
                setParameter (p, ids::patternKeys, random.nextInt (3) == 0 ? 0.0f : (float)(1 + 28 + random.nextInt (22)));
            if (d.bypassed ? random.nextInt (6) == 0 : random.nextInt (400) == 0)
                d.bypassed = !d.bypassed;

            const int blockSize = random.nextInt (10) == 0 ? 0 : 1 + random.nextInt (1024);
            juce::MidiBuffer incoming;
            for (int k = random.nextInt (random.nextInt (5) == 0 ? 12 : 2); --k >= 0;)
            {
                const auto m = randomIncoming (random);
                incoming.addEvent (m, random.nextInt (juce::jmax (1, blockSize)));
                if (m.isNoteOn())
                    ++pressed[{m.getChannel(), m.getNoteNumber()}];
                else if (m.isNoteOff() && pressed[{m.getChannel(), m.getNoteNumber()}] > 0)
                    --pressed[{m.getChannel(), m.getNoteNumber()}];
            }

            d.head.info.setIsPlaying (playing);
            d.head.info.setBpm (bpm);
            d.head.info.setPpqPosition (ppq);
            for (const auto& m : d.runBlock (blockSize, &incoming))
                ASSERT_TRUE (notes.apply (m)) << "seed " << seed << " block " << block << ": started twice: "
                                                      << m.message.getDescription() << " (" << notes.describe() << ")";
            if (playing)
                ppq += blockSize / d.rate * bpm / 60.0;

            if (d.bypassed && blockSize > 0)
            {
                ASSERT_TRUE (notes.empty()) << "seed " << seed << " block " << block << " (bypassed): " << notes.describe();
            }

            if (block % 1000 == 999)
            {
                letGoAndCheck (block);
                if (HasFailure())
                    return;
            }
        }

        EXPECT_GT (d.noteOns().size(), 300u) << "seed " << seed << ": the run must actually play";
    }
}
} // namespace
