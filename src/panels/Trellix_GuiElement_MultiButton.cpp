/*
 * Builds a step's octave selector: one snapping slider that fills the component, drawn by the
 * octSlider look-and-feel and bound to the step's octave parameter.
 */
#include "panels/Trellix_GuiElement_MultiButton.h"

#include "engine/ParameterIds.h"

Trellix_GuiElement_MultiButton::Trellix_GuiElement_MultiButton (int stepNumber, juce::AudioProcessorValueTreeState& parameters)
{
    using namespace juce;

    slider = std::make_unique<SnapSlider> ("multiButtonSlider");
    slider->setSliderStyle (Slider::LinearHorizontal);
    slider->setTextBoxStyle (Slider::NoTextBox, true, 20, 20);
    slider->setTooltip ("Step Octave");
    slider->setTitle ("Step " + String (stepNumber) + " octave");
    slider->setLookAndFeel (&lookAndFeels.octSlider);
    addAndMakeVisible (*slider);
    // The ID is the step prefix, the step number and "oct", so step 3 binds prefix + "3oct"; the
    // attachment keeps slider and parameter matched both ways.
    attachment = std::make_unique<AudioProcessorValueTreeState::SliderAttachment> (
        parameters, trellix::ids::stepPrefix + String (stepNumber) + "oct", *slider);

    setOpaque (true);
}

Trellix_GuiElement_MultiButton::~Trellix_GuiElement_MultiButton()
{
    attachment.reset();
    slider.reset();
}

void Trellix_GuiElement_MultiButton::paint (juce::Graphics& g)
{
    g.fillAll (unitBackgroundColour);
}

void Trellix_GuiElement_MultiButton::resized()
{
    slider->setBounds (getLocalBounds());
}
