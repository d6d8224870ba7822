/*
 * Checks the snapValue rule of seven slider types by building a fresh slider for each case through
 * a factory and comparing what snapValue returns for an absolute drag with the step expected. The
 * cases cover values below the minimum, on a step, just under a step and past the maximum. The
 * target slider's steps are whole numbers plus 0.01 held as a float, and the midi channel case at
 * -0.5 expects only flooring.
 */
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_MidiChannelSnapSlider.h"
#include "panels/Trellix_SetAllTargetSnapSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// One row of the table: slider is only the label printed on failure, make builds the slider under
// test, and expected is compared exactly with EXPECT_EQ, so it has to match the snapped double bit
// for bit.
struct SnapCase
{
    const char* slider;
    std::function<std::unique_ptr<juce::Slider>()> make;
    double attempted;
    double expected;
};

// Returns a factory rather than a slider, so each case gets its own default-constructed instance
// and no state carries from one case to the next.
template <typename S> std::function<std::unique_ptr<juce::Slider>()> maker()
{
    return [] { return std::make_unique<S>(); };
}

// The template arguments match the tops the cases expect: the octave slider stops at 2 and the
// direction slider at 5.
const auto octave = maker<Trellix_WholeStepSnapSlider<2>>();
const auto direction = maker<Trellix_WholeStepSnapSlider<5>>();
// The target expectations are written as (double)1.01f and so on, because widening the float gives
// a value that differs from the double literal 1.01, and EXPECT_EQ would then fail.
const auto target = maker<Trellix_SetAllTargetSnapSlider>();
const auto midiChannel = maker<Trellix_MidiChannelSnapSlider>();
const auto knobRange = maker<Trellix_GuiCommon::SnapKnobKnobRange>();
const auto goct = maker<Trellix_GuiCommon::SnapKnobGoct>();
const auto transpose = maker<Trellix_GuiCommon::SnapKnobTp>();

// Below the minimum, on and between the steps, and past the maximum, for all seven sliders.
const SnapCase snapCases[] = {
    {"octave", octave, -0.5, 0},
    {"octave", octave, 0.99, 0},
    {"octave", octave, 1.0, 1},
    {"octave", octave, 1.99, 1},
    {"octave", octave, 2.5, 2},
    {"octave", octave, 7.0, 2},
    {"direction", direction, -3.0, 0},
    {"direction", direction, 2.7, 2},
    {"direction", direction, 4.999, 4},
    {"direction", direction, 5.0, 5},
    {"direction", direction, 6.0, 5},
    {"target", target, -1.0, 0},
    {"target", target, 0.999, 0},
    {"target", target, 1.0, (double)1.01f},
    {"target", target, 2.5, (double)2.01f},
    {"target", target, 3.0, (double)3.01f},
    {"target", target, 4.01, (double)3.01f},
    {"target", target, 9.0, (double)3.01f},
    {"midi channel", midiChannel, 0.0, 0},
    {"midi channel", midiChannel, 3.999, 3},
    {"midi channel", midiChannel, 14.5, 14},
    {"midi channel", midiChannel, -0.5, -1}, // floor only; the slider's range clamps afterwards
    {"knob range", knobRange, -0.1, 0},
    {"knob range", knobRange, 3.9, 3},
    {"knob range", knobRange, 4.0, 4},
    {"knob range", knobRange, 12.0, 4},
    {"goct", goct, -2.0, 0},
    {"goct", goct, 1.5, 1},
    {"goct", goct, 5.0, 4},
    {"transpose", transpose, -1.0, 0},
    {"transpose", transpose, 12.4, 12},
    {"transpose", transpose, 23.99, 23},
    {"transpose", transpose, 24.0, 24},
    {"transpose", transpose, 30.0, 24},
};
} // namespace

TEST (SnapSlider, EachRuleGivesItsStepsAndClampsBelowAndAbove)
{
    for (const auto& c : snapCases)
    {
        auto slider = c.make();
        // Only snapValue is called; the slider's own range clamping is not involved, which is why
        // the midi channel case expects -1.
        EXPECT_EQ (slider->snapValue (c.attempted, juce::Slider::absoluteDrag), c.expected) << c.slider << " at " << c.attempted;
    }
}
