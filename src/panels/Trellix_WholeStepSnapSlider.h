#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// A slider that only stops on whole numbers 0..maximum: a drag or click rounds down to the
// step below and clamps, so attempts under 0 give 0 and attempts past the top give the
// maximum. Used with maximum 2 by the octave selector, 4 by the knob-range and global-octave
// knobs, 5 by the direction selector and 24 by the transpose knob.
template <int maximum> class Trellix_WholeStepSnapSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double snapValue (double attemptedValue, DragMode) override
    {
        for (int step = 1; step <= maximum; ++step)
            if (attemptedValue < step)
                return step - 1;
        return maximum;
    }
};
