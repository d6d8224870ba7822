/*
 * Turns a knob's name and value into its centre text, then hands that text to the common flat-knob
 * drawing along with a ring description that is built once.
 */
#include "lookandfeel/Trellix_CLAF_FlatNormalKnob.h"

#include "lookandfeel/Trellix_FlatKnobDrawing.h"

juce::String Trellix_CLAF_FlatNormalKnob::valueText (const juce::String& sliderName, double v)
{
    // Adding 1.01 turns the zero-based value into a one-based octave count and absorbs rounding
    // just below a whole number, so 0.999 gives 2Oct.
    if (sliderName == "knobRange")
        return juce::String ((int)(v + 1.01)) + "Oct";
    if (sliderName == "ch")
        return juce::String ((int)v + 1);
    if (sliderName == "swing")
        return juce::String ((int)(100.01 * v)).paddedLeft ('0', 3) + "%";
    return {};
}

void Trellix_CLAF_FlatNormalKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                    float startAngle, float endAngle, juce::Slider& slider)
{
    using juce::MathConstants;
    // Built on the first call and reused for every knob this look-and-feel draws.
    static const Trellix_FlatKnobDrawing drawing{
        {{-0.74f * MathConstants<float>::pi, -1.26f * MathConstants<float>::pi, 0.93f, juce::Colour (0xff121212)},
         {1.3f * MathConstants<float>::pi, 2.7f * MathConstants<float>::pi, 0.87f, juce::Colour (0xff121212).brighter (0.1f)}},
        0.15f,
        0.36f,
        true};

    drawing.draw (g, x, y, width, height, sliderPos, startAngle, endAngle, slider, valueText (slider.getName(), slider.getValue()));
}
