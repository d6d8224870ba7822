#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_KeyboardSettingUnit.h"
#include "panels/Trellix_MidiChannelSnapSlider.h"
#include "panels/Trellix_PatternKeysSettingUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The "Midi" settings page: the output channel knob, which only lands on whole channels, and
// the settings for playing the plug-in from a keyboard, and the keys that select pattern slots.
class Trellix_MidiSettingPanel : public Trellix_GuiCommon
{
public:
    // Lands on whole channels only.
    using SnapSlider = Trellix_MidiChannelSnapSlider;

    explicit Trellix_MidiSettingPanel (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_MidiSettingPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Slider& getChannelKnob() noexcept;
    Trellix_KeyboardSettingUnit& getKeyboardUnit() noexcept { return *keyboardUnit; }
    Trellix_PatternKeysSettingUnit& getPatternKeysUnit() noexcept { return *patternKeysUnit; }

private:
    juce::Label caption;
    juce::Label outChannelLabel;
    std::unique_ptr<SnapSlider> channelKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    std::unique_ptr<Trellix_KeyboardSettingUnit> keyboardUnit;
    std::unique_ptr<Trellix_PatternKeysSettingUnit> patternKeysUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_MidiSettingPanel)
};
