/*
 * Carries the sequencer's MIDI from the audio thread to a sink on a thread of its own: push stamps
 * each message with its due time into the ring, run wakes about every millisecond to send what is
 * due under sinkLock, and replaceSink swaps sinks with both sides stopped. The active flag and the
 * pushing count keep push out of the ring while it is reset.
 */
#include "standalone/MidiDeviceSender.h"

#include <thread>

namespace
{
class DeviceSink : public MidiDeviceSender::Sink
{
public:
    explicit DeviceSink (std::unique_ptr<juce::MidiOutput> output) : device (std::move (output)) {}
    void send (const juce::MidiMessage& message) override { device->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};
} // namespace

MidiDeviceSender::MidiDeviceSender() : juce::Thread ("MIDI device output") {}

MidiDeviceSender::~MidiDeviceSender()
{
    // Flushes what is queued and sends all-notes-off to the current sink before the thread is
    // destroyed.
    replaceSink (nullptr, {});
}

bool MidiDeviceSender::openDevice (const juce::String& newIdentifier)
{
    if (newIdentifier.isEmpty())
    {
        replaceSink (nullptr, {});
        return true;
    }

    auto output = juce::MidiOutput::openDevice (newIdentifier);
    if (output == nullptr)
    {
        // A failed open still closes the previous device, leaving no output.
        replaceSink (nullptr, {});
        return false;
    }

    replaceSink (std::make_unique<DeviceSink> (std::move (output)), newIdentifier);
    return true;
}

void MidiDeviceSender::useSink (std::unique_ptr<Sink> newSink, const juce::String& newIdentifier)
{
    const auto name = newSink != nullptr ? newIdentifier : juce::String();
    replaceSink (std::move (newSink), name);
}

void MidiDeviceSender::replaceSink (std::unique_ptr<Sink> newSink, const juce::String& newIdentifier)
{
    active.store (false);
    // A block that saw the output active may still be writing into the ring.
    while (pushing.load() > 0)
        std::this_thread::yield();
    // Waits up to a second for run to finish, so only this thread reads the ring from here on.
    stopThread (1000);

    {
        const juce::ScopedLock lock (sinkLock);
        if (sink != nullptr)
        {
            // Everything queued goes out now, due or not, before all-notes-off on channels 1 to
            // 16.
            sendDue (true);
            for (int channel = 1; channel <= 16; ++channel)
                sink->send (juce::MidiMessage::allNotesOff (channel));
        }
        else
        {
            // With no sink, queued events would have nowhere to go: they are discarded.
            fifo.reset();
        }
        sink = std::move (newSink);
        identifier = sink != nullptr ? newIdentifier : juce::String();
    }

    if (sink != nullptr)
    {
        // Starts the new sink from an empty ring, with no stale positions.
        fifo.reset();
        active.store (true);
        startThread (juce::Thread::Priority::high);
    }
}

void MidiDeviceSender::push (const juce::MidiBuffer& midi, double blockStartMs, int numSamples, double sampleRate) noexcept
{
    struct Pushing
    {
        std::atomic<int>& count;
        explicit Pushing (std::atomic<int>& c) : count (c) { ++count; }
        ~Pushing() { --count; }
    } pushingNow{pushing};

    if (!active.load() || sampleRate <= 0.0)
        return;

    // Due one block later than computed: the block's own span, as the audio is heard.
    const double msPerSample = 1000.0 / sampleRate;
    // At 48000 Hz a 480-sample block spans 10 ms: an event at sample 240 is due 15 ms after
    // blockStartMs.
    const double firstDueMs = blockStartMs + numSamples * msPerSample;

    for (const auto metadata : midi)
    {
        if (metadata.numBytes > 3)
            continue; // the sequencer sends no system-exclusive messages

        const auto scope = fifo.write (1);
        // Both sizes zero means no slot is free.
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return; // full: the sender has fallen far behind; drop rather than wait

        // A write of one lands either before the wrap or after it; the scope commits the slot when
        // it ends, after the event is filled.
        auto& event = ring[(size_t)(scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        event.dueMs = firstDueMs + metadata.samplePosition * msPerSample;
        event.size = metadata.numBytes;
        std::copy (metadata.data, metadata.data + metadata.numBytes, event.bytes);
    }
}

void MidiDeviceSender::run()
{
    while (!threadShouldExit())
    {
        {
            const juce::ScopedLock lock (sinkLock);
            sendDue (false);
        }
        // Sleeps about a millisecond, which bounds how late a message leaves.
        wait (1);
    }
}

// With the sink lock held (or the sender stopped).
void MidiDeviceSender::sendDue (bool everything)
{
    const double now = juce::Time::getMillisecondCounterHiRes();

    while (fifo.getNumReady() > 0)
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (1, start1, size1, start2, size2);
        const auto& event = ring[(size_t)(size1 > 0 ? start1 : start2)];
        // Events leave in push order: the first one not yet due holds back all that follow it.
        if (!everything && event.dueMs > now)
            return;

        const juce::MidiMessage message (event.bytes, event.size);
        // The slot is freed before sending, so push can reuse it at once.
        fifo.finishedRead (1);
        if (sink != nullptr)
            sink->send (message);
    }
}
