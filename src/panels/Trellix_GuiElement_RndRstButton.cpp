/*
 * Makes a step's randomise and reset buttons and places them side by side. Their clicks go
 * straight to the listener passed in, which tells them apart by component ID.
 */
#include "panels/Trellix_GuiElement_RndRstButton.h"

Trellix_GuiElement_RndRstButton::Trellix_GuiElement_RndRstButton (int stepNumber, juce::Button::Listener* editor)
{
    using namespace juce;
    const String step (stepNumber);

    auto make = [&] (const String& text, const String& action, const String& title)
    {
        auto b = std::make_unique<TextButton> ("RndRst Button");
        b->setButtonText (text);
        // Step 5's reset, for example, gets "seqmode2_rndrststep_step5_rst".
        b->setComponentID ("seqmode2_rndrststep_step" + step + "_" + action);
        b->setLookAndFeel (&lookAndFeels.rndRstButton);
        b->setColour (TextButton::buttonColourId, Colour (0xff303030));
        b->setTitle (title + " step " + step);
        if (editor != nullptr)
            b->addListener (editor);
        addAndMakeVisible (*b);
        return b;
    };

    randomise = make ("R", "rnd", "Randomise");
    reset = make ("C", "rst", "Reset");

    setOpaque (true);
}

Trellix_GuiElement_RndRstButton::~Trellix_GuiElement_RndRstButton()
{
    reset.reset();
    randomise.reset();
}

void Trellix_GuiElement_RndRstButton::paint (juce::Graphics& g)
{
    g.fillAll (unitBackgroundColour);
}

void Trellix_GuiElement_RndRstButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Each button takes 47% of the width, one flush left and one flush right: w = 100 gives two
    // 47-wide buttons at x 0 and 53.
    const int buttonWidth = juce::roundToInt (0.47 * w);
    randomise->setBounds (0, 0, buttonWidth, h);
    reset->setBounds (w - buttonWidth, 0, buttonWidth, h);
}
