#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The tie and mute switches of row 1: a flat light fill while toggled, a flat dark one
// otherwise, and under the mouse a frame 3 % of the width thick (black on a toggled button,
// white on an untoggled one). The text colours are the look-and-feel's own.
class Trellix_CLAF_TieMuteButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
