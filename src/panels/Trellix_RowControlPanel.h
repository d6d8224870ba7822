#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_PanelMenu.h"
#include "panels/Trellix_SeqDirPanel.h"

#include <memory>

// The row's play controls: the direction selector on top, then the Speed, Step Size and
// Start Step menus.
class Trellix_RowControlPanel : public Trellix_GuiCommon
{
public:
    Trellix_RowControlPanel (juce::AudioProcessorValueTreeState& tree, juce::Button::Listener* listener);
    ~Trellix_RowControlPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_SeqDirPanel& getDirectionSelector() noexcept { return *directionSelector; }
    Trellix_PanelMenu& getMenu (int kind) noexcept { return *menus[kind]; }

private:
    std::unique_ptr<Trellix_SeqDirPanel> directionSelector;
    juce::OwnedArray<Trellix_PanelMenu> menus; // speed, step size, start step
    const int rowNumber = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_RowControlPanel)
};
