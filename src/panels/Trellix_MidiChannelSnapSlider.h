#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// The MIDI channel knob's slider: a drag rounds down to a whole channel index and leaves the
// clamping to the slider's range, so the value is never fractional.
class Trellix_MidiChannelSnapSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double snapValue (double attemptedValue, DragMode) override { return (double)std::floor ((float)attemptedValue); }
};
