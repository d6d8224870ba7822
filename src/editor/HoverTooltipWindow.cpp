#include "editor/HoverTooltipWindow.h"

HoverTooltipWindow::HoverTooltipWindow (juce::Component& c, std::function<void (juce::TooltipWindow&)> setUpWindow)
    : owner (c), setUp (std::move (setUpWindow))
{
    owner.addMouseListener (this, true);
}

HoverTooltipWindow::~HoverTooltipWindow()
{
    cancelPendingUpdate();
    owner.removeMouseListener (this);
    window.reset();
}

// The pointer moves between the owner's children with an exit and an enter each time; the
// window is made or dropped afterwards, once, and not inside the framework's mouse dispatch.
void HoverTooltipWindow::mouseEnter (const juce::MouseEvent&)
{
    triggerAsyncUpdate();
}

void HoverTooltipWindow::mouseExit (const juce::MouseEvent&)
{
    triggerAsyncUpdate();
}

void HoverTooltipWindow::handleAsyncUpdate()
{
    const bool over = owner.isMouseOver (true);
    if (over && window == nullptr)
    {
        window = std::make_unique<juce::TooltipWindow>();
        if (setUp)
            setUp (*window);
    }
    else if (!over && window != nullptr)
    {
        window.reset();
    }
}
