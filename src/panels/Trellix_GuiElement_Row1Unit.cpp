#include "panels/Trellix_GuiElement_Row1Unit.h"

Trellix_GuiElement_Row1Unit::Trellix_GuiElement_Row1Unit (juce::AudioProcessorValueTreeState& parameters, juce::Button::Listener* editor,
                                                          const std::atomic<int>* knobRange)
{
    for (int step = 1; step <= numSteps; ++step)
        addAndMakeVisible (columns.add (new Trellix_KnobUnitAndStepBehaveUnit (step, parameters, editor, knobRange)));
    restartKnobUnitTimersTogether();
    setTitle ("Row 1 steps");
    setOpaque (true);
}

Trellix_GuiElement_Row1Unit::~Trellix_GuiElement_Row1Unit()
{
    columns.clear();
}

// Each note knob unit started its timer while the next ones were still being built, so the
// sixteen would fall due at sixteen moments, each waking the message thread and the
// framework's timer thread. Restarted together they stay due together: one wake-up a period.
void Trellix_GuiElement_Row1Unit::restartKnobUnitTimersTogether()
{
    for (auto* column : columns)
        if (auto& unit = column->getKnobUnit(); unit.isTimerRunning())
            unit.startTimer (unit.getTimerInterval());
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
