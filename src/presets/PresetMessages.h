#pragma once

#include "presets/PresetFile.h"
#include "presets/PresetMenuLauncher.h"

// What the user reads when a preset cannot be loaded or saved, and the questions "Save as..."
// asks. Every text names the file in full.
namespace trellix::presetMessages
{
struct Message
{
    juce::String title, text;
};

Message notLoaded (const juce::File& file, const PresetReading& reading);
// reason: a sentence saying why (as the file writer gives it); earlierFileKept: a file was
// there before and is still there unchanged.
Message notSaved (const juce::File& file, const juce::String& reason, bool earlierFileKept);

PresetMenuLauncher::Question replaceExisting (const juce::File& file);
PresetMenuLauncher::Question saveInCategoryInstead (const juce::File& chosen, const juce::File& inCategory);
} // namespace trellix::presetMessages
