/*
 * Paints a step light as a dark rounded frame with a smaller copy of the same shape inside,
 * coloured by toggle state. The text pass draws nothing.
 */
#include "lookandfeel/Trellix_StepLed.h"

void Trellix_StepLed::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace juce;
    const auto bounds = button.getLocalBounds().toFloat();
    Path frame;
    frame.addRoundedRectangle (0.0f, 0.0f, bounds.getWidth(), bounds.getHeight(), 4.0f);
    g.setColour (Colour (0xff121212));
    g.fillPath (frame);

    // The light: the same shape, 86 % as wide and 70 % as high, about the centre.
    const float cx = bounds.getCentreX();
    const float cy = bounds.getCentreY();
    Path light (frame);
    // Scaling about the centre: x' = 0.86 x + 0.14 cx leaves cx fixed, since 0.86 cx + 0.14 cx =
    // cx. The y factors 0.7 and 0.3 work the same way.
    light.applyTransform (AffineTransform (0.86f, 0.0f, 0.14f * cx, 0.0f, 0.7f, 0.3f * cy));
    g.setColour (button.findColour (button.getToggleState() ? TextButton::buttonOnColourId : TextButton::buttonColourId).withAlpha (0.99f));
    g.fillPath (light);
}

void Trellix_StepLed::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
