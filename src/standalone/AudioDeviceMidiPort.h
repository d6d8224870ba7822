#pragma once

#include <juce_core/juce_core.h>

// The MIDI port of an audio device that carries MIDI in its own cycle (the JACK device's
// "midi_out"), as opposed to a separate MIDI device (MidiDeviceSender).
// The audio callback hands each block's MIDI to it while the device is calling it.
class AudioDeviceMidiPort
{
public:
    virtual ~AudioDeviceMidiPort() = default;

    // Audio thread, only from inside the device's callback. `sampleInCycle` counts from the
    // start of the device's current cycle; events come in time order.
    virtual void addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept = 0;
};
