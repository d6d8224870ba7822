#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The MIDI panic button: a rounded field in the button colour (its on colour while held down)
// over a darker lower edge, and the text in the look-and-feel's text colours.
class QvCLAF_MidiPanicButton : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
};
