#pragma once

#include "desktop/DesktopLauncher.h"

// Shows nothing and answers nothing: for benchmarks and fuzz targets that drive the preset
// handler without a user.
class SilentDesktopLauncher final : public DesktopLauncher
{
public:
    void showMenu (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>) override {}
    void chooseFile (const ChooserRequest&, std::function<void (const juce::File&)>) override {}
    void openFolder (const juce::File&) override {}
    void openLink (juce::HyperlinkButton&) override {}
    void showMessage (juce::MessageBoxIconType, const juce::String&, const juce::String&, juce::Component*) override {}
    void askQuestion (const Question&, juce::Component*, std::function<void (bool)>) override {}
};
