/*
 * Paints a number-box label. It fills the background first. Unless the label is being edited, it
 * then draws the text at the given fraction of the label height, halved in alpha when disabled,
 * and chooses an outline colour to match. Last it draws the outline rectangle.
 */
#include "lookandfeel/Trellix_NumbBoxLabelDrawing.h"

#include "lookandfeel/Trellix_CLAF_Common.h"

void Trellix_NumbBoxLabelDrawing::draw (juce::Graphics& g, juce::Label& label, float fontHeightFactor)
{
    using namespace juce;
    g.fillAll (label.findColour (Label::backgroundColourId));

    if (!label.isBeingEdited())
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const Font font = Trellix_CLAF_Common::makeFont ("Robot Medium", fontHeightFactor * (float)label.getHeight());
        g.setColour (label.findColour (Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);

        const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // The line count is the number of font-height lines that fit the text area, at least one:
        // a 30-pixel area with a 14-pixel font allows 2.
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          jmax (1, (int)((float)textArea.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());

        g.setColour (label.findColour (Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (Label::outlineColourId));
    }

    // The outline is 4 pixels thick while the pointer is over the label and 1 pixel otherwise.
    g.drawRect (label.getLocalBounds().toFloat(), label.isMouseOver (false) ? 4.0f : 1.0f);
}
