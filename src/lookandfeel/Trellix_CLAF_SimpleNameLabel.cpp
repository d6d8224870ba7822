/*
 * Draws a name label as a one-pixel grey frame around the whole label, with the text centred on
 * one line in a bold face at 70% of the label's height.
 */
#include "lookandfeel/Trellix_CLAF_SimpleNameLabel.h"

void Trellix_CLAF_SimpleNameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    const auto bounds = label.getLocalBounds();
    g.setColour (Colour (0xff858585));
    g.drawRect (bounds.toFloat(), 1.0f);

    g.setFont (makeFont ("Robot Bold", 0.7f * (float)label.getHeight()));
    g.setColour (Colour (0xff383838));
    g.drawFittedText (label.getText(), bounds, Justification::centred, 1, 0.3f);
}
