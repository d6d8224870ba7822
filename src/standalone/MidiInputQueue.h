#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>

// The messages of a MIDI input device on their way to the audio callback. The device's
// thread adds each message with the time it arrived; at the start of each period the audio
// callback takes every message that arrived before it and places it in the period as far
// before the period's end as it arrived before the period's start. The messages so come a
// period late, as a sound card's input does, and keep their spacing.
//
// One writer (the device's thread) and one reader (the audio thread), in a ring of fixed
// size: neither side locks, waits or allocates. A message that finds the ring full is
// dropped, and so are messages longer than three bytes (the sequencer uses no sysex).
//
// While no audio runs (the Audio Settings open, another device starting) nothing takes the
// messages: they are dropped as they come, and what was waiting when the audio stopped or
// started is dropped too, rather than played all at once at the start of the next period.
// Every message dropped is counted.
class MidiInputQueue : public juce::MidiInputCallback
{
public:
    // The device's thread.
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;
    void add (const juce::uint8* data, int numBytes, double arrivalMs) noexcept;

    // Audio thread: the messages that arrived up to `periodStartMs`, into `period` (a period
    // of `numSamples` at `sampleRate` that starts now).
    void takeInto (juce::MidiBuffer& period, double periodStartMs, int numSamples, double sampleRate) noexcept;

    // Any thread, once the device it came from is closed: what was not taken yet is dropped.
    void discardPending() noexcept;

    // The thread that stops or starts the audio, while no period runs: from `stopTaking` to
    // `startTaking` no audio takes the messages, so they are dropped; both drop what waits.
    void stopTaking() noexcept;
    void startTaking() noexcept;

    // Messages dropped: the ring full, too long, or arrived while no audio ran (any thread).
    juce::int64 getDroppedCount() const noexcept { return dropped.load (std::memory_order_relaxed); }

    static constexpr int capacity = 1024;

private:
    void dropWaiting() noexcept;

    struct Message
    {
        juce::uint8 bytes[3] = {};
        int size = 0;
        double arrivalMs = 0.0;
    };
    std::array<Message, capacity> ring;
    std::atomic<juce::uint64> written{0}, taken{0}, firstToTake{0};
    std::atomic<bool> taking{true};
    std::atomic<juce::int64> dropped{0};
};
