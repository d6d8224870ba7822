#pragma once

#include "panels/Trellix_GuiCommon.h"

// The seven set-all buttons over the step knobs: minimum, -10 %, rotate left, centre,
// rotate right, +10 %, maximum. Each button's name picks the glyph its look-and-feel
// draws; clicks go to the editor as "setall_row1_button0" to "setall_row1_button6".
class Trellix_SetAllKnobsButtons : public Trellix_GuiCommon
{
public:
    explicit Trellix_SetAllKnobsButtons (juce::Button::Listener* listener);
    ~Trellix_SetAllKnobsButtons() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numButtons = 7;
    juce::TextButton& getButton (int k) noexcept { return *buttons[k]; }

private:
    juce::OwnedArray<juce::TextButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_SetAllKnobsButtons)
};
