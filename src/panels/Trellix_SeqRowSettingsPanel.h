#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"

// The "SEQ Settings" page: the settings unit of row 1 on the left part of the page.
class Trellix_SeqRowSettingsPanel : public Trellix_GuiCommon
{
public:
    explicit Trellix_SeqRowSettingsPanel (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_SeqRowSettingsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_SeqRowSettingPanelUnit& getRow1Unit() noexcept { return *units[0]; }

private:
    juce::OwnedArray<Trellix_SeqRowSettingPanelUnit> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SeqRowSettingsPanel)
};
