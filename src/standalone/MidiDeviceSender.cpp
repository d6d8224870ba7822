#include "standalone/MidiDeviceSender.h"

#include <cerrno>
#include <ctime>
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

bool isNoteOff (const juce::uint8* data, int size) noexcept
{
    return size >= 3 && ((data[0] & 0xf0) == 0x80 || ((data[0] & 0xf0) == 0x90 && data[2] == 0));
}
} // namespace

// The thread's name as system tools show it (at most 15 characters, or none is kept).
MidiDeviceSender::MidiDeviceSender() : juce::Thread (threadName)
{
    sem_init (&work, 0, 0);
}

MidiDeviceSender::~MidiDeviceSender()
{
    replaceSink (nullptr, {});
    sem_destroy (&work);
}

void MidiDeviceSender::stopSender()
{
    signalThreadShouldExit();
    sem_post (&work);
    stopThread (1000);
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
    stopSender();

    {
        const juce::ScopedLock lock (sinkLock);
        if (sink != nullptr)
        {
            sendDue (true);
            noteOffLost.store (false);
            for (int channel = 1; channel <= 16; ++channel)
                sink->send (juce::MidiMessage::allNotesOff (channel));
        }
        else
        {
            fifo.reset();
        }
        sink = std::move (newSink);
        identifier = sink != nullptr ? newIdentifier : juce::String();
    }

    if (sink != nullptr)
    {
        fifo.reset();
        noteOffLost.store (false);
        written.store (0);
        read = 0;
        while (sem_trywait (&work) == 0) {}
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
    const double firstDueMs = blockStartMs + numSamples * msPerSample;

    bool handedOver = false;
    for (const auto metadata : midi)
    {
        if (metadata.numBytes > 3)
            continue; // the sequencer sends no system-exclusive messages

        // The sender has fallen far behind: drop rather than wait, but keep the last of the
        // room for note-offs, and when even that is gone, have every note ended.
        const bool noteOff = isNoteOff (metadata.data, metadata.numBytes);
        if (fifo.getFreeSpace() <= (noteOff ? 0 : reservedForNoteOffs))
        {
            dropped.fetch_add (1, std::memory_order_relaxed);
            if (noteOff)
            {
                endNotesAfter.store (written.load (std::memory_order_relaxed));
                noteOffLost.store (true);
            }
            continue;
        }

        int start1, size1, start2, size2;
        fifo.prepareToWrite (1, start1, size1, start2, size2);
        auto& event = ring[(size_t)(size1 > 0 ? start1 : start2)];
        event.dueMs = firstDueMs + metadata.samplePosition * msPerSample;
        event.size = metadata.numBytes;
        std::copy (metadata.data, metadata.data + metadata.numBytes, event.bytes);
        fifo.finishedWrite (1);
        written.fetch_add (1, std::memory_order_relaxed);
        handedOver = true;
    }

    if (handedOver || noteOffLost.load (std::memory_order_relaxed))
        sem_post (&work);
}

void MidiDeviceSender::run()
{
    while (!threadShouldExit())
    {
        double nextDueMs;
        {
            const juce::ScopedLock lock (sinkLock);
            nextDueMs = sendDue (false);
            if (noteOffLost.load() && read >= endNotesAfter.load())
                endEveryNote();
        }

        if (nextDueMs < 0.0)
        {
            // Nothing waiting: sleep until the audio thread hands something over.
            while (sem_wait (&work) != 0 && errno == EINTR) {}
            continue;
        }

        // Until the next message is due, or earlier when more arrives.
        const double waitMs = nextDueMs - juce::Time::getMillisecondCounterHiRes();
        if (waitMs <= 0.0)
            continue;
        timespec until{};
        clock_gettime (CLOCK_REALTIME, &until);
        const auto nanoseconds = (long long)until.tv_nsec + (long long)(waitMs * 1.0e6);
        until.tv_sec += (time_t)(nanoseconds / 1000000000LL);
        until.tv_nsec = (long)(nanoseconds % 1000000000LL);
        sem_timedwait (&work, &until);
    }
}

// With the sink lock held, the ring empty: some note-off did not fit, so no note is left
// sounding on any channel.
void MidiDeviceSender::endEveryNote()
{
    noteOffLost.store (false);
    if (sink != nullptr)
        for (int channel = 1; channel <= 16; ++channel)
            sink->send (juce::MidiMessage::allNotesOff (channel));
}

// With the sink lock held (or the sender stopped).
double MidiDeviceSender::sendDue (bool everything)
{
    const double now = juce::Time::getMillisecondCounterHiRes();

    while (fifo.getNumReady() > 0)
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (1, start1, size1, start2, size2);
        const auto& event = ring[(size_t)(size1 > 0 ? start1 : start2)];
        if (!everything && event.dueMs > now)
            return event.dueMs;

        const juce::MidiMessage message (event.bytes, event.size);
        fifo.finishedRead (1);
        ++read;
        if (sink != nullptr)
            sink->send (message);
    }
    return -1.0;
}
