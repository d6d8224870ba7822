#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <memory>

// One step's "R" (randomise) and "C" (reset) buttons. They change nothing themselves: the
// editor, listening to both, recognises them by component ID and does the work.
class Trellix_GuiElement_RndRstButton : public Trellix_GuiCommon
{
public:
    Trellix_GuiElement_RndRstButton (int stepNumber, juce::Button::Listener* editor);
    ~Trellix_GuiElement_RndRstButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton& getRandomiseButton() noexcept { return *randomise; }
    juce::TextButton& getResetButton() noexcept { return *reset; }

private:
    std::unique_ptr<juce::TextButton> randomise;
    std::unique_ptr<juce::TextButton> reset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_RndRstButton)
};
