/*
 * Paints menu buttons as a flat dark body with a one-pixel black frame and light text. The
 * one-letter arrow texts use the "Arrows" face and all other texts use a bold face.
 */
#include "lookandfeel/Trellix_CLAF_MenuButton.h"

void Trellix_CLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isMouseOverButton,
                                                    bool)
{
    using namespace juce;
    const Colour body (0xff383838);
    // Hovering lifts the body by 10%; the pressed state changes nothing.
    g.fillAll (isMouseOverButton ? body.brighter (0.1f) : body);
    g.setColour (Colour (0xff121212));
    g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
}

void Trellix_CLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    const auto text = button.getButtonText();
    const float h = (float)button.getHeight();

    if (text == "Q" || text == "R") // the right and left triangles of the arrow face
        g.setFont (makeFont ("Arrows", 0.95f * h));
    else
        g.setFont (makeFont ("Robot Bold", (float)(int)(0.68f * h)));

    g.setColour (Colour (0xffcccccc));
    drawStandardButtonText (g, button, 0.5f);
}
