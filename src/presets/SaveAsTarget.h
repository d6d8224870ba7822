#pragma once

#include <juce_core/juce_core.h>

// Where "Save as..." opens and what it writes. The preset menu and the preset arrows list
// only presets inside category folders of the preset folder, so the dialog opens in one and
// a file put directly in the preset folder is offered a category instead.
namespace trellix
{
// The category offered for a preset saved directly in the preset folder.
inline constexpr const char* userCategoryName = "User";

// The folder "Save as..." opens in: the current preset's folder when it lies inside the
// preset folder (a category or deeper), else the first category in menu order, else the
// preset folder itself.
juce::File saveAsStartFolder (const juce::File& presetFolder, const juce::String& currentPresetPath);

// The file a name chosen in the dialog stands for: the preset extension is added unless the
// name already ends in it (letter case ignored), so "notes.txt" becomes "notes.txt.qvpreset".
juce::File withPresetExtension (const juce::File& chosen);

struct SaveAsTarget
{
    juce::File file;                   // what will be written
    bool needsReplaceQuestion = false; // it exists and is not the file the dialog asked about
    bool liesAtTopLevel = false;       // directly in the preset folder, where the menu does not look
    juce::File inUserCategory;         // the same name in the user category, offered instead
};

// chosen: what the dialog returned; confirmedByDialog: the file the dialog itself asked about
// before replacing (the chosen one, when the dialog warns about overwriting), or juce::File().
SaveAsTarget resolveSaveAsTarget (const juce::File& chosen, const juce::File& confirmedByDialog, const juce::File& presetFolder);
} // namespace trellix
