#pragma once

#include "editor/MidiExportMenu.h"
#include "presets/Trellix_PluginMenuPresetHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TrellixAudioProcessor;

// The plug-in menu: the preset commands (from the preset handler this extends), "Export
// MIDI..." (MidiExportMenu), the links and the window's settings, in one list. The editor
// derives from it. Message thread only.
class PluginMenu : public Trellix_PluginMenuPresetHandler
{
public:
    // The IDs of the entries the menu has of its own (the preset commands' are the preset
    // handler's, the export items' MidiExportMenu's).
    enum MenuItemId : int
    {
        reservedId1 = 100000004,
        reservedId2 = 100000005,
        visitSiteId = 100000008,
        manualPageId = 100000009,
        bugReportId = 100000010,
        aboutId = 100000013,
        resetWindowSizeId = 100000014
    };

    // editor: the window that "Reset Window Size" resizes and message boxes belong to.
    // launcher: nullptr for the real one.
    PluginMenu (TrellixAudioProcessor& processor, juce::Component& editor, std::unique_ptr<DesktopLauncher> launcher = nullptr);
    ~PluginMenu() override;

    juce::PopupMenu buildPluginMenu();
    // Shows the plug-in menu under the button; a chosen item goes to handleMenuResult.
    void showPluginMenu (int editorWidth, int editorHeight, juce::Component* button);
    // Runs a plug-in menu command, or loads preset item id.
    void handleMenuResult (int id);

    // The editor back to its default size at the same position.
    void resetWindowSize();
    // Product, version and the licences of the embedded fonts.
    void showAboutBox();
    static juce::String aboutText (const juce::String& version);

    juce::HyperlinkButton siteLink, manualLink, contactLink;

private:
    TrellixAudioProcessor& processor;
    // "Export MIDI...": its items and dialog (the file writing lives in src/export).
    MidiExportMenu midiExport;
    // The menu's answer holds a weak pointer to this.
    std::shared_ptr<PluginMenu*> alive;

    JUCE_DECLARE_NON_COPYABLE (PluginMenu)
};
