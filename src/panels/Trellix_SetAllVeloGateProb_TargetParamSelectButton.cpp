/*
 * Builds four indicator buttons in one radio group, with an invisible snapping slider over them
 * that takes all mouse input. The component listens to the slider's value object. Each change
 * queues an update that truncates the value and turns the matching button on. showTarget sets the
 * value silently and lights the button at once.
 */
#include "panels/Trellix_SetAllVeloGateProb_TargetParamSelectButton.h"

namespace
{
constexpr int radioGroup = 2000;
const char* const buttonTexts[] = {"-", "V", "G", "P"};
const char* const targetNames[] = {"none", "velocity", "gate", "probability"};
} // namespace

Trellix_SetAllVeloGateProb_TargetParamSelectButton::Trellix_SetAllVeloGateProb_TargetParamSelectButton (juce::Slider::Listener* editor)
{
    using namespace juce;

    for (int i = 0; i < numTargets; ++i)
    {
        auto* b = buttons.add (new TextButton ("Target Button"));
        b->setButtonText (buttonTexts[i]);
        b->setLookAndFeel (&lookAndFeels.flatButton2);
        b->setRadioGroupId (radioGroup, dontSendNotification);
        b->setClickingTogglesState (true);
        b->setInterceptsMouseClicks (false, false); // indicators only: the slider takes the mouse
        b->setAccessible (false);
        addAndMakeVisible (b);
    }

    slider = std::make_unique<Trellix_ButtonStripSlider<SnapSlider>> ("multiButtonSlider");
    slider->setButtons (Trellix_ButtonStrip::of (buttons));
    slider->setComponentID ("setalltarget");
    slider->setSliderStyle (Slider::LinearHorizontal);
    slider->setTextBoxStyle (Slider::NoTextBox, true, 20, 20);
    // The range reaches 4.01, but the snap slider never stops above 3.01.
    slider->setRange (0.0, (double)4.01f, (double)0.01f);
    slider->setLookAndFeel (&lookAndFeels.ctrlSlider);
    slider->setTitle ("Set-all target");
    // Names the target by truncating the value and clamping it to 0..3, so 2.01 reads as "gate".
    slider->textFromValueFunction = [] (double v) { return String (targetNames[jlimit (0, numTargets - 1, (int)(float)v)]); };
    if (editor != nullptr)
        slider->addListener (editor);
    addAndMakeVisible (*slider);

    // The slider's value object hears of every change, with or without notification; nothing
    // is polled while the window sits open.
    slider->getValueObject().addListener (this);
    // Queues a first update so that the button of the initial value lights.
    triggerAsyncUpdate();
    setOpaque (true);
}

Trellix_SetAllVeloGateProb_TargetParamSelectButton::~Trellix_SetAllVeloGateProb_TargetParamSelectButton()
{
    slider->getValueObject().removeListener (this);
    // Drops any queued update before the slider is released, because handleAsyncUpdate reads the
    // slider.
    cancelPendingUpdate();
    slider.reset();
    buttons.clear();
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff303030));
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    for (int i = 0; i < numTargets; ++i)
        buttons[i]->setBounds (juce::roundToInt (i * 0.25 * w), 0, juce::roundToInt (0.25 * w), h);
    slider->setBounds (0, 0, w, h);
}

double Trellix_SetAllVeloGateProb_TargetParamSelectButton::valueForTarget (int target)
{
    // Clamps first, so -1 gives 0.0 and 7 gives the stop 3.01.
    return SnapSlider::stopFor ((double)juce::jlimit (0, numTargets - 1, target));
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::showTarget (int target)
{
    slider->setValue (valueForTarget (target), juce::dontSendNotification);
    // Lights the button now rather than on a later message; any later update finds the index
    // unchanged and returns.
    cancelPendingUpdate();
    handleAsyncUpdate();
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::timerCallback()
{
    // Cancelling and then re-triggering folds a burst of changes into one update on the next
    // message.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::valueChanged (juce::Value&)
{
    timerCallback();
}

void Trellix_SetAllVeloGateProb_TargetParamSelectButton::handleAsyncUpdate()
{
    const int index = (int)(float)slider->getValue();
    // lastShownIndex starts at -1, so the first update always lights a button.
    if (index == lastShownIndex)
        return;
    lastShownIndex = index;
    // Turning one button on switches the others in its radio group off; an index outside 0..3
    // changes no button.
    if (index >= 0 && index < numTargets)
        buttons[index]->setToggleState (true, juce::dontSendNotification);
}
