/*
 * Builds one captioned pair of text buttons. "R" gets the ID prefix + "rnd" and "C" gets the
 * prefix + "rst", and both report to the listener when one is given. paint draws the caption in
 * the top quarter, and resized stacks the two buttons below it.
 */
#include "panels/Trellix_RowControlPanel_RndRstButton.h"

Trellix_RowControlPanel_RndRstButton::Trellix_RowControlPanel_RndRstButton (const juce::String& captionText,
                                                                            juce::Button::Listener* listener,
                                                                            const juce::String& componentIdPrefix)
    : caption (captionText)
{
    struct ButtonLabels
    {
        const char* text;
        const char* idSuffix;
    };
    // This order puts R at buttons[0] and C at buttons[1], which the getters and setValueName rely
    // on.
    for (auto labels : {ButtonLabels{"R", "rnd"}, ButtonLabels{"C", "rst"}})
    {
        auto* button = buttons.add (new juce::TextButton (labels.text));
        button->setName ("RndRst Button");
        button->setComponentID (componentIdPrefix + labels.idSuffix);
        button->setLookAndFeel (&lookAndFeels.panelRndRstButton);
        if (listener != nullptr)
            button->addListener (listener);
        addAndMakeVisible (button);
    }
    // Until the owner calls setValueName, the titles use the caption, for example "Randomise N
    // row".
    setValueName (caption);
    setOpaque (true);
}

void Trellix_RowControlPanel_RndRstButton::setValueName (const juce::String& valueName)
{
    buttons[0]->setTitle ("Randomise " + valueName + " row");
    buttons[1]->setTitle ("Reset " + valueName + " row");
}

Trellix_RowControlPanel_RndRstButton::~Trellix_RowControlPanel_RndRstButton()
{
    buttons.clear();
}

void Trellix_RowControlPanel_RndRstButton::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);

    // The caption fills the top quarter with 2 px trimmed at each side, in one line. Its font is
    // 20% of the height, and the text may be squeezed to half its width to fit.
    const auto area = getLocalBounds().withTrimmedLeft (2).withTrimmedRight (2).withHeight (juce::roundToInt (0.25 * getHeight()));
    g.setColour (juce::Colour (0xff383838));
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Bold", 0.2f * (float)getHeight()));
    g.drawFittedText (caption, area, juce::Justification::centredBottom, 1, 0.5f);
}

void Trellix_RowControlPanel_RndRstButton::resized()
{
    const auto inner = getLocalBounds().reduced (1);
    const int h = getHeight();
    // For a height of 100, each button is 28 tall. R sits at y 35 and C at 35 + 28 + 6 = 69,
    // ending at 97, with 1 px side margins from the reduced bounds.
    const int buttonHeight = juce::roundToInt (0.28 * h);
    const int rTop = juce::roundToInt (0.35 * h);
    buttons[0]->setBounds (inner.getX(), rTop, inner.getWidth(), buttonHeight);
    buttons[1]->setBounds (inner.getX(), rTop + buttonHeight + juce::roundToInt (0.06 * h), inner.getWidth(), buttonHeight);
}
