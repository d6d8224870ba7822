#pragma once

#include "engine/PendingMidi.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The messages swing sends later than the step clock made them, and when each goes out.
// Samples are the engine's running count (the block's first sample is `blockStart`). A
// message never falls due before one made earlier, so nothing changes order and no
// note-off passes the next note-on. Audio thread only; nothing allocates.
class SwingQueue
{
public:
    // Whether a message made at sample `now`, not moved itself, may go straight out: nothing
    // made earlier is still to come.
    bool nothingDueAfter (juce::int64 now) const noexcept { return lastDue <= now; }

    // Queues a message that belongs at sample `own` (later than where it was made, or held
    // behind one made earlier). It goes out when the block loop reaches its sample.
    void sendLater (juce::MidiBuffer& output, const juce::uint8 (&bytes)[3], juce::int64 own, juce::int64 blockStart,
                    int blockLength) noexcept;

    // The held-back messages due by `sampleIndex` of this block, at the samples they are due.
    void sendDue (juce::MidiBuffer& output, juce::int64 blockStart, int sampleIndex) noexcept
    {
        const juce::int64 limit = blockStart + sampleIndex;
        while (!pending.isEmpty() && pending.front().due <= limit)
        {
            output.addEvent (pending.front().bytes, 3, (int)(pending.front().due - blockStart));
            pending.pop();
        }
    }

    // Everything held back goes now, except note-ons: their moment lies after this one, so
    // they are dropped, and with them their note-offs. Returns the channel-and-note key of
    // the last note-on dropped whose note-off was not made yet (-1: none): the note that
    // still sounds in the engine's eyes, whose release must then send nothing.
    int flush (juce::MidiBuffer& output, juce::int64 blockStart, int sampleIndex) noexcept;

    bool isEmpty() const noexcept { return pending.isEmpty(); }
    const PendingMidi& messages() const noexcept { return pending; }

    // Channel and note of a note message, as one number.
    static int noteKey (const juce::uint8* bytes) noexcept { return ((bytes[0] & 0x0f) << 7) | bytes[1]; }

private:
    juce::int64 lastDue = 0; // the sample count at which the latest message made goes out
    PendingMidi pending;     // large and mostly untouched: after what every block reads
};
