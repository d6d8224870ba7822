#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The set-all buttons: no body, a faint frame under the mouse, and one glyph of the "Arrows2"
// face chosen (and turned) by the button's name: "max", "up", "c", "down", "min", "left"
// and "right". A button with any other name shows only the hover frame.
class Trellix_CLAF_SetAllKnobButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    struct Glyph
    {
        const char* text; // one character of the "Arrows2" face
        float rotation;   // clockwise, in radians, about the button's centre
        juce::Justification justification;
    };

    // The glyph for a button name, or nullptr when the name has none.
    static const Glyph* glyphForName (const juce::String& buttonName);
};
