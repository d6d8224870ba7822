/*
 * Tests the set-all tools on the note row and on the kinds the number box can target. Each case
 * fills every parameter with 0.25, writes the notes it needs and predicts the whole snapshot with
 * only the expected indices changed. It then runs one call and compares every parameter, so a tool
 * that touched anything else fails. setNotes and notes map step s to element s - 1 of a Row.
 */
#include "ToolsTestSupport.h"

#include "editor/SetAllOperations.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

using Row = std::array<float, ids::numSteps>;

int noteIndex (int step)
{
    return ids::stepParameterIndex (step, ids::kindNote);
}

// 0.03, 0.09, ..., 0.93: sixteen different values, some below the down step.
Row ramp()
{
    // s = 15 gives 0.03 + 0.9 = 0.93. The first two values are below the 0.09984 down step, so one
    // down press takes them to 0.
    Row row{};
    for (int s = 0; s < ids::numSteps; ++s)
        row[(size_t)s] = 0.03f + 0.06f * (float)s;
    return row;
}

Row filled (float v)
{
    Row row{};
    row.fill (v);
    return row;
}

struct SetAllOperationsTest : ::testing::Test
{
    TrellixAudioProcessor processor;
    SetAllOperations tools{processor};

    void setNotes (const Row& row)
    {
        for (int step = 1; step <= ids::numSteps; ++step)
            processor.setParameterByIndex (noteIndex (step), row[(size_t)step - 1]);
    }

    Row notes() const
    {
        Row row{};
        for (int step = 1; step <= ids::numSteps; ++step)
            row[(size_t)step - 1] = processor.getValueByIndex (noteIndex (step));
        return row;
    }
};

TEST_F (SetAllOperationsTest, ButtonsSetNudgeAndRotateTheNotesOnly)
{
    struct Case
    {
        const char* name;
        Row initial;
        int button;
        Row expected;
    };

    // The ramp is 0.03, 0.09, ..., 0.93; down and up move by 0.09984.
    const Case cases[] = {
        {"min", ramp(), 0, filled (0.0f)},
        {"down",
         ramp(),
         1,
         {0.0f, 0.0f, 0.05016f, 0.11016f, 0.17016f, 0.23016f, 0.29016f, 0.35016f, 0.41016f, 0.47016f, 0.53016f, 0.59016f, 0.65016f,
          0.71016f, 0.77016f, 0.83016f}},
        {"down from 0.05", filled (0.05f), 1, filled (0.0f)},
        {"left",
         ramp(),
         2,
         {0.09f, 0.15f, 0.21f, 0.27f, 0.33f, 0.39f, 0.45f, 0.51f, 0.57f, 0.63f, 0.69f, 0.75f, 0.81f, 0.87f, 0.93f, 0.03f}},
        {"left, two values",
         {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
         2,
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f}},
        {"centre", ramp(), 3, filled (0.5f)},
        {"right",
         ramp(),
         4,
         {0.93f, 0.03f, 0.09f, 0.15f, 0.21f, 0.27f, 0.33f, 0.39f, 0.45f, 0.51f, 0.57f, 0.63f, 0.69f, 0.75f, 0.81f, 0.87f}},
        {"right, two values",
         {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
         4,
         {1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"up",
         ramp(),
         5,
         {0.12984f, 0.18984f, 0.24984f, 0.30984f, 0.36984f, 0.42984f, 0.48984f, 0.54984f, 0.60984f, 0.66984f, 0.72984f, 0.78984f, 0.84984f,
          0.90984f, 0.96984f, 1.0f}},
        {"up from 0.95", filled (0.95f), 5, filled (1.0f)},
        {"max", ramp(), 6, filled (1.0f)},
        {"no such button", ramp(), 7, ramp()},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fillAll (processor, 0.25f, 0.25f);
        setNotes (c.initial);
        auto expectedAll = snapshot (processor);
        // Only the sixteen note indices are expected to move; every other parameter keeps 0.25.
        for (int step = 1; step <= ids::numSteps; ++step)
            expectedAll[(size_t)noteIndex (step)] = c.expected[(size_t)step - 1];

        tools.setAllKnobs (c.button);

        const auto after = snapshot (processor);
        // Down and up add or subtract 0.09984 in float, so 0.15 - 0.09984 is stored only close to
        // 0.05016, hence the tolerance. In the clamped cases, 0.03 - 0.09984 ends at 0 and 0.93 +
        // 0.09984 ends at 1.
        for (int i = 0; i < ids::numParameters; ++i)
            EXPECT_NEAR (after[(size_t)i], expectedAll[(size_t)i], 1.0e-6f) << "index " << i;
    }
}

TEST_F (SetAllOperationsTest, RotatingLeftThenRightGivesTheRowBack)
{
    // Rotation only moves values and does no arithmetic, so an exact comparison holds: left then
    // right, and right then left, each give the row back.
    setNotes (ramp());

    tools.setAllKnobs (SetAllOperations::setAllRotateLeft);
    tools.setAllKnobs (SetAllOperations::setAllRotateRight);
    EXPECT_EQ (notes(), ramp());

    tools.setAllKnobs (SetAllOperations::setAllRotateRight);
    tools.setAllKnobs (SetAllOperations::setAllRotateLeft);
    EXPECT_EQ (notes(), ramp());
}

TEST_F (SetAllOperationsTest, NumberBoxWritesTheTargetKindOnly)
{
    struct Case
    {
        int target;
        int kind; // -1: nothing is written
    };

    // Targets 1 to 3 write velo, gate and prob. Targets 0, 4 and -1 write nothing, which shows as
    // the snapshot staying at 0.25 everywhere.
    for (const auto& c : {Case{0, -1}, Case{1, ids::kindVelo}, Case{2, ids::kindGate}, Case{3, ids::kindProb}, Case{4, -1}, Case{-1, -1}})
    {
        SCOPED_TRACE ("target " + std::to_string (c.target));
        fillAll (processor, 0.25f, 0.25f);
        auto expected = snapshot (processor);
        if (c.kind >= 0)
            for (int step = 1; step <= ids::numSteps; ++step)
                expected[(size_t)ids::stepParameterIndex (step, c.kind)] = 0.37f;

        // setAllFromNumberBox takes its kind from the processor's setAllTarget, which is set
        // directly here rather than through the selector.
        processor.setAllTarget = c.target;
        tools.setAllFromNumberBox (0.37f);

        EXPECT_EQ (snapshot (processor), expected);
    }
}

TEST_F (SetAllOperationsTest, TargetSelectorValueIsTruncated)
{
    struct Case
    {
        double selector;
        int target;
    };

    // The cases run in order on one processor, each overwriting the last. 1.99 giving 1 right
    // after 3.01 gave 3 shows that the value is cut down, not rounded to 2.
    for (const auto& c : {Case{0.0, 0}, Case{1.01, 1}, Case{2.01, 2}, Case{3.01, 3}, Case{1.99, 1}})
    {
        tools.setSetAllTargetFromSelector (c.selector);
        EXPECT_EQ (processor.setAllTarget.load(), c.target) << c.selector;
    }
}
} // namespace
