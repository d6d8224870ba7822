#pragma once

#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"
#include "presets/PresetFile.h"
#include "presets/PresetStateAccess.h"
#include "desktop/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace trellix::presetMessages
{
struct Message;
}

// The preset list and its menu, the preset arrows, and the preset commands of the plug-in
// menu (which PluginMenu composes from these, the export and the link entries). Nothing
// here needs a window:
// menus are built as juce::PopupMenu values, results arrive as item IDs, and the steps that
// follow a file dialog take the chosen file. Menus, dialogs, links and message boxes go
// through the launcher. Message thread only.
class Trellix_PluginMenuPresetHandler
{
public:
    // The preset commands' IDs in the plug-in menu. Preset items are numbered from 1.
    enum PresetCommandId : int
    {
        saveId = 100000001,
        saveAsId = 100000002,
        initializeId = 100000003,
        setPresetFolderId = 100000006,
        openPresetFolderId = 100000007
    };

    static constexpr const char* presetExtension = trellix::presetFileExtension;
    // Folder links deeper than this are not followed (and a link that leads back into the
    // tree never is).
    static constexpr int maximumFolderDepth = 16;

    // plugin: the state the presets are saved from and loaded into (the processor).
    // editor: the window message boxes belong to.
    // launcher: nullptr for the real one.
    Trellix_PluginMenuPresetHandler (PresetStateAccess& plugin, juce::Component& editor,
                                     std::unique_ptr<DesktopLauncher> launcher = nullptr);
    virtual ~Trellix_PluginMenuPresetHandler();

    // ---- preset list
    // Clears presetPaths and lists the folder's presets as a menu with the menu look.
    juce::PopupMenu buildPresetMenu (const juce::String& folder);
    // Adds one submenu per subfolder (sorted by name), its presets first, then its own subfolders.
    void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder);
    // Shows the preset menu under the button; a chosen item is loaded.
    void showPresetMenu (int editorWidth, int editorHeight, juce::Component* button, const juce::String& folder);
    // Next or previous preset in menu order, wrapping; its item ID, or 0 when there is none.
    // With no current preset, "next" gives the first and "previous" the last.
    int stepPreset (bool forward, const juce::String& currentPath, const juce::String& folder);
    // What an arrow does: stepPreset from the current preset in the preset folder, then load.
    void presetArrowClicked (bool forward);
    // Path of item id when it still names an existing file, else empty.
    juce::String presetFileForId (int id) const;

    // ---- the preset entries of the plug-in menu
    // "Save" and "Save as...".
    static void addSaveItems (juce::PopupMenu& menu);
    // "Initialize All Param Values".
    static void addInitializeItem (juce::PopupMenu& menu);
    // "Set Preset Folder Location" and "Open Preset Folder".
    static void addFolderItems (juce::PopupMenu& menu);
    // Runs preset command `id`; false when `id` is not one.
    bool handlePresetCommand (int id);

    // ---- editor operations
    // Loads the preset of item id from the last listing; presetPath becomes its path. A file
    // that cannot be loaded changes nothing and the user is told which and why.
    void loadPresetById (int id);
    // Writes the state over the current preset file, or asks for a file when there is none.
    // A failed write keeps the old file and tells the user.
    void savePreset();
    // Asks for a file, in the current preset's category folder (the first category when
    // there is none), then savePresetAsFile.
    void savePresetAs();
    // The step after the user picked a file in "Save as...": appends the extension when
    // missing; asks before replacing a file the dialog did not ask about, and offers the
    // user category for a file directly in the preset folder (which the menu does not list);
    // then writes the state there. Returns whether the file was written at once.
    bool savePresetAsFile (const juce::File& chosen);
    // Asks for a folder, then presetFolderChosen.
    void selectPresetFolder();
    // The step after the user picked a folder: it becomes the preset folder.
    void presetFolderChosen (const juce::File& folder);
    // Every sequencer parameter back to its default, named "init*"; the preset path stays.
    void initializeAllParamValues();
    // Shows the preset folder in the file browser, or "Preset Folder not found" when unset.
    void openPresetFolder();
    // Called when the editor opens: fills a preset folder that does not exist yet with the
    // factory presets, once per user.
    void installFactoryPresetsOnFirstOpen();

    // Full paths of the last listing, in menu order; item ID = index + 1.
    juce::StringArray presetPaths;
    // Position reached by the last step; -1 before the first.
    int presetListPosition = -1;

    Trellix_CLAF_FlatComboBox menuLookAndFeel;

protected:
    DesktopLauncher& getLauncher() noexcept { return *launcher; }
    juce::Component& getEditor() noexcept { return editor; }

private:
    void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, int depth, juce::StringArray& visitedFolders);
    juce::Result writeStateTo (const juce::File& file);
    bool saveAs (const juce::File& chosen, const juce::File& confirmedByDialog);
    bool saveAndReport (const juce::File& file);
    void tell (const trellix::presetMessages::Message& message);
    template <typename Answer> auto whileAlive (Answer answer);

    PresetStateAccess& plugin;
    // The plug-in's preset name, path and folder.
    QvPluginStateHandler& presetState;
    juce::Component& editor;
    std::unique_ptr<DesktopLauncher> launcher;
    // Answers of menus and dialogs hold a weak pointer to this.
    std::shared_ptr<Trellix_PluginMenuPresetHandler*> alive;

    JUCE_DECLARE_NON_COPYABLE (Trellix_PluginMenuPresetHandler)
};
