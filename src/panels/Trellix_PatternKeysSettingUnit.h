#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_WholeStepSnapSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// "Pattern Keys" on the Midi page, right of the keyboard settings: the first of the eight
// keys that select the pattern slots, chosen as the reference key is, with a knob that lands
// on whole notes and the note's name beside it ("Off" at the bottom of its travel).
class Trellix_PatternKeysSettingUnit : public Trellix_GuiCommon
{
public:
    explicit Trellix_PatternKeysSettingUnit (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_PatternKeysSettingUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    juce::Slider& getKnob() noexcept { return *knob; }
    juce::Label& getDisplay() noexcept { return display; }

private:
    // Off, then the notes 0..127.
    using KeySlider = Trellix_WholeStepSnapSlider<128>;

    std::unique_ptr<KeySlider> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::Label display;
    juce::Label name{"Param Labels", "Pattern Keys"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_PatternKeysSettingUnit)
};
