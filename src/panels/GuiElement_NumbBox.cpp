/*
 * Builds one step's number box. An invisible drag slider is bound through an attachment to the
 * step's parameter, and a label that ignores the mouse shows text derived from the slider's value.
 * Value changes queue one asynchronous label update. Mouse entry and exit on the slider brighten
 * or restore the label outline. Destruction releases the attachment before the slider it observes.
 */
#include "panels/GuiElement_NumbBox.h"

#include "engine/ParameterIds.h"

namespace
{
// sliderValueChanged compares against this ID to react only to this box's own slider.
const juce::String sliderComponentID{"ctrlknob"};

struct KindText
{
    const char* prefix;
    double scale;
    const char* suffix;
    const char* tooltip;
    const char* parameterWord;
    const char* titleWord;
};

// The table is indexed by Kind, and scale turns the normalised value into the shown number: gate
// 0.5 x 100 = 50 is shown as G-050%.
const KindText kindTexts[] = {
    {"V-", 127.0, "", "Velocity Level", "velo", "velocity"},
    {"G-", 100.0, "%", "Gate Ratio", "gate", "gate"},
    {"P-", 100.0, "%", "Probability", "prob", "probability"},
};

const KindText& kindText (int kind)
{
    // Out-of-range kinds clamp to the nearest entry: -1 reads as velocity, 5 as probability.
    return kindTexts[juce::jlimit (0, 2, kind)];
}
} // namespace

GuiElement_NumbBox::GuiElement_NumbBox (int boxKind, int stepNumber, juce::AudioProcessorValueTreeState& parameters)
    : kind (juce::jlimit (0, 2, boxKind))
{
    using namespace juce;
    const auto& text = kindText (kind);

    slider = std::make_unique<Slider> ("numbbox");
    slider->setComponentID (sliderComponentID);
    slider->addListener (this);
    slider->addMouseListener (this, false); // for the hover outline
    slider->setVelocityBasedMode (true);
    slider->setVelocityModeParameters (1.0, 1, 0.07, true);
    slider->setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
    slider->setTextBoxStyle (Slider::NoTextBox, false, 80, 20);
    for (auto id : {Slider::rotarySliderOutlineColourId, Slider::rotarySliderFillColourId, Slider::textBoxTextColourId})
        slider->setColour (id, Colour (0x00ffffff));
    slider->setMouseCursor (MouseCursor::UpDownResizeCursor);
    slider->setTooltip (text.tooltip);
    slider->setTitle ("Step " + String (stepNumber) + " " + text.titleWord);
    addAndMakeVisible (*slider);
    // The parameter ID joins the step prefix, the step number and the kind word: step 3 velocity
    // ends in "3velo".
    attachment = std::make_unique<AudioProcessorValueTreeState::SliderAttachment> (
        parameters, trellix::ids::stepPrefix + String (stepNumber) + text.parameterWord, *slider);

    label = std::make_unique<Label> ("Numb Label");
    label->setJustificationType (Justification::centred);
    label->setColour (Label::backgroundColourId, unitBackgroundColour);
    label->setColour (Label::outlineColourId, boxOutlineColour);
    label->setColour (Label::textColourId, Colour (0xffdddddd));
    // The label ignores clicks, so every mouse event reaches the slider beneath it.
    label->setInterceptsMouseClicks (false, false);
    label->setEditable (false, false);
    label->setLookAndFeel (&lookAndFeels.numbBox);
    label->setAccessible (false); // the slider carries the title and the value
    addAndMakeVisible (*label);

    // Queues the first label text. It runs later and reads the value the attachment has given the
    // slider.
    triggerAsyncUpdate();
    setOpaque (true);
}

GuiElement_NumbBox::~GuiElement_NumbBox()
{
    // The attachment is reset first, while the slider it is attached to still exists.
    attachment.reset();
    label.reset();
    slider.reset();
}

juce::String GuiElement_NumbBox::textFor (int boxKind, double value)
{
    const auto& text = kindText (boxKind);
    // The value is rounded to the nearest integer and padded to three digits: velocity 0.8 x 127 =
    // 101.6 becomes 102, shown as V-102.
    const int n = juce::roundToInt (value * text.scale);
    return text.prefix + juce::String (n).paddedLeft ('0', 3) + text.suffix;
}

void GuiElement_NumbBox::paint (juce::Graphics& g)
{
    g.fillAll (unitBackgroundColour);
}

void GuiElement_NumbBox::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    label->setBounds (0, 0, w, h);
    // The slider is twice the box's size, shifted by half, so the box lies in its middle and the
    // whole visible area is drag area.
    slider->setBounds (-w / 2, -h / 2, 2 * w, 2 * h);
}

void GuiElement_NumbBox::handleAsyncUpdate()
{
    label->setText (textFor (kind, slider->getValue()), juce::dontSendNotification);
}

void GuiElement_NumbBox::sliderValueChanged (juce::Slider* changed)
{
    if (changed->getComponentID() == sliderComponentID)
    {
        // Cancelling and re-triggering leaves a single pending label update however many changes
        // arrive in a burst.
        cancelPendingUpdate();
        triggerAsyncUpdate();
    }
}

void GuiElement_NumbBox::mouseEnter (const juce::MouseEvent&)
{
    // The outline brightens while the pointer is over the slider, and mouseExit restores the base
    // colour.
    label->setColour (juce::Label::outlineColourId, boxOutlineColour.brighter (0.99f));
}

void GuiElement_NumbBox::mouseExit (const juce::MouseEvent&)
{
    label->setColour (juce::Label::outlineColourId, boxOutlineColour);
}
