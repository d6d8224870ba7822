#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Sliders that must stay invisible because a label or buttons are drawn over them: all three
// linear-slider methods draw nothing, while the slider keeps its mouse handling.
class Trellix_CLAF_CtrlSlider : public Trellix_CLAF_Common
{
public:
    void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, const juce::Slider::SliderStyle,
                           juce::Slider&) override
    {
    }
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float, const juce::Slider::SliderStyle,
                                     juce::Slider&) override
    {
    }
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float, const juce::Slider::SliderStyle,
                                juce::Slider&) override
    {
    }
};
