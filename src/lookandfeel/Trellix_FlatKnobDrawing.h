#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The flat knobs' common drawing: a hover frame, the ring segments, the short pointer and the
// value text in the middle. The two flat knob look-and-feels differ only in the values below.
struct Trellix_FlatKnobDrawing
{
    struct RingSegment
    {
        float fromAngle;
        float toAngle;
        float innerProportion;
        juce::Colour colour;
    };

    std::vector<RingSegment> ring;
    float pointerLength;         // as a proportion of the radius
    float textInsetVertical;     // as a proportion of the diameter
    bool fontHeightFromTextArea; // true: int(0.9 x text area height); false: 0.3 x diameter

    void draw (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle, float endAngle, juce::Slider&,
               const juce::String& text) const;
};
