#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_OctaveCellSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One step's octave selector: a horizontal slider with three positions (0, 1, 2) that the
// look-and-feel draws as three segments, bound to the step's octave parameter; a click
// picks the segment under the pointer.
class Trellix_GuiElement_MultiButton : public Trellix_GuiCommon
{
public:
    using SnapSlider = Trellix_OctaveCellSlider;

    Trellix_GuiElement_MultiButton (int stepNumber, juce::AudioProcessorValueTreeState& parameters);
    ~Trellix_GuiElement_MultiButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Slider& getSlider() noexcept { return *slider; }

private:
    std::unique_ptr<SnapSlider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_MultiButton)
};
