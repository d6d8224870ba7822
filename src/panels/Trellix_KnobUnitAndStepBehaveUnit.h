#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_GuiElement_KnobUnit.h"
#include "panels/Trellix_GuiElement_Row1_StepBehaveUnit.h"

#include <atomic>
#include <memory>

// One step column: the knob unit above, the behaviour unit below on a dark ground whose top
// corners are rounded.
class Trellix_KnobUnitAndStepBehaveUnit : public Trellix_GuiCommon
{
public:
    Trellix_KnobUnitAndStepBehaveUnit (int stepNumber, juce::AudioProcessorValueTreeState& parameters, juce::Button::Listener* editor,
                                       const std::atomic<int>* knobRange);
    ~Trellix_KnobUnitAndStepBehaveUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_GuiElement_KnobUnit& getKnobUnit() noexcept { return *knobUnit; }
    Trellix_GuiElement_Row1_StepBehaveUnit& getBehaveUnit() noexcept { return *behaveUnit; }

private:
    std::unique_ptr<Trellix_GuiElement_KnobUnit> knobUnit;
    std::unique_ptr<Trellix_GuiElement_Row1_StepBehaveUnit> behaveUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_KnobUnitAndStepBehaveUnit)
};
