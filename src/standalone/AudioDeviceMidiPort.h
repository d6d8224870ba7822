#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The MIDI ports of an audio device that carries MIDI in its own cycle (the JACK device's
// "midi_out" and "midi_in"), as opposed to separate MIDI devices (MidiDeviceSender,
// MidiInputQueue). The audio callback hands each block's MIDI to it while the device is
// calling it, and takes what came in during the cycle.
class AudioDeviceMidiPort
{
public:
    virtual ~AudioDeviceMidiPort() = default;

    // Audio thread, only from inside the device's callback. `sampleInCycle` counts from the
    // start of the device's current cycle; events come in time order.
    virtual void addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept = 0;

    // After the callback has been taken away (from audioDeviceStopped, on the thread that
    // stopped the device): a message that goes out at the start of the device's next cycle,
    // before the device closes. The note-offs of what still sounds leave this way.
    virtual void addMidiEventAfterStop (const juce::uint8* data, int numBytes) noexcept = 0;

    // Audio thread, only from inside the device's callback: the messages that arrived at the
    // device's MIDI input for the current cycle, each at its own sample of the cycle, at most
    // `maxIncomingPerCycle` of them (the callback's buffers are sized for that many; a device
    // drops, and counts, what is more). A device without a MIDI input adds none.
    virtual void readIncomingMidi (juce::MidiBuffer&) noexcept {}

    // jackd2's MIDI port buffer holds fewer than 2800 short events: JACK drops none of its own.
    static constexpr int maxIncomingPerCycle = 4096;
};
