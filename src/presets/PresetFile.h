#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reading a preset file. Preset files come from anywhere (downloads, other users), so they
// go through the same hardened reader as the host's state chunk: a size limit, no DTD,
// well-formed UTF-8 only, and only the outer element is parsed.
namespace trellix
{
// A preset is a few kilobytes; anything above this is not one.
inline constexpr juce::int64 maximumPresetFileSize = 1 << 20;

inline constexpr const char* presetFileExtension = ".qvpreset";

// The outer element of a preset file's bytes, or nullptr.
std::unique_ptr<juce::XmlElement> parsePresetData (const void* data, size_t numBytes);

// The outer element of the file, or nullptr when it is missing, too large or unreadable.
std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);

// A preset file read for loading, or why it cannot be loaded.
struct PresetReading
{
    enum class Problem
    {
        none,
        missing,    // the file is gone
        unreadable, // it cannot be opened; detail says why
        tooLarge,   // above maximumPresetFileSize
        notAPreset, // damaged, cut short, or not XML at all
        otherTag    // another plug-in's state; detail holds its tag
    };

    std::unique_ptr<juce::XmlElement> element; // set when problem is none
    Problem problem = Problem::none;
    juce::String detail;
};

// Reads the file and checks that its element carries `expectedTag` (letter case ignored).
PresetReading readPresetForLoading (const juce::File& file, const juce::String& expectedTag);
} // namespace trellix
