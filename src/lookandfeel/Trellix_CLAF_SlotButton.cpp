/*
 * Draws the slot buttons exactly like menu buttons while untoggled, and lit with the litFill and
 * litText colours while toggled.
 */
#include "lookandfeel/Trellix_CLAF_SlotButton.h"

void Trellix_CLAF_SlotButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                                    bool isMouseOverButton, bool isButtonDown)
{
    // An untoggled button goes through the menu-button drawing unchanged.
    if (!button.getToggleState())
    {
        Trellix_CLAF_MenuButton::drawButtonBackground (g, button, backgroundColour, isMouseOverButton, isButtonDown);
        return;
    }

    const juce::Colour body (litFill);
    g.fillAll (isMouseOverButton ? body.brighter (0.1f) : body);
    g.setColour (juce::Colour (0xff121212));
    g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
}

void Trellix_CLAF_SlotButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (makeFont ("Robot Bold", (float)(int)(0.68f * (float)button.getHeight())));
    // The text colour follows the toggle state only, not hover or press.
    g.setColour (juce::Colour (button.getToggleState() ? litText : 0xffcccccc));
    drawStandardButtonText (g, button, 0.5f);
}
