/*
 * Draws toggle buttons as a rounded body. While toggled on, an inset field in the on colour and a
 * frame in the on text colour at 70% alpha are added; while off, both are drawn in the body
 * colour, so they blend in. Text is "Robot Bold" at 61% of the height and may squeeze to half its
 * width.
 */
#include "lookandfeel/Trellix_CLAF_FlatButton2.h"

void Trellix_CLAF_FlatButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace juce;
    const auto bounds = button.getLocalBounds();
    const bool on = button.getToggleState();
    const Colour body = button.findColour (TextButton::buttonColourId);

    g.setColour (body);
    g.fillRoundedRectangle (bounds.toFloat(), 0.4f);

    // The inset is 10% of the width, but anything below 3 becomes 2: 25 px gives 2, while 40 px
    // gives 4.
    int inset = (int)(0.1f * (float)bounds.getWidth());
    if (inset < 3)
        inset = 2;
    g.setColour (on ? button.findColour (TextButton::buttonOnColourId) : body);
    g.fillRoundedRectangle (bounds.reduced (inset).toFloat(), 0.9f);

    g.setColour (on ? button.findColour (TextButton::textColourOnId).withAlpha (0.7f) : body);
    g.drawRect (bounds.toFloat(), 1.0f);
}

void Trellix_CLAF_FlatButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Bold", 0.61f * (float)button.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? TextButton::textColourOnId : TextButton::textColourOffId));
    drawStandardButtonText (g, button, 0.5f);
}
