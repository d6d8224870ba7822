#pragma once

#include "panels/Trellix_ButtonStripSlider.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_WholeStepSnapSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The direction selector: six lit buttons (">", "<", "><1", "><2", "R1", "R2") over one
// invisible slider that takes every click and drag and picks the button under the pointer.
// The buttons only show the direction; they follow every change of the slider's value,
// whoever made it, lighting the direction the engine plays (a fractional value from the
// host is truncated, as the engine takes it).
class Trellix_SeqDirPanel : public Trellix_GuiCommon, private juce::Value::Listener
{
public:
    // Stops on the six directions 0..5.
    using SnapSlider = Trellix_WholeStepSnapSlider<5>;

    Trellix_SeqDirPanel (juce::AudioProcessorValueTreeState& tree, int rowNumber);
    ~Trellix_SeqDirPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // Brings the buttons in line with the slider (on the next message).
    void timerCallback() override;
    void handleAsyncUpdate() override;

    juce::Slider& getSlider() noexcept;
    juce::TextButton& getButton (int direction) noexcept { return *buttons[direction]; }

    static constexpr int numDirections = 6;

private:
    void valueChanged (juce::Value&) override;

    std::unique_ptr<Trellix_ButtonStripSlider<SnapSlider>> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::OwnedArray<juce::TextButton> buttons;
    int lastShownDirection = -1;
    const int row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SeqDirPanel)
};
