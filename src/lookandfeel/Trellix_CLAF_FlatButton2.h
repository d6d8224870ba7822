#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Direction indicator and set-all target buttons: a rounded dark body with a rounded inner
// field in the button's on colour while toggled, a thin frame, and the text in "Robot Bold".
// Hover and press change nothing.
class Trellix_CLAF_FlatButton2 : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
