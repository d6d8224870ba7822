/*
 * Six toggle buttons that ignore the mouse sit under one slider that covers the panel and is bound
 * to the direction parameter. Any change to the slider's Value, from a drag or through the
 * attachment, reaches valueChanged, which queues one async update. handleAsyncUpdate turns the
 * slider value into a direction index and lights only that button.
 */
#include "panels/Trellix_SeqDirPanel.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"

Trellix_SeqDirPanel::Trellix_SeqDirPanel (juce::AudioProcessorValueTreeState& tree, int rowNumber) : row (rowNumber)
{
    static const char* const texts[numDirections] = {">", "<", "><1", "><2", "R1", "R2"};
    for (auto* text : texts)
    {
        auto* button = buttons.add (new juce::TextButton (text));
        button->setName ("Seq Dir Buttons");
        button->setLookAndFeel (&lookAndFeels.flatButton2);
        button->setClickingTogglesState (true);
        // Indicators only: the slider underneath takes every click and drag.
        button->setInterceptsMouseClicks (false, false);
        button->setAccessible (false);
        addAndMakeVisible (button);
    }

    slider = std::make_unique<Trellix_ButtonStripSlider<SnapSlider>>();
    slider->setButtons (Trellix_ButtonStrip::of (buttons));
    slider->setName ("multiButtonSlider");
    slider->setTitle ("Direction");
    slider->setLookAndFeel (&lookAndFeels.ctrlSlider);
    slider->setSliderStyle (juce::Slider::LinearHorizontal);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    slider->setTooltip ("Seq Dir");
    addAndMakeVisible (*slider);
    // The attachment is made after the slider is set up and ties its value to the direction
    // parameter.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, trellix::ids::seqDirection, *slider);

    // The slider's value object hears of every change, with or without notification; nothing
    // is polled while the window sits open.
    slider->getValueObject().addListener (this);
    // This queues one update so the buttons show the parameter's value from the start.
    triggerAsyncUpdate();
    setOpaque (true);
}

Trellix_SeqDirPanel::~Trellix_SeqDirPanel()
{
    // The listener is removed and any queued update cancelled first, so no callback reads a slider
    // being destroyed. The attachment goes before the slider it refers to.
    slider->getValueObject().removeListener (this);
    cancelPendingUpdate();
    attachment.reset();
    slider.reset();
    buttons.clear();
}

juce::Slider& Trellix_SeqDirPanel::getSlider() noexcept
{
    return *slider;
}

void Trellix_SeqDirPanel::timerCallback()
{
    // Cancel then trigger folds a burst of value changes into a single handleAsyncUpdate on the
    // message thread.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Trellix_SeqDirPanel::valueChanged (juce::Value&)
{
    timerCallback();
}

void Trellix_SeqDirPanel::handleAsyncUpdate()
{
    const int direction = trellix::setting::direction ((float)slider->getValue());
    // A value that maps to the direction already lit leaves the buttons untouched.
    if (direction == lastShownDirection)
        return;

    lastShownDirection = direction;
    // A direction outside 0..5 matches no index and darkens every button.
    for (int i = 0; i < numDirections; ++i)
        buttons[i]->setToggleState (i == direction, juce::dontSendNotification);
}

void Trellix_SeqDirPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SeqDirPanel::resized()
{
    const auto inner = getLocalBounds().reduced (1);
    // For an inner width of 200, e = 33, so buttons start at x 1, 34, ..., 166. The last button is
    // 200 - 165 = 35 wide, so the strip ends exactly at the inner right edge.
    const int e = juce::roundToInt (inner.getWidth() / 6.06);
    for (int i = 0; i < numDirections; ++i)
    {
        const int width = i == numDirections - 1 ? inner.getWidth() - 5 * e : e;
        buttons[i]->setBounds (1 + i * e, inner.getY(), width, inner.getHeight());
    }
    // The slider covers the whole panel, on top of the buttons, so it gets every mouse event.
    slider->setBounds (getLocalBounds());
}
