#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>

// Sends the MIDI the sequencer plays to a separate MIDI device the user chose (a hardware synth on an
// interface, or any ALSA sequencer port), so the pattern can drive it.
//
// The audio thread only copies each block's messages, stamped with the time they are due,
// into a fixed ring (push); a sender thread of its own hands them to the device when they
// are due. So the audio thread never waits on the MIDI system, allocates or locks. The
// messages go out one block after they were computed, spread as within the block.
class MidiDeviceSender : private juce::Thread
{
public:
    // Where due messages go; the JUCE MIDI output in the program, a recorder in tests.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void send (const juce::MidiMessage& message) = 0;
    };

    MidiDeviceSender();
    ~MidiDeviceSender() override;

    // Message thread. Opens the MIDI output with this identifier (empty: none); returns
    // whether it opened. The device that was open first gets all-notes-off on every
    // channel, so nothing keeps sounding on it.
    bool openDevice (const juce::String& identifier);
    // Message thread; the sink takes the place of a device (nullptr: none).
    void useSink (std::unique_ptr<Sink> sink, const juce::String& identifier = "sink");
    juce::String getDeviceIdentifier() const { return identifier; }

    // Audio thread. `blockStartMs` is the millisecond counter (juce::Time::
    // getMillisecondCounterHiRes) when the block's audio began to be computed.
    void push (const juce::MidiBuffer& midi, double blockStartMs, int numSamples, double sampleRate) noexcept;

    static constexpr int capacity = 2048;

private:
    struct Event
    {
        double dueMs = 0.0;
        juce::uint8 bytes[3] = {};
        int size = 0;
    };

    void run() override;
    void sendDue (bool everything);
    void replaceSink (std::unique_ptr<Sink> newSink, const juce::String& newIdentifier);

    std::array<Event, capacity> ring;
    juce::AbstractFifo fifo{capacity};
    std::atomic<bool> active{false};
    std::atomic<int> pushing{0}; // blocks inside push() right now

    // Only the message thread and the sender thread touch the sink.
    juce::CriticalSection sinkLock;
    std::unique_ptr<Sink> sink;
    juce::String identifier;
};
