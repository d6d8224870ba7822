/*
 * Maps the octave and transpose values to signed text with a unit and draws them with the common
 * flat-knob drawing, using a one-part ring description built once.
 */
#include "lookandfeel/Trellix_CLAF_LfoDepthKnob.h"

#include "lookandfeel/Trellix_FlatKnobDrawing.h"

namespace
{
juce::String signedWithUnit (int n, const char* unit)
{
    // Zero shows dashes. Positive values get an explicit plus, and negatives keep their own minus,
    // so 3 gives "+3st" and -3 gives "-3st".
    if (n == 0)
        return "----";
    return (n >= 1 ? "+" : "") + juce::String (n) + unit;
}
} // namespace

juce::String Trellix_CLAF_LfoDepthKnob::valueText (const juce::String& sliderName, double v)
{
    if (sliderName == "goct")
    {
        // The value splits at whole numbers into -2 to +2, so 2.5 gives 0 and anything from 4.0 up
        // gives +2.
        const int octave = v < 1.0 ? -2 : v < 2.0 ? -1 : v < 3.0 ? 0 : v < 4.0 ? 1 : 2;
        return signedWithUnit (octave, "Oct");
    }
    if (sliderName == "tp")
        return signedWithUnit ((int)(v - 12.0), "st");
    return {};
}

void Trellix_CLAF_LfoDepthKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                                                  float endAngle, juce::Slider& slider)
{
    using juce::MathConstants;
    static const Trellix_FlatKnobDrawing drawing{
        {{-0.04f * MathConstants<float>::pi, -1.96f * MathConstants<float>::pi, 0.87f, juce::Colour (0xff121212).brighter (0.1f)}},
        0.23f,
        0.38f,
        false};

    drawing.draw (g, x, y, width, height, sliderPos, startAngle, endAngle, slider, valueText (slider.getName(), slider.getValue()));
}
