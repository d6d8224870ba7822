#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The tab bar of the tabbed settings area (tabs at the bottom): slanted, rounded tabs with a
// dark shadow, the front tab in its own background colour and the others dark grey, bold
// text ("SEQ Settings" smaller than the rest), and the older soft shadow line along the
// content edge.
class Trellix_CLAF_TabPanel : public Trellix_CLAF_Common
{
public:
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void createTabButtonShape (juce::TabBarButton&, juce::Path&, bool isMouseOver, bool isMouseDown) override;
    void fillTabButtonShape (juce::TabBarButton&, juce::Graphics&, const juce::Path&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&) override {}
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    // The height of a tab's text for a tab of this depth.
    static float tabFontHeight (const juce::String& trimmedTabText, float depth);
};
