/*
 * Checks the note-number function against a table of knob, octave and settings cases with known
 * results, and checks that a scale index past the last table falls back to that table.
 */
#include "engine/NotePitch.h"
#include "engine/ScaleTables.h"

#include <gtest/gtest.h>

namespace
{
using Settings = trellix::pitch::Settings;

struct PitchCase
{
    const char* name;
    float knob, octaveParameter;
    Settings settings;
    int expected;
};

Settings with (int root, int scale, float knobSpan, int globalOctave, int transpose)
{
    Settings s;
    s.root = root;
    s.scaleIndex = scale;
    s.knobSpan = knobSpan;
    s.globalOctave = globalOctave;
    s.transpose = transpose;
    return s;
}

// Root 0, scale 0, a 12-semitone knob span and no octave shift or transpose; here the knob at 0
// plays 36 and at 1 plays 48.
const Settings defaults = with (0, 0, 12.0f, 0, 0);

TEST (Pitch, QuantiserTable)
{
    // Knob 1/12 at span 12 lands on 37; 10/12 lands on 46.
    const PitchCase cases[] = {
        {"defaults", 0.0f, 1.0f, defaults, 36},
        {"knob max, range 0", 1.0f, 1.0f, defaults, 48},
        {"knob max, range 4", 1.0f, 1.0f, with (0, 0, 60.0f, 0, 0), 96},
        {"major, v 37, root 0", 1.0f / 12.0f, 1.0f, with (0, 1, 12.0f, 0, 0), 36},
        {"major, v 37, root 2", 1.0f / 12.0f, 1.0f, with (2, 1, 12.0f, 0, 0), 38},
        {"melodic minor, v 46", 10.0f / 12.0f, 1.0f, with (0, 4, 12.0f, 0, 0), 47},
        {"ryukyu moves 2 up to 4", 2.0f / 12.0f, 1.0f, with (0, 19, 12.0f, 0, 0), 40},
        {"everything at maximum", 1.0f, 3.0f, with (12, 0, 60.0f, 24, 12), 127},
        {"everything at minimum", 0.0f, 0.0f, with (0, 0, 12.0f, -24, -12), 0},
        {"fractional oct 1.5", 0.0f, 1.5f, defaults, 42},
        {"root 12 is an octave up", 0.0f, 1.0f, with (12, 0, 12.0f, 0, 0), 48},
        {"knob beyond 1 is clamped", 2.0f, 1.0f, defaults, 48},
        {"scale 22 stays inside the tables", 10.0f / 12.0f, 1.0f, with (0, 22, 12.0f, 0, 0), 46},
    };

    // The octave parameter becomes semitones around octave 1: 1.0 adds 0, 1.5 adds 6 (36 becomes
    // 42), 3.0 adds 24 and 0.0 takes 12 away.
    for (const auto& c : cases)
        EXPECT_EQ (trellix::pitch::noteNumber (c.knob, c.octaveParameter * 12.0f - 12.0f, c.settings), c.expected) << c.name;
}

TEST (Pitch, ScaleIndexAboveTheTablesUsesTheLastTable)
{
    // Index 22 clamps to 21, and both return the same table object, not merely an equal one.
    EXPECT_EQ (trellix::clampScaleIndex (22), 21);
    EXPECT_EQ (&trellix::scaleMap (22), &trellix::scaleMap (21));
    EXPECT_STREQ (trellix::scaleName (21), "Octatonic h-w");
}
} // namespace
