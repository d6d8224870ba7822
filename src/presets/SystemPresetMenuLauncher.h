#pragma once

#include "presets/PresetMenuLauncher.h"

#include <memory>

// The real launcher: asynchronous popup menus and native file dialogs, the file browser,
// the default web browser and asynchronous message boxes.
class SystemPresetMenuLauncher final : public PresetMenuLauncher
{
public:
    SystemPresetMenuLauncher();
    ~SystemPresetMenuLauncher() override;

    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override;
    void chooseFile (const ChooserRequest& request, std::function<void (const juce::File&)> onChosen) override;
    void openFolder (const juce::File& folder) override;
    void openLink (juce::HyperlinkButton& link) override;
    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      juce::Component* associatedComponent) override;

private:
    // An asynchronous dialog lives until its answer has come back.
    std::unique_ptr<juce::FileChooser> chooser;
};
