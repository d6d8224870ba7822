#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

// Which MIDI device to open for the one the user chose in an earlier run. ALSA numbers its
// clients and ports in plug order, so a saved identifier may belong to another device after
// a replug or a restart: a device is only opened under the name it was chosen by.
//  - The saved identifier, when the device there now has the saved name.
//  - Otherwise the first device with the saved name (it moved to another number).
//  - None when no device has that name: the choice is kept, and the strip says it is missing.
// A choice saved by an earlier version has no name: its identifier is taken as it is.
namespace trellix
{
struct SavedMidiDevice
{
    juce::String identifier, name;
};

// The identifier to open, or empty when the saved device is not there.
juce::String findSavedMidiDevice (const SavedMidiDevice& saved, const juce::Array<juce::MidiDeviceInfo>& available);
} // namespace trellix
