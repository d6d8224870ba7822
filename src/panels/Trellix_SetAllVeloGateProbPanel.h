#pragma once

#include "panels/GuiElement_SetAllNumbBox.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_SetAllVeloGateProb_TargetParamSelectButton.h"

#include <memory>

// The set-all tool for velocity, gate and probability: the target selector ("-", "V", "G",
// "P") on the left, the set-all number box on the right. Both report to the editor's
// slider listener, which writes the box's value into the chosen value of every step.
class Trellix_SetAllVeloGateProbPanel : public Trellix_GuiCommon
{
public:
    explicit Trellix_SetAllVeloGateProbPanel (juce::Slider::Listener* listener);
    ~Trellix_SetAllVeloGateProbPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_SetAllVeloGateProb_TargetParamSelectButton& getTargetSelector() noexcept { return *targetSelector; }
    GuiElement_SetAllNumbBox& getNumberBox() noexcept { return *numberBox; }

private:
    std::unique_ptr<Trellix_SetAllVeloGateProb_TargetParamSelectButton> targetSelector;
    std::unique_ptr<GuiElement_SetAllNumbBox> numberBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SetAllVeloGateProbPanel)
};
