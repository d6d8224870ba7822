#include "engine/NoteMerge.h"

#include <cstring>

void NoteMerge::clear() noexcept
{
    std::memset (counts, 0, sizeof (counts));
    passedSounding = 0;
}

void NoteMerge::observe (const juce::MidiBuffer& sequencerOutput) noexcept
{
    for (const auto m : sequencerOutput)
        handle (sequencer, m.data, m.numBytes, m.samplePosition, nullptr);
}

void NoteMerge::merge (const juce::MidiBuffer& sequencerOutput, const IncomingMidi& incoming, bool thru, juce::MidiBuffer& output) noexcept
{
    auto it = sequencerOutput.cbegin();
    const auto end = sequencerOutput.cend();

    for (int i = 0; i < incoming.size(); ++i)
    {
        const auto& e = incoming[i];
        if (!e.offered)
            continue;

        for (; it != end && (*it).samplePosition <= e.sample; ++it)
            handle (sequencer, (*it).data, (*it).numBytes, (*it).samplePosition, &output);

        const int type = e.bytes[0] & 0xf0;
        const bool noteOff = type == 0x80 || (type == 0x90 && e.bytes[2] == 0);
        if (thru || noteOff)
            handle (passed, e.bytes, e.size, e.sample, &output);
    }

    for (; it != end; ++it)
        handle (sequencer, (*it).data, (*it).numBytes, (*it).samplePosition, &output);
}

void NoteMerge::handle (Source source, const unsigned char* data, int size, int sample, juce::MidiBuffer* output) noexcept
{
    const int type = size == 3 ? data[0] & 0xf0 : 0;
    if (type != 0x80 && type != 0x90)
    {
        // Not a note: the sequencer's go out as they are; passed ones too (only offered while
        // passing is on).
        if (output != nullptr)
            output->addEvent (data, size, sample);
        return;
    }

    const int channel = data[0] & 0x0f;
    const int note = data[1] & 0x7f;
    auto& own = counts[source][channel][note];
    auto& other = counts[1 - source][channel][note];
    // A step with velocity 0 sends a note-on with velocity 0 and later its own note-off: the
    // two are one note of the sequencer's, counted as such, so that its note-off never goes
    // out alone after a passed note of the same key has ended in between.
    const bool on = type == 0x90 && (data[2] > 0 || source == sequencer);

    if (on)
    {
        // Sounding already (from either source): end it first, so one note-off ends it.
        if (output != nullptr && own + other > 0)
        {
            const unsigned char off[3] = {(unsigned char)(0x80 | channel), (unsigned char)note, 0};
            output->addEvent (off, 3, sample);
        }
        if (own < 255)
        {
            ++own;
            if (source == passed)
                ++passedSounding;
        }
        if (output != nullptr)
            output->addEvent (data, size, sample);
        return;
    }

    if (own > 0)
    {
        --own;
        if (source == passed)
            --passedSounding;
        if (output != nullptr && own + other == 0)
        {
            // A passed note-on with velocity 0 leaves as the plain note-off it means.
            const unsigned char off[3] = {(unsigned char)(0x80 | channel), (unsigned char)note, type == 0x80 ? data[2] : (unsigned char)0};
            output->addEvent (source == passed ? off : data, size, sample);
        }
        return;
    }

    // A note-off for a note this source does not hold. The sequencer's (the halt after a
    // long stop sends them for every note) go out unless a passed note sounds there; a
    // passed one only ends what passed.
    if (output != nullptr && source == sequencer && other == 0)
        output->addEvent (data, size, sample);
}

void NoteMerge::endPassedNotes (juce::MidiBuffer& output, int sample) noexcept
{
    if (passedSounding == 0)
        return;

    for (int channel = 0; channel < 16; ++channel)
        for (int note = 0; note < 128; ++note)
            if (auto& own = counts[passed][channel][note]; own > 0)
            {
                own = 0;
                if (counts[sequencer][channel][note] == 0)
                {
                    const unsigned char off[3] = {(unsigned char)(0x80 | channel), (unsigned char)note, 0};
                    output.addEvent (off, 3, sample);
                }
            }
    passedSounding = 0;
}
