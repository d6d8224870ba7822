#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <cmath>

// The octave selector's slider. The look-and-feel draws its three cells over the thirds of
// the slider's width (with a gap at each third), and a click or drag takes the cell under the
// pointer: value 0, 1 or 2. A plain slider would read the pointer against its track, which
// the look-and-feel insets by the thumb's radius, so clicks near a cell's edge picked its
// neighbour.
class Trellix_OctaveCellSlider : public Trellix_WholeStepSnapSlider<2>
{
public:
    using Trellix_WholeStepSnapSlider<2>::Trellix_WholeStepSnapSlider;

    double proportionOfLengthToValue (double proportion) override
    {
        // Back from the proportion of the track to the pointer's x in the slider.
        const auto track = getLookAndFeel().getSliderLayout (*this).sliderBounds;
        const double x = track.getX() + proportion * track.getWidth();
        return cellAt (x, getWidth());
    }

    static int cellAt (double x, int width) noexcept
    {
        if (width <= 0)
            return 0;
        return juce::jlimit (0, 2, (int)std::floor (x * 3.0 / width));
    }
};
