#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Flat knobs that show a signed value with its unit: the global octave ("goct", -2Oct to
// +2Oct) and the transpose ("tp", -12st to +12st); zero shows "----". The ring has a small
// gap at twelve o'clock; pointer and text are drawn only while the knob is enabled.
class Trellix_CLAF_LfoDepthKnob : public Trellix_CLAF_Common
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    // The text shown for a knob of this name at value v; empty for any other name.
    static juce::String valueText (const juce::String& sliderName, double v);
};
