#pragma once

#include "panels/Trellix_ComboBoxItemIdAttachment.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_WholeStepSnapSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The keyboard settings on the Midi page: the Key Mode, Key Transpose, Latch and MIDI Thru
// menus and the reference key's knob with its note name, each under its name. Drawn with the
// menu, knob, label and note-display look of the settings pages.
class Trellix_KeyboardSettingUnit : public Trellix_GuiCommon
{
public:
    explicit Trellix_KeyboardSettingUnit (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_KeyboardSettingUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    juce::ComboBox& getModeMenu() noexcept { return *menus[0]; }
    juce::ComboBox& getTransposeMenu() noexcept { return *menus[1]; }
    juce::ComboBox& getLatchMenu() noexcept { return *menus[2]; }
    juce::ComboBox& getThruMenu() noexcept { return *menus[3]; }
    juce::Slider& getReferenceKnob() noexcept { return *referenceKnob; }
    juce::Label& getReferenceDisplay() noexcept { return referenceDisplay; }

private:
    using ReferenceSlider = Trellix_WholeStepSnapSlider<127>;

    std::unique_ptr<juce::ComboBox> menus[4];
    std::unique_ptr<Trellix_ComboBoxItemIdAttachment> menuAttachments[4];
    std::unique_ptr<ReferenceSlider> referenceKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> referenceAttachment;
    juce::Label referenceDisplay;
    juce::OwnedArray<juce::Label> names; // "Key Mode", "Key Ref", "Key Transpose", "Latch", "MIDI Thru"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_KeyboardSettingUnit)
};
