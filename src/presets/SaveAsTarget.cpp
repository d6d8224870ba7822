/*
 * Works out where "Save as..." opens and which file a chosen name leads to: whether that file
 * still needs a replace question, and whether it would land directly in the preset folder, in
 * which case a file of the same name in the user category is offered instead.
 */
#include "presets/SaveAsTarget.h"

#include "presets/PresetFile.h"
#include "presets/PresetNameOrder.h"

#include <filesystem>
#include <system_error>

namespace trellix
{
namespace
{
// The same folder, also when reached through a link.
bool isSameFolder (const juce::File& a, const juce::File& b)
{
    // Equal paths need no disk check. Otherwise equivalent() compares what both paths resolve to,
    // and any error, such as a folder that does not exist, counts as different.
    if (a == b)
        return true;

    std::error_code error;
    return std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error) && !error;
}
} // namespace

juce::File saveAsStartFolder (const juce::File& presetFolder, const juce::String& currentPresetPath)
{
    if (!presetFolder.isDirectory())
        return presetFolder;

    // A relative stored path is ignored. A preset lying directly in the preset folder fails
    // isAChildOf, because a folder is not its own child, so the dialog opens in a category
    // instead.
    if (juce::File::isAbsolutePath (currentPresetPath))
        if (const auto folder = juce::File (currentPresetPath).getParentDirectory();
            folder.isDirectory() && folder.isAChildOf (presetFolder))
            return folder;

    auto categories = presetFolder.findChildFiles (juce::File::findDirectories, false, "*");
    sortByName (categories);
    return categories.isEmpty() ? presetFolder : categories.getFirst();
}

juce::File withPresetExtension (const juce::File& chosen)
{
    return chosen.getFileExtension().equalsIgnoreCase (presetFileExtension) ? chosen
                                                                            : juce::File (chosen.getFullPathName() + presetFileExtension);
}

SaveAsTarget resolveSaveAsTarget (const juce::File& chosen, const juce::File& confirmedByDialog, const juce::File& presetFolder)
{
    SaveAsTarget target;
    target.file = withPresetExtension (chosen);
    // The dialog's overwrite warning covered only the name it returned; after the extension is
    // added, "Lead" becomes another file, and if that one exists it still needs asking.
    target.needsReplaceQuestion = target.file.exists() && target.file != confirmedByDialog;

    if (presetFolder.isDirectory() && isSameFolder (target.file.getParentDirectory(), presetFolder))
    {
        target.liesAtTopLevel = true;
        target.inUserCategory = presetFolder.getChildFile (userCategoryName).getChildFile (target.file.getFileName());
    }

    return target;
}
} // namespace trellix
