#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The per-step randomize/reset buttons: a flat fill in the button colour (lifted a little
// under the mouse, the on colour while pressed) and the text in the look-and-feel's text
// colours, the on colour while pressed.
class Trellix_CLAF_RndRstButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
