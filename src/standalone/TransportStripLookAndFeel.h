#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The drawing of the Standalone's transport strip, in the editor header's manner: flat light
// buttons with dark text that light up in the editor's blue while on (Play while playing,
// the preview sound while on), black seven-segment displays for the tempo and the bar and
// beat, a thin blue volume bar, and light captions on the dark strip.
class TransportStripLookAndFeel : public Trellix_CLAF_Common
{
public:
    TransportStripLookAndFeel();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOverButton,
                               bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    // The tempo and the bar and beat ("transport_tempo", "transport_position") are drawn as
    // seven-segment displays; other labels as plain light text.
    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    static constexpr juce::uint32 stripColour = 0xff1f1f1f;
    static constexpr juce::uint32 buttonColour = 0xffcccccc;
    static constexpr juce::uint32 buttonTextColour = 0xff383838;
    static constexpr juce::uint32 litColour = 0xff51a7f9;
    static constexpr juce::uint32 displayColour = 0xff0c0c0c;
    static constexpr juce::uint32 digitColour = 0xff51a7f9;
    static constexpr juce::uint32 captionColour = 0xff9a9a9a;
    static constexpr juce::uint32 textColour = 0xffdddddd;

    static bool isDisplay (const juce::Label&);
    static void drawDisplay (juce::Graphics&, juce::Rectangle<int> area, const juce::String& text, bool dim);
};
