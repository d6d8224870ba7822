/*
 * Draws the fixed maker name in bold italic, centred and ignoring the label's own text and colour.
 * It fills the label's area less a 2-pixel bottom strip and a 5% side margin.
 */
#include "lookandfeel/QvCLAF_CompanyLabel.h"

void QvCLAF_CompanyLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    auto area = label.getLocalBounds();
    area.removeFromBottom (2);
    area = area.reduced ((int)(0.05f * (float)label.getWidth()), 0);

    g.setFont (makeFont ("Robot Bold Italic", 0.8f * (float)label.getHeight()));
    g.setColour (Colour (0xffcccccc).brighter (0.1f));
    g.drawFittedText ("Quorvane", area, Justification::centred, 1, 0.5f);
}
