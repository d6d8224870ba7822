#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Flat knobs with their value in the middle: the knob range ("knobRange"), the MIDI channel
// ("ch") and the swing amount ("swing"). The ring is two-toned and closed; the pointer and the
// text are drawn only while the knob is enabled.
class Trellix_CLAF_FlatNormalKnob : public Trellix_CLAF_Common
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    // The text shown for a knob of this name at value v; empty for any other name.
    static juce::String valueText (const juce::String& sliderName, double v);
};
