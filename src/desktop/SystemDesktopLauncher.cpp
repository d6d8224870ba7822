#include "desktop/SystemDesktopLauncher.h"

#include "desktop/DesktopOpener.h"

#include <algorithm>

SystemDesktopLauncher::SystemDesktopLauncher (bool useNativeFileDialogs) : nativeFileDialogs (useNativeFileDialogs) {}

SystemDesktopLauncher::~SystemDesktopLauncher()
{
    // Some wrappers (LV2, Standalone) close the editor without dismissing its menus; a menu
    // left open would draw with a look-and-feel that is about to go. The framework can only
    // dismiss every open menu, as its VST and VST3 wrappers do when an editor closes.
    if (*openMenus > 0)
        juce::PopupMenu::dismissAllActiveMenus();

    // Their answers find the handler gone and do nothing; the boxes delete themselves.
    for (auto& box : boxes)
        if (box != nullptr)
        {
            box->setVisible (false);
            box->exitModalState (0);
        }
}

void SystemDesktopLauncher::showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                         std::function<void (int)> onResult)
{
    ++*openMenus;
    auto shown = menu;
    shown.showMenuAsync (options,
                         [onResult = std::move (onResult), openMenus = openMenus] (int id)
                         {
                             --*openMenus;
                             onResult (juce::jmax (0, id));
                         });
}

void SystemDesktopLauncher::chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen)
{
    // A dialog still open is closed by replacing it.
    chooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.pattern, nativeFileDialogs);
    chooser->launchAsync (request.flags,
                          [onChosen = std::move (onChosen)] (const juce::FileChooser& finished) { onChosen (finished.getResult()); });
}

void SystemDesktopLauncher::openFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        trellix::openWithDesktopOpener (folder.getFullPathName());
}

void SystemDesktopLauncher::openLink (juce::HyperlinkButton& link)
{
    if (const auto url = link.getURL(); url.isWellFormed())
        trellix::openWithDesktopOpener (url.toString (true));
}

void SystemDesktopLauncher::showBox (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult)
{
    boxes.erase (std::remove_if (boxes.begin(), boxes.end(), [] (const auto& b) { return b.getComponent() == nullptr; }), boxes.end());
    boxes.emplace_back (box.get());
    box->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
    box.release(); // deleted by the framework once answered
}

void SystemDesktopLauncher::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                            juce::Component* associatedComponent)
{
    auto box = std::make_unique<juce::AlertWindow> (title, message, icon, associatedComponent);
    box->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    showBox (std::move (box), [] (int) {});
}

void SystemDesktopLauncher::askQuestion (const Question& question, juce::Component* associatedComponent,
                                            std::function<void (bool)> onAnswer)
{
    const juce::KeyPress returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey);
    auto box = std::make_unique<juce::AlertWindow> (question.title, question.message, question.icon, associatedComponent);

    // The first button takes the keyboard focus, and a focused button takes Return too: for a
    // question whose answer replaces something, "Cancel" comes first.
    if (question.returnConfirms)
    {
        box->addButton (question.confirmText, 1, returnKey);
        box->addButton (question.cancelText, 0, escapeKey);
    }
    else
    {
        box->addButton (question.cancelText, 0, escapeKey, returnKey);
        box->addButton (question.confirmText, 1);
    }

    showBox (std::move (box), [onAnswer = std::move (onAnswer)] (int result) { onAnswer (result == 1); });
}
