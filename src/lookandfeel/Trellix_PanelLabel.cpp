/*
 * Draws a panel caption: bold text fitted to one line in the area above a 3 % bottom strip. Under
 * it runs a one-pixel translucent line two pixels above the bottom edge, inset 3 % of the width at
 * each side.
 */
#include "lookandfeel/Trellix_PanelLabel.h"

void Trellix_PanelLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    const int w = label.getWidth();
    const int h = label.getHeight();
    auto area = label.getLocalBounds();
    area.removeFromBottom ((int)(0.03f * (float)h));

    const auto lineSpan = area.reduced ((int)(0.03f * (float)w), 0);
    g.setColour (Colours::black.withAlpha (0.35f));
    g.fillRect (lineSpan.getX(), h - 2, lineSpan.getWidth(), 1);

    g.setFont (makeFont ("Robot Bold", 0.8f * (float)h));
    g.setColour (Colour (0xff2a2a2a).withAlpha (0.8f));
    g.drawFittedText (label.getText(), area, label.getJustificationType(), 1, 0.5f);
}
