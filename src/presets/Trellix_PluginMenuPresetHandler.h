#pragma once

#include "export/MidiExportMenu.h"
#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"
#include "presets/PresetFile.h"
#include "desktop/DesktopLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TrellixAudioProcessor;

namespace trellix::presetMessages
{
struct Message;
}

// The preset list and its menu, the preset arrows, the plug-in menu and the editor's
// preset and menu operations. The editor derives from it; nothing here needs a window:
// menus are built as juce::PopupMenu values, results arrive as item IDs, and the steps that
// follow a file dialog take the chosen file. Menus, dialogs, links and message boxes go
// through the launcher. Message thread only.
class Trellix_PluginMenuPresetHandler
{
public:
    // Plug-in menu item IDs. Preset items are numbered from 1.
    enum MenuItemId : int
    {
        saveId = 100000001,
        saveAsId = 100000002,
        initializeId = 100000003,
        reservedId1 = 100000004,
        reservedId2 = 100000005,
        setPresetFolderId = 100000006,
        openPresetFolderId = 100000007,
        visitSiteId = 100000008,
        manualPageId = 100000009,
        bugReportId = 100000010,
        aboutId = 100000013,
        resetWindowSizeId = 100000014
    };

    static constexpr const char* presetExtension = trellix::presetFileExtension;
    // Folder links deeper than this are not followed (and a link that leads back into the
    // tree never is).
    static constexpr int maximumFolderDepth = 16;

    // editor: the window that "Reset Window Size" resizes and message boxes belong to.
    // launcher: nullptr for the real one.
    Trellix_PluginMenuPresetHandler (TrellixAudioProcessor& processor, juce::Component& editor,
                                     std::unique_ptr<DesktopLauncher> launcher = nullptr);
    virtual ~Trellix_PluginMenuPresetHandler();

    // ---- preset list
    // Clears presetPaths and lists the folder's presets as a menu with the menu look.
    juce::PopupMenu buildPresetMenu (const juce::String& folder);
    // Adds one submenu per subfolder (sorted by name), its presets first, then its own subfolders.
    void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder);
    // Shows the preset menu under the button; a chosen item goes to handleMenuResult.
    void showPresetMenu (int editorWidth, int editorHeight, juce::Component* button, const juce::String& folder);
    // Next or previous preset in menu order, wrapping; its item ID, or 0 when there is none.
    // With no current preset, "next" gives the first and "previous" the last.
    int stepPreset (bool forward, const juce::String& currentPath, const juce::String& folder);
    // What an arrow does: stepPreset from the current preset in the preset folder, then load.
    void presetArrowClicked (bool forward);
    // Path of item id when it still names an existing file, else empty.
    juce::String presetFileForId (int id) const;

    // ---- plug-in menu
    juce::PopupMenu buildPluginMenu();
    // Shows the plug-in menu under the button; a chosen item goes to handleMenuResult.
    void showPluginMenu (int editorWidth, int editorHeight, juce::Component* button);
    // Runs a plug-in menu command, or loads preset item id.
    void handleMenuResult (int id);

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
    // The editor back to its default size at the same position.
    void resetWindowSize();
    // Product, version and the licences of the embedded fonts.
    void showAboutBox();
    static juce::String aboutText (const juce::String& version);
    // Called when the editor opens: fills a preset folder that does not exist yet with the
    // factory presets, once per user.
    void installFactoryPresetsOnFirstOpen();

    // Full paths of the last listing, in menu order; item ID = index + 1.
    juce::StringArray presetPaths;
    // Position reached by the last step; -1 before the first.
    int presetListPosition = -1;

    juce::HyperlinkButton siteLink, manualLink, contactLink;
    Trellix_CLAF_FlatComboBox menuLookAndFeel;

protected:
    DesktopLauncher& getLauncher() noexcept { return *launcher; }

private:
    void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, int depth, juce::StringArray& visitedFolders);
    juce::Result writeStateTo (const juce::File& file);
    bool saveAs (const juce::File& chosen, const juce::File& confirmedByDialog);
    bool saveAndReport (const juce::File& file);
    void tell (const trellix::presetMessages::Message& message);
    template <typename Answer> auto whileAlive (Answer answer);

    TrellixAudioProcessor& processor;
    juce::Component& editor;
    std::unique_ptr<DesktopLauncher> launcher;
    // Answers of menus and dialogs hold a weak pointer to this.
    std::shared_ptr<Trellix_PluginMenuPresetHandler*> alive;
    // "Export MIDI...": its items, dialog and file writing live in src/export.
    MidiExportMenu midiExport;

    JUCE_DECLARE_NON_COPYABLE (Trellix_PluginMenuPresetHandler)
};
