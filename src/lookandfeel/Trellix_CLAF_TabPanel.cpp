/*
 * Draws each tab by taking the V2 outline and moving it to the active area, then shadowing,
 * filling, stroking and labelling it. Front tabs use their own tab colour and a thicker outline;
 * back tabs use a fixed grey. The label uses the front or tab text colour when the button or this
 * look-and-feel specifies one, and otherwise contrasts with the tab colour.
 */
#include "lookandfeel/Trellix_CLAF_TabPanel.h"

void Trellix_CLAF_TabPanel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    using namespace juce;
    Path tabShape;
    createTabButtonShape (button, tabShape, isMouseOver, isMouseDown);

    const auto activeArea = button.getActiveArea();
    // The shape is moved to the active area before the shadow, fill and stroke, so all three line
    // up.
    tabShape.applyTransform (AffineTransform::translation ((float)activeArea.getX(), (float)activeArea.getY()));

    // The shadow is drawn first so the fill covers the part under the tab.
    DropShadow (Colours::black.withAlpha (0.9f), 2, {0, 1}).drawForPath (g, tabShape);

    fillTabButtonShape (button, g, tabShape, isMouseOver, isMouseDown);
    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void Trellix_CLAF_TabPanel::createTabButtonShape (juce::TabBarButton& button, juce::Path& p, bool isMouseOver, bool isMouseDown)
{
    // The slanted outline with an overhang of 4 and corners rounded by 3; with this
    // look-and-feel's tab overlap of -1 the sides lean slightly outwards.
    LookAndFeel_V2::createTabButtonShape (button, p, isMouseOver, isMouseDown);
}

void Trellix_CLAF_TabPanel::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool, bool)
{
    using namespace juce;
    const bool isFrontTab = button.isFrontTab();
    g.setColour (isFrontTab ? button.getTabBackgroundColour() : Colour (0xff656565));
    g.fillPath (path);

    // The false argument stops the colour being inherited from parent components. A disabled tab
    // halves the outline's alpha.
    g.setColour (button.findColour (isFrontTab ? TabbedButtonBar::frontOutlineColourId : TabbedButtonBar::tabOutlineColourId, false)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.strokePath (path, PathStrokeType (isFrontTab ? 1.0f : 0.5f));
}

float Trellix_CLAF_TabPanel::tabFontHeight (const juce::String& trimmedTabText, float depth)
{
    // The longer "SEQ Settings" text gets a smaller size; at a depth of 20 it is 7 pixels, against
    // 10.4 for the others.
    return (trimmedTabText == "SEQ Settings" ? 0.35f : 0.52f) * depth;
}

void Trellix_CLAF_TabPanel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    using namespace juce;
    const auto area = button.getTextArea().toFloat();
    float length = area.getWidth();
    float depth = area.getHeight();

    // On vertical bars the text runs along the height, so length and depth swap.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    const auto text = button.getButtonText().trim();
    Font font = makeFont ("Robot Bold", tabFontHeight (text, depth));
    font.setUnderline (button.hasKeyboardFocus (false));

    AffineTransform t;
    // Side tabs turn a quarter turn so the text reads along the tab, and the translation moves the
    // rotated text box onto the tab area.
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case TabbedButtonBar::TabsAtLeft:
            t = t.rotated (MathConstants<float>::pi * -0.5f).translated (area.getX(), area.getBottom());
            break;
        case TabbedButtonBar::TabsAtRight:
            t = t.rotated (MathConstants<float>::pi * 0.5f).translated (area.getRight(), area.getY());
            break;
        case TabbedButtonBar::TabsAtTop:
        case TabbedButtonBar::TabsAtBottom:
            t = t.translated (area.getX(), area.getY());
            break;
    }

    Colour colour;
    if (button.isFrontTab() &&
        (button.isColourSpecified (TabbedButtonBar::frontTextColourId) || isColourSpecified (TabbedButtonBar::frontTextColourId)))
        colour = findColour (TabbedButtonBar::frontTextColourId);
    else if (button.isColourSpecified (TabbedButtonBar::tabTextColourId) || isColourSpecified (TabbedButtonBar::tabTextColourId))
        colour = findColour (TabbedButtonBar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting (1.0f);

    // Enabled tabs are dimmed to 0.8 until hovered or pressed; disabled tabs drop to 0.3.
    const float alpha = button.isEnabled() ? ((isMouseOver || isMouseDown) ? 1.0f : 0.8f) : 0.3f;

    g.setColour (colour.withMultipliedAlpha (alpha));
    g.setFont (font);
    g.addTransform (t);
    // Drawing at the origin works because t has already moved the box. The text may use one line
    // per 12 pixels of depth, with at least one line.
    g.drawFittedText (text, 0, 0, (int)length, (int)depth, Justification::centred, jmax (1, ((int)depth) / 12), 0.5f);
}

void Trellix_CLAF_TabPanel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    // The deeper shadow of LookAndFeel_V2 rather than V3's faint one.
    LookAndFeel_V2::drawTabAreaBehindFrontButton (bar, g, w, h);
}
