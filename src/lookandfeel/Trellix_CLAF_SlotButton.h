#pragma once

#include "lookandfeel/Trellix_CLAF_MenuButton.h"

// The pattern slot buttons A..H in the header: the menu buttons' flat fill, frame and text,
// lit (light fill, dark text) while the button's toggle state is on: the playing slot, and
// the queued one in the blink's lit phase.
class Trellix_CLAF_SlotButton : public Trellix_CLAF_MenuButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    static constexpr juce::uint32 litFill = 0xffcccccc, litText = 0xff303030;
};
