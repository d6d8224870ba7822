#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The editor's tooltip window, there only while the pointer is over the editor. The
// framework's tooltip window looks where the pointer is ten times a second, and has the
// desktop do the same, for as long as it exists: an editor left open while the user works
// elsewhere need not wake up for that.
class HoverTooltipWindow : private juce::MouseListener, private juce::AsyncUpdater
{
public:
    // setUp: gives each new tooltip window its look-and-feel and colours.
    HoverTooltipWindow (juce::Component& owner, std::function<void (juce::TooltipWindow&)> setUp);
    ~HoverTooltipWindow() override;

    // The tooltip window, or nullptr while the pointer is elsewhere.
    juce::TooltipWindow* get() const noexcept { return window.get(); }

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void handleAsyncUpdate() override;

    juce::Component& owner;
    std::function<void (juce::TooltipWindow&)> setUp;
    std::unique_ptr<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverTooltipWindow)
};
