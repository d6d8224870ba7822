#pragma once

#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_KnobUnitAndStepBehaveUnit.h"

#include <atomic>

// Row 1's 16 step columns side by side, steps 1 to 16 from the left.
class Trellix_GuiElement_Row1Unit : public Trellix_GuiCommon
{
public:
    static constexpr int numSteps = 16;

    Trellix_GuiElement_Row1Unit (juce::AudioProcessorValueTreeState& parameters, juce::Button::Listener* editor,
                                 const std::atomic<int>* knobRange);
    ~Trellix_GuiElement_Row1Unit() override;

    // Lights or puts out the LED of step index 0..15; any other index changes nothing.
    void setStepLed (int stepIndex, bool on);

    // Restarts the note knob units' timers at this moment, so that they fall due together
    // (and together with any other timer of their period started now).
    void restartKnobUnitTimersTogether();

    // The key a keyboard holds (trellix::pitch::packKey), for every step's note display.
    void attachKeyInEffect (const std::atomic<int>* key) noexcept
    {
        for (auto* column : columns)
            column->getKnobUnit().attachKeyInEffect (key);
    }

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_KnobUnitAndStepBehaveUnit& getColumn (int stepIndex) { return *columns[stepIndex]; }

private:
    juce::OwnedArray<Trellix_KnobUnitAndStepBehaveUnit> columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_Row1Unit)
};
