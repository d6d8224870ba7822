/*
 * Checks the step lengths in samples at 44100 Hz and 120 BPM: each index doubles the one before,
 * with fractions dropped.
 */
#include "engine/StepLengthTable.h"

#include <gtest/gtest.h>

TEST (StepLengthTable, LengthsAt120BpmAnd44100)
{
    Trellix_StepLengthTable t (44100.0f, 120.0f);
    EXPECT_EQ (t.stepLength (0), 2756);
    EXPECT_EQ (t.stepLength (1), 5512);
    EXPECT_EQ (t.stepLength (2), 11025);
    EXPECT_EQ (t.stepLength (3), 22050);
    EXPECT_EQ (t.stepLength (4), 44100);
    EXPECT_EQ (t.stepLength (5), 88200);
}
