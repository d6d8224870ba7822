#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The editor's default look-and-feel, installed for the whole desktop while the editor is
// open: plain flat buttons for every button without a look-and-feel of its own, and alert
// windows in "Robot Medium". Everything else is LookAndFeel_V3's, drawn with the embedded
// typefaces.
class TRELLIX_CustomLookAndFeel : public Trellix_CLAF_Common
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
};
