#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The set-all target selector's slider: it stops on 0, 1.01, 2.01 and 3.01. The editor reads
// the target by truncating the value, and the extra hundredth keeps that truncation on the
// chosen button even after the slider's 0.01 interval rounding.
class Trellix_SetAllTargetSnapSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double snapValue (double attemptedValue, DragMode) override { return stopFor (attemptedValue); }

    static double stopFor (double attemptedValue)
    {
        if (attemptedValue < 1.0)
            return 0.0;
        if (attemptedValue < 2.0)
            return (double)1.01f;
        if (attemptedValue < 3.0)
            return (double)2.01f;
        return (double)3.01f;
    }
};
