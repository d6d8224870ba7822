#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Menu buttons, the preset browsing arrows among them: a flat dark fill that lightens under the
// mouse, a thin black frame, and light text. The texts "Q" and "R" are drawn as the right and
// left triangles of the "Arrows" face.
class Trellix_CLAF_MenuButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
