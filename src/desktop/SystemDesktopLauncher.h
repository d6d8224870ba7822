#pragma once

#include "desktop/DesktopLauncher.h"

#include <memory>
#include <vector>

// The real launcher: asynchronous popup menus, file dialogs, message boxes and questions;
// folders and web links go to the desktop's opener without a shell. What it shows belongs
// to the editor that owns it: when it is destroyed (the editor closes), its open menus,
// dialog, message boxes and questions close too, before the look-and-feels they draw with.
class SystemDesktopLauncher final : public DesktopLauncher
{
public:
    // nativeFileDialogs: the desktop's own dialogs where there are any; false for the
    // framework's dialog everywhere (tests drive that one with key presses).
    explicit SystemDesktopLauncher (bool nativeFileDialogs = true);
    ~SystemDesktopLauncher() override;

    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override;
    void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen) override;
    void openFolder (const juce::File& folder) override;
    void openLink (juce::HyperlinkButton& link) override;
    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      juce::Component* associatedComponent) override;
    void askQuestion (const Question& question, juce::Component* associatedComponent, std::function<void (bool)> onAnswer) override;

private:
    void showBox (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult);

    const bool nativeFileDialogs;
    // An asynchronous dialog lives until its answer has come back.
    std::unique_ptr<juce::FileChooser> chooser;
    // Menus shown and not answered yet; shared with their answers, which may come later.
    std::shared_ptr<int> openMenus = std::make_shared<int> (0);
    std::vector<juce::Component::SafePointer<juce::AlertWindow>> boxes;
};
