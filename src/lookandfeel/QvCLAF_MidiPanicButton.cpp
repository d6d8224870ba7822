/*
 * Draws the panic button as a dark rounded rectangle over the whole area, with a face in the
 * button colour covering all but a bottom strip. The text is centred in that face. Both methods
 * use lowerEdgeHeight, so the text and the face share one area.
 */
#include "lookandfeel/QvCLAF_MidiPanicButton.h"

namespace
{
// The strip at the bottom that reads as the button's lower edge.
int lowerEdgeHeight (const juce::Component& c)
{
    const int b = (int)(0.03f * (float)c.getHeight());
    // 3% of the height, but never below 2: a 60-pixel button gives 1 and so gets 2, while a
    // 100-pixel button gives 3.
    return b < 3 ? 2 : b;
}
} // namespace

void QvCLAF_MidiPanicButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool isButtonDown)
{
    using namespace juce;
    auto bounds = button.getLocalBounds();
    g.setColour (Colour (0xff303030).darker (0.1f));
    g.fillRoundedRectangle (bounds.toFloat(), 1.0f);

    bounds.removeFromBottom (lowerEdgeHeight (button));
    g.setColour (button.findColour (isButtonDown ? TextButton::buttonOnColourId : TextButton::buttonColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 1.0f);
}

void QvCLAF_MidiPanicButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    auto area = button.getLocalBounds();
    area.removeFromBottom (lowerEdgeHeight (button));
    g.setFont (makeFont ("Robot Bold", 0.7f * (float)button.getHeight()));
    // The colour comes from this look-and-feel and follows the live mouse state, not the
    // isButtonDown argument.
    g.setColour (findColour (button.isMouseButtonDown() ? TextButton::textColourOnId : TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), area, Justification::centred, 1, 0.5f);
}
