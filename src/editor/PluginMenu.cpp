/*
 * Assembles the plug-in popup menu from the preset handler's items, the MIDI export submenu and
 * its own entries, shows it through the launcher, and routes the chosen ID. handleMenuResult
 * offers the ID to the preset handler first, then to the export menu. Only IDs that neither of
 * them claims reach the switch, whose default loads the ID as a preset. The menu's answer holds a
 * weak pointer through alive, so an answer that arrives after the editor has closed is dropped.
 */
#include "editor/PluginMenu.h"

#include "plugin/TrellixAudioProcessor.h"

namespace
{
// The three link buttons' targets; they are opened through the launcher.
constexpr const char* siteUrl = "https://quorvane.example/";
constexpr const char* manualUrl = "https://quorvane.example/manuals/trellix-free";
constexpr const char* contactUrl = "https://quorvane.example/contact";
} // namespace

// The base is constructed before the members, so getLauncher() already returns the launcher it
// took over when midiExport receives it.
PluginMenu::PluginMenu (TrellixAudioProcessor& processorToUse, juce::Component& editorToUse, std::unique_ptr<DesktopLauncher> launcherToUse)
    : Trellix_PluginMenuPresetHandler (processorToUse, editorToUse, std::move (launcherToUse)),
      siteLink ("Visit Quorvane", juce::URL (siteUrl)), manualLink ("Go to Manual Page", juce::URL (manualUrl)),
      contactLink ("Bug Report", juce::URL (contactUrl)), processor (processorToUse),
      midiExport (processorToUse, editorToUse, getLauncher()), alive (std::make_shared<PluginMenu*> (this))
{
}

PluginMenu::~PluginMenu() = default;

juce::PopupMenu PluginMenu::buildPluginMenu()
{
    juce::PopupMenu menu;
    // The look-and-feel is set on the menu itself, so it does not depend on the desktop default.
    menu.setLookAndFeel (&menuLookAndFeel);

    addSaveItems (menu);
    MidiExportMenu::addTo (menu);
    menu.addSeparator();
    addInitializeItem (menu);
    menu.addSeparator();
    addFolderItems (menu);
    menu.addSeparator();
    menu.addItem (resetWindowSizeId, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (visitSiteId, "Visit Quorvane");
    menu.addItem (manualPageId, "Go to Manual Page");
    menu.addItem (bugReportId, "Bug Report");
    menu.addSeparator();
    menu.addItem (aboutId, "About Trellix_free " + processor.version);

    return menu;
}

void PluginMenu::showPluginMenu (int editorWidth, int editorHeight, juce::Component* button)
{
    // Width and item height scale with the editor: a 1000 by 600 editor gives a 230 px minimum
    // width and 42 px items. The deletion check dismisses the menu if the editor is deleted while
    // it is open.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (button)
                             .withMinimumWidth ((int)(editorWidth * 0.23))
                             .withStandardItemHeight ((int)(editorHeight * 0.07))
                             .withMaximumNumColumns (16)
                             .withDeletionCheck (getEditor());

    // The answer may come after the editor (and this menu) has gone: it then does nothing.
    getLauncher().showMenu (buildPluginMenu(), options,
                            [weak = std::weak_ptr<PluginMenu*> (alive)] (int id)
                            {
                                // IDs below 1 mean the menu was dismissed.
                                if (const auto owner = weak.lock(); owner != nullptr && id >= 1)
                                    (*owner)->handleMenuResult (id);
                            });
}

void PluginMenu::handleMenuResult (int id)
{
    // Export IDs must be tested before the switch, or its default would try to load them as
    // presets.
    if (handlePresetCommand (id) || midiExport.handleMenuResult (id))
        return;

    switch (id)
    {
        // These two IDs are claimed here so they never fall through to loading a preset; they do
        // nothing.
        case reservedId1:
        case reservedId2:
            break;
        case resetWindowSizeId:
            resetWindowSize();
            break;
        case visitSiteId:
            getLauncher().openLink (siteLink);
            break;
        case manualPageId:
            getLauncher().openLink (manualLink);
            break;
        case bugReportId:
            getLauncher().openLink (contactLink);
            break;
        case aboutId:
            showAboutBox();
            break;
        default:
            loadPresetById (id);
            break;
    }
}

void PluginMenu::resetWindowSize()
{
    auto& editor = getEditor();
    // Only the size changes; x and y are kept.
    editor.setBounds (editor.getX(), editor.getY(), processor.defaultWindowWidth, processor.defaultWindowHeight);
}

juce::String PluginMenu::aboutText (const juce::String& version)
{
    return "Trellix_free " + version +
           "\nA MIDI step sequencer by Quorvane.\n\n"
           "Embedded fonts:\n"
           "Roboto - Apache License 2.0\n"
           "DSEG7 Classic, DSEG14 Classic - SIL Open Font License 1.1\n"
           "League Spartan - SIL Open Font License 1.1\n"
           "Arrow symbols - made for Trellix_free";
}

void PluginMenu::showAboutBox()
{
    getLauncher().showMessage (juce::MessageBoxIconType::InfoIcon, "About Trellix_free", aboutText (processor.version), &getEditor());
}
