#pragma once

#include "panels/Trellix_ComboBoxItemIdAttachment.h"
#include "panels/Trellix_ComboBox_MenuItemHandler.h"
#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The swing settings beside the row's settings: the swing amount knob (its value in the
// middle, "Swing" under it) and the menu of the swing grid ("1/4", "1/8", "1/16",
// "1/4 alt") under its name. Drawn with the knob, label and menu look of the settings unit.
class Trellix_SwingSettingUnit : public Trellix_GuiCommon, public Trellix_ComboBox_MenuItemHandler
{
public:
    explicit Trellix_SwingSettingUnit (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_SwingSettingUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Slider& getAmountKnob() noexcept { return *amountKnob; }
    juce::ComboBox& getGridMenu() noexcept { return *gridMenu; }

    // Its width as a share of the row's settings unit beside it: the knob, label and menu
    // sizes below are the settings unit's, taken from this share.
    static constexpr double widthPerRowUnitWidth = 0.4;

private:
    std::unique_ptr<juce::Slider> amountKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> amountAttachment;
    std::unique_ptr<juce::ComboBox> gridMenu;
    std::unique_ptr<Trellix_ComboBoxItemIdAttachment> gridAttachment;
    juce::OwnedArray<juce::Label> paramLabels; // "Swing", "Swing Grid"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SwingSettingUnit)
};
