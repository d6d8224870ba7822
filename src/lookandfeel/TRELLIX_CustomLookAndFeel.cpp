/*
 * Flat buttons fill their whole area with the button colour or the on colour, chosen by toggle
 * state. Their text uses this look-and-feel's on and off text colours, placed by
 * drawStandardButtonText. Alert window fonts are sized from the alert button height.
 */
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"

void TRELLIX_CustomLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    using namespace juce;
    g.setColour (button.findColour (button.getToggleState() ? TextButton::buttonOnColourId : TextButton::buttonColourId));
    g.fillRect (0, 0, button.getWidth(), button.getHeight());
}

void TRELLIX_CustomLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    g.setFont (makeFont ("Robot Medium", 0.75f * (float)button.getHeight()));
    g.setColour (findColour (button.getToggleState() ? TextButton::textColourOnId : TextButton::textColourOffId));
    drawStandardButtonText (g, button, 0.0f);
}

juce::Font TRELLIX_CustomLookAndFeel::getAlertWindowTitleFont()
{
    // For example, with a 28-pixel alert button height, titles are 11.2 px, messages 19.6 px and
    // other alert text 14 px.
    return makeFont ("Robot Medium", 0.4f * (float)getAlertWindowButtonHeight());
}

juce::Font TRELLIX_CustomLookAndFeel::getAlertWindowMessageFont()
{
    return makeFont ("Robot Medium", 0.7f * (float)getAlertWindowButtonHeight());
}

juce::Font TRELLIX_CustomLookAndFeel::getAlertWindowFont()
{
    return makeFont ("Robot Medium", 0.5f * (float)getAlertWindowButtonHeight());
}
