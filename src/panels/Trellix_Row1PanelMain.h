#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class Trellix_GuiElement_Row1Unit;
class Trellix_RowControlPanel;
class Trellix_Row1_RndRstPanel;
class Trellix_SetAllKnobsButtons;
class Trellix_SetAllVeloGateProbPanel;

// Row 1 of the editor: the 16 step columns on the right; on the left, under the caption
// "SEQ1", the set-all buttons, the direction selector and the three menus, the row
// randomise/reset buttons and the set-all tool for velocity, gate and probability.
class Trellix_Row1PanelMain : public Trellix_GuiCommon
{
public:
    Trellix_Row1PanelMain (juce::AudioProcessorValueTreeState& tree, juce::Slider::Listener* sliderListener,
                           juce::Button::Listener* buttonListener, const std::atomic<int>* knobRange);
    ~Trellix_Row1PanelMain() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Lights (or darkens) the LED of step `stepIndex` (0..15); any other index changes nothing.
    void setStepLed (int stepIndex, bool on);

    Trellix_GuiElement_Row1Unit& getRowUnit() noexcept { return *rowUnit; }
    Trellix_RowControlPanel& getRowControlPanel() noexcept { return *rowControlPanel; }
    Trellix_Row1_RndRstPanel& getRndRstPanel() noexcept { return *rndRstPanel; }
    Trellix_SetAllKnobsButtons& getSetAllButtons() noexcept { return *setAllButtons; }
    Trellix_SetAllVeloGateProbPanel& getSetAllPanel() noexcept { return *setAllPanel; }

private:
    std::unique_ptr<Trellix_GuiElement_Row1Unit> rowUnit;
    std::unique_ptr<Trellix_RowControlPanel> rowControlPanel;
    std::unique_ptr<Trellix_Row1_RndRstPanel> rndRstPanel;
    std::unique_ptr<Trellix_SetAllKnobsButtons> setAllButtons;
    std::unique_ptr<Trellix_SetAllVeloGateProbPanel> setAllPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_Row1PanelMain)
};
