// Guards the whole engine against stuck notes: random automation of every parameter,
// random block sizes (empty blocks too, as hosts send for parameter flushes), transport
// starts, stops and jumps, tempo changes, Panic presses and bypass switched on and off.
// Whenever the transport has been stopped for a block, and after every bypassed block with
// samples, every note-on sent so far must have had its note-off on the same channel and
// note, and at no time may the engine hold more than one note. Swing (automated with the
// rest) may move messages, never reorder them: after every single message at most one note
// sounds, so no note-off comes after the next note-on.
#include "engine/ParameterFacts.h"
#include "engine/SlotContents.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace trellix::test;

struct NoteKey
{
    int channel, note;
    bool operator<(const NoteKey& o) const { return std::tie (channel, note) < std::tie (o.channel, o.note); }
};

class SoundingNotes
{
public:
    void apply (const juce::MidiMessage& m)
    {
        if (m.isNoteOn (false))
            ++sounding[{m.getChannel(), m.getNoteNumber()}];
        else if (m.isNoteOff (true))
        {
            auto it = sounding.find ({m.getChannel(), m.getNoteNumber()});
            if (it != sounding.end() && --it->second <= 0)
                sounding.erase (it);
        }
    }

    bool empty() const { return sounding.empty(); }

    // Notes sounding, a note started twice counting twice.
    int size() const
    {
        int n = 0;
        for (const auto& entry : sounding)
            n += entry.second;
        return n;
    }

    juce::String describe() const
    {
        juce::String s;
        for (const auto& [key, count] : sounding)
            s << "ch" << key.channel << " note " << key.note << " x" << count << "; ";
        return s;
    }

private:
    std::map<NoteKey, int> sounding;
};

TEST (NoStuckNotes, RandomAutomationTransportPanicAndBypass)
{
    for (const juce::int64 seed : {1, 2, 3, 4})
    {
        TrellixAudioProcessor p;
        ProcessorDriver d (p);
        juce::Random random (seed);
        SoundingNotes notes;

        bool playing = false;
        double ppq = 0.0, bpm = 120.0;
        int stoppedBlocks = 0;

        for (int block = 0; block < 12000; ++block)
        {
            // Automation: a few random parameters per block, tie and mute included.
            // Tie and mute switch on at any non-zero value, so they are mostly put back to 0
            // to keep the row playing.
            for (int n = random.nextInt (4); --n >= 0;)
            {
                const int index = random.nextInt (trellix::ids::numParameters);
                const auto& parameter = trellix::ParameterTable::shared()[index];
                if (parameter.slotValue == trellix::SlotContents::speedValue)
                    continue; // below
                const bool isSwitch = parameter.stepKind == trellix::ids::kindTie || parameter.stepKind == trellix::ids::kindMute;
                p.setParameterByIndex (index, isSwitch && random.nextInt (3) != 0 ? 0.0f : random.nextFloat());
            }

            // Mostly short steps, for many notes; now and then the long ones.
            if (random.nextInt (50) == 0)
                setParameter (p, trellix::ids::seqSpeed,
                              random.nextInt (8) == 0 ? 3.0f + random.nextFloat() * 2.0f : random.nextFloat() * 3.0f);

            const int action = random.nextInt (200);
            if (action < 3)
                playing = !playing;
            else if (action < 5)
                ppq = random.nextDouble() * 64.0 - 2.0; // jumps and loops, pre-roll included
            else if (action < 7)
                bpm = 40.0 + random.nextDouble() * 260.0;
            else if (action < 9)
                p.getEngine().panicRequested = true;
            // Bypassed now and then, for a few blocks.
            if (d.bypassed ? random.nextInt (8) == 0 : random.nextInt (300) == 0)
                d.bypassed = !d.bypassed;

            const int blockSize = random.nextInt (8) == 0 ? 0 : 1 + random.nextInt (1024);
            d.head.info.setIsPlaying (playing);
            d.head.info.setBpm (bpm);
            d.head.info.setPpqPosition (ppq);
            for (const auto& m : d.runBlock (blockSize))
            {
                ASSERT_TRUE (m.message.isNoteOnOrOff() || m.message.isAllNotesOff()) << m.message.getDescription();
                notes.apply (m.message);
                ASSERT_LE (notes.size(), 1) << "seed " << seed << " block " << block << ": " << notes.describe();
            }
            if (playing)
                ppq += blockSize / d.rate * bpm / 60.0;

            ASSERT_LE (p.getEngine().getHeldNotes().size(), 1) << "seed " << seed << " block " << block;

            if (blockSize == 0)
                continue; // an empty block is no block of the transport

            stoppedBlocks = playing ? 0 : stoppedBlocks + 1;
            if (stoppedBlocks == 1 || d.bypassed)
            {
                ASSERT_TRUE (notes.empty()) << "seed " << seed << " block " << block << (d.bypassed ? " (bypassed)" : "") << ": "
                                            << notes.describe();
            }
        }

        // Far from silence: the automated "Pattern" switches to slots of other values too,
        // also at the random jumps and stops, where a switch lands at once.
        EXPECT_GT (d.noteOns().size(), 100u) << "seed " << seed << ": the run must actually play";
    }
}
} // namespace
