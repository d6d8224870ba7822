#pragma once

#include <juce_core/juce_core.h>

// An audio device that also carries MIDI in its own cycle (the JACK device's MIDI port).
// The audio callback hands each block's MIDI to it while the device is calling it.
class DeviceMidiOutput
{
public:
    virtual ~DeviceMidiOutput() = default;

    // Audio thread, only from inside the device's callback. `sampleInCycle` counts from the
    // start of the device's current cycle; events come in time order.
    virtual void addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept = 0;
};
