/*
 * Paints the tie and mute toggle buttons. The fill is chosen by toggle state, and a hover frame is
 * drawn in the opposite tone. The text uses the look-and-feel's on or off text colour at 83 % of
 * the button height.
 */
#include "lookandfeel/Trellix_CLAF_TieMuteButton.h"

void Trellix_CLAF_TieMuteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isMouseOverButton,
                                                       bool)
{
    using namespace juce;
    const bool on = button.getToggleState();
    g.fillAll (on ? Colour (0xddffffff) : Colour (0xff303030).brighter (0.05f));

    if (isMouseOverButton)
    {
        g.setColour ((on ? Colours::black : Colours::white).withAlpha (0.8f));
        // The frame thickness truncates 3 % of the width: a 100-pixel-wide button gets 3 pixels,
        // and a 50-pixel one gets int(1.5) = 1.
        g.drawRect (button.getLocalBounds(), (int)(0.03f * (float)button.getWidth()));
    }
}

void Trellix_CLAF_TieMuteButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Medium", 0.83f * (float)button.getHeight()));
    g.setColour (findColour (button.getToggleState() ? TextButton::textColourOnId : TextButton::textColourOffId));
    drawStandardButtonText (g, button, 0.0f);
}
