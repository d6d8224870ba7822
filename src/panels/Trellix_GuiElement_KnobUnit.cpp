#include "panels/Trellix_GuiElement_KnobUnit.h"

#include "engine/ParameterIds.h"

Trellix_GuiElement_KnobUnit::Trellix_GuiElement_KnobUnit (int step, juce::AudioProcessorValueTreeState& parameters,
                                                          const std::atomic<int>* range)
    : stepNumber (step), knobID ("step" + juce::String (step)), knobRange (range)
{
    using namespace juce;

    // The knob's look-and-feel draws the slider's name, the step number, under the knob.
    knob = std::make_unique<Slider> (String (stepNumber));
    knob->setLookAndFeel (&lookAndFeels.knob4);
    knob->setComponentID (knobID);
    knob->addListener (this);
    knob->setRotaryParameters (4.0840702f, 8.4823008f, false);
    knob->setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (Slider::NoTextBox, false, 80, 20);
    knob->setTitle ("Step " + String (stepNumber) + " note");
    addAndMakeVisible (*knob);

    lookAndFeels.noteDispLabel2.setColour (Label::textColourId, Colour (0xeeffffff));
    lookAndFeels.noteDispLabel2.setColour (Label::backgroundColourId, Colour (0xff303030));
    noteDisplay = std::make_unique<Label> ("noteDisp", String());
    noteDisplay->setLookAndFeel (&lookAndFeels.noteDispLabel2);
    noteDisplay->setInterceptsMouseClicks (false, false);
    noteDisplay->setTitle ("Step " + String (stepNumber) + " note number");
    addAndMakeVisible (*noteDisplay);

    led = std::make_unique<TextButton> ("Step Led");
    led->setLookAndFeel (&lookAndFeels.stepLed);
    led->setInterceptsMouseClicks (false, false);
    led->setColour (TextButton::buttonColourId, Colour (0xff454545));
    led->setColour (TextButton::buttonOnColourId, Colour (0xffdddddd));
    led->setColour (TextButton::textColourOffId, Colour (0x00cccccc));
    led->setColour (TextButton::textColourOnId, Colour (0x00121212));
    led->setTitle ("Step " + String (stepNumber) + " playing");
    addAndMakeVisible (*led);

    // Attached last: a value other than the default reaches sliderValueChanged at once,
    // which writes the note display.
    knobAttachment = std::make_unique<AudioProcessorValueTreeState::SliderAttachment> (
        parameters, trellix::ids::stepPrefix + String (stepNumber) + "note", *knob);

    startTimer (100);
    setOpaque (true);
}

Trellix_GuiElement_KnobUnit::~Trellix_GuiElement_KnobUnit()
{
    stopTimer();
    knobAttachment.reset();
    led.reset();
    noteDisplay.reset();
    knob.reset();
}

int Trellix_GuiElement_KnobUnit::noteNumberFor (double knobValue, int octaves)
{
    return (int)((double)((float)octaves * 12.0f) * knobValue);
}

void Trellix_GuiElement_KnobUnit::setLed (bool on)
{
    led->setToggleState (on, juce::dontSendNotification);
}

void Trellix_GuiElement_KnobUnit::paint (juce::Graphics& g)
{
    g.fillAll (highlighted ? panelHighlightColour : panelBackgroundColour);
}

void Trellix_GuiElement_KnobUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    const int c = (int)(0.005 * w);
    knob->setBounds (c, (int)(0.17 * h), w - 2 * c, w - 2 * c);

    const int m = (int)(0.12 * w);
    noteDisplay->setBounds (m, knob->getBottom() + (int)(0.04 * h), w - 2 * m, juce::roundToInt (0.175 * h));

    const auto ledCentre = juce::Point<float> ((float)(w / 2), (float)(int)(0.04 * h));
    led->setBounds (getLocalBounds().transformedBy (juce::AffineTransform::scale (0.6f, 0.061f, ledCentre.x, ledCentre.y)));
}

void Trellix_GuiElement_KnobUnit::timerCallback()
{
    const bool hovering = knob->isMouseOver (false) || knob->isMouseButtonDown (false);
    if (hovering != highlighted)
    {
        highlighted = hovering;
        triggerAsyncUpdate();
    }

    const int range = knobRange != nullptr ? knobRange->load (std::memory_order_relaxed) : 1;
    if (range != lastKnobRange)
    {
        lastKnobRange = range;
        updateNoteDisplay();
    }
}

void Trellix_GuiElement_KnobUnit::handleAsyncUpdate()
{
    repaint();
}

void Trellix_GuiElement_KnobUnit::sliderValueChanged (juce::Slider* changed)
{
    if (changed->getComponentID() == knobID)
        updateNoteDisplay();
}

void Trellix_GuiElement_KnobUnit::updateNoteDisplay()
{
    // The attachment moves the knob to the parameter's value while the unit is still being
    // built, before the display exists; the first timer tick writes the text then.
    if (noteDisplay == nullptr)
        return;
    const int range = knobRange != nullptr ? knobRange->load (std::memory_order_relaxed) : 1;
    noteDisplay->setText (juce::String (noteNumberFor (knob->getValue(), range)), juce::dontSendNotification);
}
