#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The running-step lights of row 1: a dark rounded frame around a coloured field in the
// button's on colour while toggled, its button colour otherwise. No text.
class Trellix_StepLed : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
