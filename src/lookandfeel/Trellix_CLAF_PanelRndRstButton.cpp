/*
 * Paints the panel randomize/reset buttons as a dark ground with an inset, rounded light field
 * whose shade follows the button state. The bold text turns light while the button is pressed.
 */
#include "lookandfeel/Trellix_CLAF_PanelRndRstButton.h"

void Trellix_CLAF_PanelRndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace juce;
    g.fillAll (Colour (0xff121212));

    int dx = (int)(0.05f * (float)button.getWidth());
    int dy = (int)(0.08f * (float)button.getHeight());
    // Insets under 3 pixels become 2. A 40-pixel-wide button computes 2 and gets 2; a 60-pixel one
    // computes and keeps 3.
    if (dx < 3)
        dx = 2;
    if (dy < 3)
        dy = 2;

    Colour field (0xffd5d5d5);
    // Pressed takes precedence over hover, and both are read from the button itself rather than
    // from the flags passed in.
    if (button.getState() == Button::buttonDown)
        field = Colour (0xff121212);
    else if (button.isMouseOver (false))
        field = field.darker (0.2f);

    g.setColour (field);
    g.fillRoundedRectangle (button.getLocalBounds().reduced (dx, dy).toFloat(), 1.0f);
}

void Trellix_CLAF_PanelRndRstButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Bold", 0.7f * (float)button.getHeight()));
    g.setColour (button.getState() == Button::buttonDown ? Colour (0xffbbbbbb) : Colour (0xff121212));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), Justification::centred, 1, 0.3f);
}
