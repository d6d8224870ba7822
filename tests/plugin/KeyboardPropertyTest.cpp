// Random keyboards against the whole processor: incoming notes, pedal and other messages at
// random samples, random keyboard settings, MIDI channel, transport, tempo, Panic and bypass.
// At no moment may a note-on find its own pitch and channel already sounding (no note is
// started twice); after every bypassed block with samples nothing sounds; and once the keys
// are switched off, Thru off and the transport stopped, every note-on has had its note-off.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

class Sounding
{
public:
    // Returns false for a note-on whose note already sounds.
    bool apply (const juce::MidiMessage& m)
    {
        const std::pair<int, int> key{m.getChannel(), m.getNoteNumber()};
        if (m.isNoteOn (false))
            return ++notes[key] == 1;
        if (m.isNoteOff (true))
            notes.erase (key);
        else if (m.isAllNotesOff())
            for (auto it = notes.begin(); it != notes.end();)
                it = it->first.first == m.getChannel() ? notes.erase (it) : std::next (it);
        return true;
    }

    bool empty() const { return notes.empty(); }
    juce::String describe() const
    {
        juce::String s;
        for (const auto& [key, n] : notes)
            s << "ch" << key.first << " note " << key.second << " x" << n << "; ";
        return s;
    }

private:
    std::map<std::pair<int, int>, int> notes;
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
        setParameter (p, ids::keyMode, 2.0f);
        setParameter (p, ids::midiThru, 1.0f);

        for (int block = 0; block < 8000; ++block)
        {
            const int action = random.nextInt (400);
            if (action < 6)
                setParameter (p, ids::keyMode, (float)random.nextInt (3));
            else if (action < 12)
                setParameter (p, ids::keyLatch, (float)random.nextInt (3));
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
            if (d.bypassed ? random.nextInt (6) == 0 : random.nextInt (400) == 0)
                d.bypassed = !d.bypassed;

            const int blockSize = random.nextInt (10) == 0 ? 0 : 1 + random.nextInt (1024);
            juce::MidiBuffer incoming;
            for (int k = random.nextInt (random.nextInt (5) == 0 ? 12 : 2); --k >= 0;)
                incoming.addEvent (randomIncoming (random), random.nextInt (juce::jmax (1, blockSize)));

            d.head.info.setIsPlaying (playing);
            d.head.info.setBpm (bpm);
            d.head.info.setPpqPosition (ppq);
            for (const auto& m : d.runBlock (blockSize, &incoming))
                ASSERT_TRUE (notes.apply (m.message)) << "seed " << seed << " block " << block << ": started twice: "
                                                      << m.message.getDescription() << " (" << notes.describe() << ")";
            if (playing)
                ppq += blockSize / d.rate * bpm / 60.0;

            if (d.bypassed && blockSize > 0)
            {
                ASSERT_TRUE (notes.empty()) << "seed " << seed << " block " << block << " (bypassed): " << notes.describe();
            }
        }

        // Keys off, Thru off, transport stopped: everything has ended.
        d.bypassed = false;
        setParameter (p, ids::keyMode, 0.0f);
        setParameter (p, ids::midiThru, 0.0f);
        d.head.info.setIsPlaying (false);
        for (int i = 0; i < 2; ++i)
            for (const auto& m : d.runBlock (256))
                notes.apply (m.message);
        EXPECT_TRUE (notes.empty()) << "seed " << seed << ": " << notes.describe();
        EXPECT_GT (d.noteOns().size(), 300u) << "seed " << seed << ": the run must actually play";
    }
}
} // namespace
