/*
 * Builds one step column from a knob unit and a behaviour unit for the same step number. The knob
 * unit takes the top 41% of the height, and the behaviour unit is centred below it at 80% of the
 * width. paint draws the shared background behind both.
 */
#include "panels/Trellix_KnobUnitAndStepBehaveUnit.h"

Trellix_KnobUnitAndStepBehaveUnit::Trellix_KnobUnitAndStepBehaveUnit (int stepNumber, juce::AudioProcessorValueTreeState& parameters,
                                                                      juce::Button::Listener* editor, const std::atomic<int>* knobRange)
{
    knobUnit = std::make_unique<Trellix_GuiElement_KnobUnit> (stepNumber, parameters, knobRange);
    addAndMakeVisible (*knobUnit);
    behaveUnit = std::make_unique<Trellix_GuiElement_Row1_StepBehaveUnit> (stepNumber, parameters, editor);
    addAndMakeVisible (*behaveUnit);
    setTitle ("Step " + juce::String (stepNumber));
    setOpaque (true);
}

// Frees the children in the reverse of the order they were built.
Trellix_KnobUnitAndStepBehaveUnit::~Trellix_KnobUnitAndStepBehaveUnit()
{
    behaveUnit.reset();
    knobUnit.reset();
}

void Trellix_KnobUnitAndStepBehaveUnit::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (panelBackgroundColour);
    // Taller than what is left below its top, so only the top corners show rounded.
    g.setColour (unitBackgroundColour);
    g.fillRoundedRectangle (0.0f, (float)juce::roundToInt (0.26 * h), (float)w, (float)juce::roundToInt (0.95 * h), 4.0f);
}

void Trellix_KnobUnitAndStepBehaveUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // For h = 300 the knob unit gets 123 px and the behaviour unit starts 10 px below it. It is
    // 161 px tall, so its bottom is at 294.
    const int knobUnitHeight = juce::roundToInt (0.41 * h);
    knobUnit->setBounds (0, 0, w, knobUnitHeight);

    // The width is truncated, not rounded. For w = 100 this gives behaveWidth 80 and x = 50 - 40 =
    // 10.
    const int behaveWidth = (int)(0.8 * w);
    behaveUnit->setBounds (w / 2 - behaveWidth / 2, knobUnitHeight + juce::roundToInt (0.033 * h), behaveWidth,
                           juce::roundToInt (0.538 * h));
}
