/*
 * Builds the set-all number box: an invisible 0..1 slider with 0.01 steps under a label that
 * ignores the mouse and shows "SetAll-" with three digits. The editor, when given, and this box
 * both listen to the slider. Each value change queues an asynchronous label update, and that
 * update rewrites the text only when the shown number differs from the last one.
 */
#include "panels/GuiElement_SetAllNumbBox.h"

GuiElement_SetAllNumbBox::GuiElement_SetAllNumbBox (juce::Slider::Listener* editor)
{
    using namespace juce;

    slider = std::make_unique<Slider> ("numbbox");
    slider->setComponentID ("setallknob");
    slider->setLookAndFeel (&lookAndFeels.ctrlSlider);
    // With a null editor, only this box listens, so the label still follows the slider.
    if (editor != nullptr)
        slider->addListener (editor);
    slider->addListener (this);             // for the label
    slider->addMouseListener (this, false); // for the hover outline
    // The interval is the float 0.01 widened to double, not exactly 0.01.
    slider->setRange (0.0, 1.0, (double)0.01f);
    slider->setSliderStyle (Slider::RotaryHorizontalVerticalDrag);
    slider->setTextBoxStyle (Slider::NoTextBox, false, 80, 20);
    slider->setMouseCursor (MouseCursor::UpDownResizeCursor);
    slider->setTitle ("Set-all value");
    addAndMakeVisible (*slider);

    label = std::make_unique<Label> ("Numb Label");
    label->setJustificationType (Justification::centred);
    label->setColour (Label::backgroundColourId, Colour (0xff353535));
    label->setColour (Label::outlineColourId, boxOutlineColour);
    label->setColour (Label::textColourId, Colour (0xffd4d4d4));
    label->setMinimumHorizontalScale (0.1f);
    label->setInterceptsMouseClicks (false, false);
    label->setEditable (false, false);
    label->setLookAndFeel (&lookAndFeels.numbBox2);
    label->setAccessible (false);
    addAndMakeVisible (*label);

    // The first update always writes the label, since lastShownValue starts at -1 and values 0..1
    // yield only 0..100.
    triggerAsyncUpdate();
    setOpaque (true);
}

GuiElement_SetAllNumbBox::~GuiElement_SetAllNumbBox()
{
    // Dropping any pending update keeps handleAsyncUpdate from running after the label and slider
    // are reset.
    cancelPendingUpdate();
    label.reset();
    slider.reset();
}

int GuiElement_SetAllNumbBox::shownNumber (double value)
{
    // The value is multiplied by about 100.01 and rounded: 0.5 gives about 50.005, which rounds to
    // 50, and 1.0 gives 100.
    return juce::roundToInt (value * (double)100.01f);
}

juce::String GuiElement_SetAllNumbBox::textFor (double value)
{
    // For example, 0.07 gives "SetAll-007" and 1.0 gives "SetAll-100".
    return "SetAll-" + juce::String (shownNumber (value)).paddedLeft ('0', 3);
}

void GuiElement_SetAllNumbBox::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff393939));
}

void GuiElement_SetAllNumbBox::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    label->setBounds (0, 0, w, h);
    // As in the step boxes, the slider reaches half a box past each edge, so the whole visible box
    // is drag area.
    slider->setBounds (-w / 2, -h / 2, 2 * w, 2 * h);
}

// Only a change of the value can change the label: nothing is polled while the editor sits
// open, and a burst of changes still writes the label once.
void GuiElement_SetAllNumbBox::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void GuiElement_SetAllNumbBox::handleAsyncUpdate()
{
    const double value = slider->getValue();
    const int n = shownNumber (value);
    // The label is untouched while drags stay within the same shown number.
    if (n == lastShownValue)
        return;
    lastShownValue = n;
    label->setText (textFor (value), juce::dontSendNotification);
}

void GuiElement_SetAllNumbBox::mouseEnter (const juce::MouseEvent&)
{
    label->setColour (juce::Label::outlineColourId, boxOutlineColour.brighter (0.99f));
}

void GuiElement_SetAllNumbBox::mouseExit (const juce::MouseEvent&)
{
    label->setColour (juce::Label::outlineColourId, boxOutlineColour);
}
