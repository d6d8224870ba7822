#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_PatternSettingUnit.h"
#include "panels/Trellix_SeqRowSettingPanelUnit.h"
#include "panels/Trellix_SongSettingUnit.h"
#include "panels/Trellix_SwingSettingUnit.h"

#include <memory>

// The "SEQ Settings" page: the settings unit of row 1 on the left part of the page, the
// swing settings right beside it, then the song settings (Follow Song, the random seed) and
// the pattern slots' settings (Switch At, Chain).
class Trellix_SeqRowSettingsPanel : public Trellix_GuiCommon
{
public:
    explicit Trellix_SeqRowSettingsPanel (juce::AudioProcessorValueTreeState& tree);
    ~Trellix_SeqRowSettingsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_SeqRowSettingPanelUnit& getRow1Unit() noexcept { return *units[0]; }
    Trellix_SwingSettingUnit& getSwingUnit() noexcept { return *swingUnit; }
    Trellix_SongSettingUnit& getSongUnit() noexcept { return *songUnit; }
    Trellix_PatternSettingUnit& getPatternUnit() noexcept { return *patternUnit; }

private:
    juce::OwnedArray<Trellix_SeqRowSettingPanelUnit> units;
    std::unique_ptr<Trellix_SwingSettingUnit> swingUnit;
    std::unique_ptr<Trellix_SongSettingUnit> songUnit;
    std::unique_ptr<Trellix_PatternSettingUnit> patternUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SeqRowSettingsPanel)
};
