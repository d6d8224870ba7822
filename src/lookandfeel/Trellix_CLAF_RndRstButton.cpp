/*
 * Paints the per-step randomize/reset buttons from the button colours and text colours, switching
 * to the on colours while the button is held down.
 */
#include "lookandfeel/Trellix_CLAF_RndRstButton.h"

void Trellix_CLAF_RndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isMouseOverButton,
                                                      bool)
{
    using namespace juce;
    Colour fill;

    if (button.getState() == Button::buttonDown)
    {
        fill = button.findColour (TextButton::buttonOnColourId);
    }
    else
    {
        // With k at 0 the colour is unchanged. Under the mouse it moves 15% toward a contrasting
        // shade and is then brightened by 15%.
        const float k = isMouseOverButton ? 0.15f : 0.0f;
        fill = button.findColour (TextButton::buttonColourId).contrasting (k).brighter (k);
    }

    g.setColour (fill);
    g.fillRect (0, 0, button.getWidth(), button.getHeight());
}

void Trellix_CLAF_RndRstButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Bold", 0.85f * (float)button.getHeight()));
    // The text colour is looked up on this look-and-feel, not on the button, so colours set on the
    // button are not used here.
    g.setColour (findColour (button.getState() == Button::buttonDown ? TextButton::textColourOnId : TextButton::textColourOffId));
    drawStandardButtonText (g, button, 0.3f);
}
