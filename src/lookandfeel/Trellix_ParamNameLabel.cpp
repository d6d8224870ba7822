/*
 * Draws only the text: centred on one line, 60 % of the label height, fixed dark grey, squeezed
 * horizontally to half at most.
 */
#include "lookandfeel/Trellix_ParamNameLabel.h"

void Trellix_ParamNameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Medium", 0.6f * (float)label.getHeight()));
    g.setColour (Colour (0xff303030));
    g.drawFittedText (label.getText(), label.getLocalBounds(), Justification::centred, 1, 0.5f);
}
