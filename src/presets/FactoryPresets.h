#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The presets that ship with the plug-in, compiled into it.
namespace trellix
{
struct FactoryPresetFile
{
    const char* relativePath; // "<category>/<name>.qvpreset", '/' between folders
    const void* data;
    size_t size;
};

// Every factory preset, ordered by path.
const std::vector<FactoryPresetFile>& factoryPresetFiles();

// Copies the factory presets into presetFolder when that folder does not exist yet, and
// only then: a folder the user already has (even an empty one) is left alone, and no file
// is ever overwritten. Returns the number of files written.
int installFactoryPresets (const juce::File& presetFolder);
} // namespace trellix
