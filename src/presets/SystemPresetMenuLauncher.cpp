/*
 * Carries out the launcher's requests with the toolkit's asynchronous popup menus, file choosers
 * and message boxes, and with the system's handler for opening a folder.
 */
#include "presets/SystemPresetMenuLauncher.h"

SystemPresetMenuLauncher::SystemPresetMenuLauncher() = default;
SystemPresetMenuLauncher::~SystemPresetMenuLauncher() = default;

void SystemPresetMenuLauncher::showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                         std::function<void (int)> onResult)
{
    // The menu is shown from a copy. Any negative result is passed on as 0, the same value a
    // dismissed menu gives.
    auto shown = menu;
    shown.showMenuAsync (options, [onResult = std::move (onResult)] (int id) { onResult (juce::jmax (0, id)); });
}

void SystemPresetMenuLauncher::chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen)
{
    // A dialog still open is closed by replacing it.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.pattern);
    chooser->launchAsync (request.flags,
                          [onChosen = std::move (onChosen)] (const juce::FileChooser& finished) { onChosen (finished.getResult()); });
}

void SystemPresetMenuLauncher::openFolder (const juce::File& folder)
{
    // Only an existing folder is handed to the system; anything else is ignored.
    if (folder.isDirectory())
        folder.startAsProcess();
}

void SystemPresetMenuLauncher::openLink (juce::HyperlinkButton& link)
{
    // The button opens its own link when clicked.
    link.triggerClick();
}

void SystemPresetMenuLauncher::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                            juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message, "OK", associatedComponent);
}
