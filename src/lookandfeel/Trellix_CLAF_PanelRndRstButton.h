#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The randomize/reset buttons of a row panel: a light rounded field on a dark ground that
// darkens under the mouse and turns dark while pressed, when its text turns light.
class Trellix_CLAF_PanelRndRstButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
