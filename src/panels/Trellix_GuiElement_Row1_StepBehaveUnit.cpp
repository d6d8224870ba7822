/*
 * Creates one step column's lower controls and stacks them down the unit in shares of its height.
 * Tie and Mute are toggle buttons bound by button attachments to the step's "tie" and "mute"
 * parameters. The R/C clicks go to the editor. The destructor frees each attachment before the
 * button it binds.
 */
#include "panels/Trellix_GuiElement_Row1_StepBehaveUnit.h"

#include "engine/ParameterIds.h"

Trellix_GuiElement_Row1_StepBehaveUnit::Trellix_GuiElement_Row1_StepBehaveUnit (int stepNumber,
                                                                                juce::AudioProcessorValueTreeState& parameters,
                                                                                juce::Button::Listener* editor)
{
    using namespace juce;
    const String step (stepNumber);

    addAndMakeVisible (octaveSelector.add (new Trellix_GuiElement_MultiButton (stepNumber, parameters)));

    // numbBoxes keeps this order, and getNumbBox indexes it by kind, so the three kinds must have
    // the values 0, 1 and 2 in this order.
    for (int kind : {GuiElement_NumbBox::velocity, GuiElement_NumbBox::gate, GuiElement_NumbBox::probability})
        addAndMakeVisible (numbBoxes.add (new GuiElement_NumbBox (kind, stepNumber, parameters)));

    // The colours go on the shared tieMuteButton look-and-feel and not on the buttons, so any
    // panel sharing the set sees them.
    lookAndFeels.tieMuteButton.setColour (TextButton::buttonColourId, Colour (0xffffffff));
    lookAndFeels.tieMuteButton.setColour (TextButton::buttonOnColourId, Colour (0xddffffff));
    lookAndFeels.tieMuteButton.setColour (TextButton::textColourOffId, Colour (0xffcccccc));
    lookAndFeels.tieMuteButton.setColour (TextButton::textColourOnId, Colour (0xff121212));

    const char* const texts[] = {"Tie", "Mute"};
    const char* const words[] = {"tie", "mute"};
    for (int i = 0; i < 2; ++i)
    {
        auto* b = toggles.add (new TextButton ("Flat Button"));
        b->setButtonText (texts[i]);
        b->setClickingTogglesState (true);
        b->setLookAndFeel (&lookAndFeels.tieMuteButton);
        b->setTitle ("Step " + step + " " + words[i]);
        addAndMakeVisible (b);
        // The parameter ID is the prefix, the step number and the word, so step 2's mute is prefix
        // + "2mute".
        toggleAttachments.add (
            new AudioProcessorValueTreeState::ButtonAttachment (parameters, trellix::ids::stepPrefix + step + words[i], *b));
    }

    rndRst = std::make_unique<Trellix_GuiElement_RndRstButton> (stepNumber, editor);
    addAndMakeVisible (*rndRst);

    setOpaque (true);
}

Trellix_GuiElement_Row1_StepBehaveUnit::~Trellix_GuiElement_Row1_StepBehaveUnit()
{
    toggleAttachments.clear();
    rndRst.reset();
    toggles.clear();
    numbBoxes.clear();
    octaveSelector.clear();
}

void Trellix_GuiElement_Row1_StepBehaveUnit::paint (juce::Graphics& g)
{
    g.fillAll (unitBackgroundColour);
}

void Trellix_GuiElement_Row1_StepBehaveUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Every vertical size is a share of the height. The gap is 2.58% of it, so h = 400 gives gap
    // 10 and gaps (1.3f) 13.
    const int gap = juce::roundToInt (0.0258 * h);
    auto gaps = [gap] (float times) { return juce::roundToInt (times * (float)gap); };

    const int octaveHeight = juce::roundToInt (0.105 * h);
    const int boxHeight = juce::roundToInt (0.1205 * h);
    const int toggleHeight = juce::roundToInt (0.11 * h);

    int y = 0;
    octaveSelector[0]->setBounds (0, y, w, octaveHeight);
    y += octaveHeight + gaps (1.3f);

    for (int i = 0; i < numbBoxes.size(); ++i)
    {
        if (i > 0)
            y += gap;
        numbBoxes[i]->setBounds (0, y, w, boxHeight);
        y += boxHeight;
    }

    y += gaps (1.6f);
    toggles[0]->setBounds (0, y, w, toggleHeight);
    y += toggleHeight + gap;
    toggles[1]->setBounds (0, y, w, toggleHeight);
    y += toggleHeight + gaps (1.3f);

    // The R/C pair takes the height that is left, less half a gap. With h = 400 it starts at y =
    // 346 and is 49 high.
    rndRst->setBounds (0, y, w, h - gaps (0.5f) - y);
}
