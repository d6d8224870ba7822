#pragma once

#include "presets/PresetFile.h"
#include "desktop/DesktopLauncher.h"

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

DesktopLauncher::Question replaceExisting (const juce::File& file);
DesktopLauncher::Question saveInCategoryInstead (const juce::File& chosen, const juce::File& inCategory);
} // namespace trellix::presetMessages
