#include "panels/Trellix_GuiElement_Row1Unit.h"

Trellix_GuiElement_Row1Unit::Trellix_GuiElement_Row1Unit (juce::AudioProcessorValueTreeState& parameters, juce::Button::Listener* editor,
                                                          const std::atomic<int>* knobRange)
{
    for (int step = 1; step <= numSteps; ++step)
        addAndMakeVisible (columns.add (new Trellix_KnobUnitAndStepBehaveUnit (step, parameters, editor, knobRange)));
    setTitle ("Row 1 steps");
    setOpaque (true);
}

Trellix_GuiElement_Row1Unit::~Trellix_GuiElement_Row1Unit()
{
    columns.clear();
}

void Trellix_GuiElement_Row1Unit::setStepLed (int stepIndex, bool on)
{
    if (stepIndex < 0 || stepIndex >= numSteps)
        return;
    columns[stepIndex]->getKnobUnit().setLed (on);
}

void Trellix_GuiElement_Row1Unit::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (panelBackgroundColour);
    // Runs past the bottom edge, so only the top corners show rounded.
    juce::Path ground;
    ground.addRoundedRectangle (0.0f, (float)juce::roundToInt (0.41 * h), (float)w, (float)juce::roundToInt (0.7 * h), 4.0f, 4.0f);
    g.setColour (unitBackgroundColour);
    g.fillPath (ground);
}

void Trellix_GuiElement_Row1Unit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int columnWidth = juce::roundToInt (0.0625 * w);
    for (int i = 0; i < numSteps; ++i)
        columns[i]->setBounds (juce::roundToInt (i * 0.0625 * w), 0, columnWidth, h);
}
