#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The octave selector: three equal cells side by side; the cell of the value (0, 1, or 2 and
// above) is filled, the two others are outlined. Hovering brightens both colours.
class Trellix_CLAF_OctSlider : public Trellix_CLAF_Common
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           const juce::Slider::SliderStyle, juce::Slider&) override;
};
