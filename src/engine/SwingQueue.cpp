#include "engine/SwingQueue.h"

#include <algorithm>

namespace
{
bool isNoteOn (const juce::uint8* bytes) noexcept
{
    return (bytes[0] & 0xf0) == 0x90;
}
} // namespace

void SwingQueue::sendLater (juce::MidiBuffer& output, const juce::uint8 (&bytes)[3], juce::int64 own, juce::int64 blockStart,
                            int blockLength) noexcept
{
    juce::int64 due = std::max (own, lastDue);

    // Full only after a sudden fall to a far faster tempo: what waits goes out now, at its
    // own sample when that lies in this block, else at the block's last sample; this
    // message after all of them.
    if (pending.isFull())
    {
        const juce::int64 lastSample = blockStart + blockLength - 1;
        for (int i = 0; i < pending.size(); ++i)
            output.addEvent (pending[i].bytes, 3, (int)(std::min (pending[i].due, lastSample) - blockStart));
        pending.clear();
        due = std::max (own, std::min (due, lastSample));
    }

    lastDue = due;
    pending.push ({due, {bytes[0], bytes[1], bytes[2]}});
}

int SwingQueue::flush (juce::MidiBuffer& output, juce::int64 blockStart, int sampleIndex) noexcept
{
    // What was due by now has gone out (or goes now, at its own sample).
    sendDue (output, blockStart, sampleIndex);

    lastDue = blockStart + sampleIndex;
    if (pending.isEmpty())
        return -1;

    int dropped = -1;
    for (int i = 0; i < pending.size(); ++i)
    {
        const auto* bytes = pending[i].bytes;

        if (isNoteOn (bytes))
            dropped = noteKey (bytes);
        else if (noteKey (bytes) == dropped)
            dropped = -1;
        else
            output.addEvent (bytes, 3, sampleIndex);
    }
    pending.clear();
    return dropped;
}
