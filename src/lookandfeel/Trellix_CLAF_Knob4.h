#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The step knobs of row 1: a shaded disc inside a ring that is open at the bottom, a white
// pointer, and the slider's name ("1" to "16") as a caption under the knob.
class Trellix_CLAF_Knob4 : public Trellix_CLAF_Common
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
};
