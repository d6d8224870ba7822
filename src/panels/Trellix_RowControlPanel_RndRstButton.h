#pragma once

#include "panels/Trellix_GuiCommon.h"

// One caption of the row randomise/reset panel ("N", "O", "V", ...): an "R" button that
// randomises that value of every step and a "C" button that resets it. The buttons only
// report clicks; their component IDs are the prefix + "rnd" and the prefix + "rst".
class Trellix_RowControlPanel_RndRstButton : public Trellix_GuiCommon
{
public:
    Trellix_RowControlPanel_RndRstButton (const juce::String& caption, juce::Button::Listener* listener,
                                          const juce::String& componentIdPrefix);
    ~Trellix_RowControlPanel_RndRstButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Names the value for assistive technologies: "Randomise velocity row", "Reset velocity row".
    void setValueName (const juce::String& valueName);

    juce::TextButton& getRandomiseButton() noexcept { return *buttons[0]; }
    juce::TextButton& getResetButton() noexcept { return *buttons[1]; }

private:
    const juce::String caption;
    juce::OwnedArray<juce::TextButton> buttons; // R, C

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_RowControlPanel_RndRstButton)
};
