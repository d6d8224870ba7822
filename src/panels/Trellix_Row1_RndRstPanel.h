#pragma once

#include "panels/Trellix_RowControlPanel_RndRstButton.h"

// The row randomise/reset buttons, one R/C pair per step value: note, octave, velocity,
// gate, probability, tie and mute, left to right.
class Trellix_Row1_RndRstPanel : public Trellix_GuiCommon
{
public:
    explicit Trellix_Row1_RndRstPanel (juce::Button::Listener* listener);
    ~Trellix_Row1_RndRstPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numPairs = 7;
    Trellix_RowControlPanel_RndRstButton& getPair (int index) noexcept { return *pairs[index]; }

private:
    juce::OwnedArray<Trellix_RowControlPanel_RndRstButton> pairs;
    juce::StringArray captions;
    juce::StringArray idPrefixes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_Row1_RndRstPanel)
};
