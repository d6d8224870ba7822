#pragma once

#include "panels/Trellix_ButtonStripSlider.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_SetAllTargetSnapSlider.h"

#include <memory>

// Chooses what the set-all tool writes: "-" (nothing), "V", "G" or "P". One invisible slider
// (component ID "setalltarget") lies over four indicator buttons, takes every click and drag
// and picks the button under the pointer; it stops on 0, 1.01, 2.01 and 3.01, so the editor
// truncates its value to get the target. The button of the current value lights after every
// change, wherever it came from.
class Trellix_SetAllVeloGateProb_TargetParamSelectButton : public Trellix_GuiCommon, private juce::Value::Listener
{
public:
    using SnapSlider = Trellix_SetAllTargetSnapSlider;

    explicit Trellix_SetAllVeloGateProb_TargetParamSelectButton (juce::Slider::Listener* editor);
    ~Trellix_SetAllVeloGateProb_TargetParamSelectButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    // Lights the button of the slider's value (on the next message).
    void timerCallback() override;
    void handleAsyncUpdate() override;

    juce::Slider& getSlider() noexcept { return *slider; }

    // Shows target 0..3 (the one in effect, when a window opens) without telling anyone.
    void showTarget (int target);
    // The slider's stop for target 0..3.
    static double valueForTarget (int target);
    juce::TextButton& getButton (int index) { return *buttons[index]; }

    static constexpr int numTargets = 4;

private:
    void valueChanged (juce::Value&) override;

    std::unique_ptr<Trellix_ButtonStripSlider<SnapSlider>> slider;
    juce::OwnedArray<juce::TextButton> buttons;
    int lastShownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SetAllVeloGateProb_TargetParamSelectButton)
};
