#pragma once

#include "panels/Trellix_ComboBoxItemIdAttachment.h"
#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// How the pattern slots take turns, right of the song settings: the "Switch At" menu (when a
// switch lands) and the "Chain" menu (which slots follow one another), each under its name.
// The items are the parameters' own value texts; drawn with the swing grid's name and menu
// look, on the same rows.
class Trellix_PatternSettingUnit : public Trellix_GuiCommon
{
public:
    explicit Trellix_PatternSettingUnit (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_PatternSettingUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::ComboBox& getSwitchAtMenu() noexcept { return *menus[0]; }
    juce::ComboBox& getChainMenu() noexcept { return *menus[1]; }

    // Its width as a share of the row's settings unit, as the swing and song units have.
    static constexpr double widthPerRowUnitWidth = 0.68;

private:
    std::unique_ptr<juce::ComboBox> menus[2];
    std::unique_ptr<Trellix_ComboBoxItemIdAttachment> menuAttachments[2];
    juce::OwnedArray<juce::Label> names; // "Switch At", "Chain"

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_PatternSettingUnit)
};
