/*
 * Resolves a saved choice in two passes over the list, by identifier and then by name alone; an
 * empty result means neither pass found a match.
 */
#include "standalone/MidiDeviceChoice.h"

namespace trellix
{
juce::String findSavedMidiDevice (const SavedMidiDevice& saved, const juce::Array<juce::MidiDeviceInfo>& available)
{
    for (const auto& device : available)
        if (device.identifier == saved.identifier && (saved.name.isEmpty() || device.name == saved.name))
            return device.identifier;

    if (saved.name.isNotEmpty())
        for (const auto& device : available)
            if (device.name == saved.name)
                return device.identifier;

    return {};
}
} // namespace trellix
