/*
 * Draws the label's text centred on one line inside its border, in its text colour at 80% of its
 * height. The text may be squeezed down to half its width.
 */
#include "lookandfeel/QvCLAF_PresetNameLabel.h"

void QvCLAF_PresetNameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Bold", 0.8f * (float)label.getHeight()));
    g.setColour (label.findColour (Label::textColourId));
    g.drawFittedText (label.getText(), label.getBorderSize().subtractedFrom (label.getLocalBounds()), Justification::centred, 1, 0.5f);
}
