/*
 * Builds the titles and texts of the dialogs shown when a preset fails to load or save, when a
 * save would replace an existing preset, and when a preset would be saved outside every category
 * folder. The load failure text comes from the problem recorded in PresetReading, and every
 * message names the file by its full quoted path.
 */
#include "presets/PresetMessages.h"

namespace trellix::presetMessages
{
namespace
{
juce::String quoted (const juce::File& file)
{
    return "\"" + file.getFullPathName() + "\"";
}

juce::String whyNotLoaded (const PresetReading& reading)
{
    using Problem = PresetReading::Problem;

    // Each problem gets one sentence; unreadable and otherTag append the detail that the reading
    // carries.
    switch (reading.problem)
    {
        case Problem::missing:
            return "The file no longer exists.";
        case Problem::unreadable:
            return "The file could not be opened (" + reading.detail + ").";
        case Problem::tooLarge:
            // Integer division gives whole megabytes: a limit of 1 << 20 bytes reads as "larger
            // than 1 MB".
            return "The file is larger than " + juce::String (maximumPresetFileSize / (1 << 20)) + " MB; a preset is only a few kilobytes.";
        case Problem::notAPreset:
            return "The file is not a preset: it is damaged, cut short or of another kind.";
        case Problem::otherTag:
            return "The file holds the settings of another plug-in (" + reading.detail + "), not a Trellix_free preset.";
        // A reading with no problem gives an empty reason, which leaves an empty middle paragraph
        // in notLoaded.
        case Problem::none:
            break;
    }

    return {};
}
} // namespace

Message notLoaded (const juce::File& file, const PresetReading& reading)
{
    // Three paragraphs separated by blank lines: the path, the reason, and that nothing changed.
    return {"Preset not loaded",
            "Could not load " + quoted (file) + ".\n\n" + whyNotLoaded (reading) + "\n\nThe current sound and preset stay as they were."};
}

Message notSaved (const juce::File& file, const juce::String& reason, bool earlierFileKept)
{
    // The last paragraph appears only when the caller reports that the earlier file is still in
    // place.
    return {"Preset not saved", "Could not save " + quoted (file) + ".\n\n" + reason +
                                    (earlierFileKept ? "\n\nThe preset already saved there is unchanged." : "")};
}

DesktopLauncher::Question replaceExisting (const juce::File& file)
{
    return DesktopLauncher::Question::replaceFile ("Replace preset?", "A preset named \"" + file.getFileNameWithoutExtension() +
                                                                            "\" already exists:\n" + file.getFullPathName() +
                                                                            "\n\nReplace it with the current sound?");
}

DesktopLauncher::Question saveInCategoryInstead (const juce::File& chosen, const juce::File& inCategory)
{
    DesktopLauncher::Question question;
    question.title = "Save in a category?";
    // inCategory is the proposed file inside a category; its parent folder's name is the category,
    // used in both the text and the confirm button.
    question.message = "The preset menu and the arrows list presets inside category folders only, so \"" +
                       chosen.getFileNameWithoutExtension() + "\" saved directly in the preset folder would not appear there.\n\n" +
                       "Save it in the category \"" + inCategory.getParentDirectory().getFileName() + "\" instead?\n" +
                       inCategory.getFullPathName();
    question.confirmText = "Save in " + inCategory.getParentDirectory().getFileName();
    question.cancelText = "Cancel";
    question.returnConfirms = true;
    return question;
}
} // namespace trellix::presetMessages
