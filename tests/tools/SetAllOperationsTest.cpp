#include "ToolsTestSupport.h"

#include "editor/SetAllOperations.h"

#include <gtest/gtest.h>

#include <functional>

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

Row mapped (const Row& row, const std::function<float (float)>& f)
{
    Row out{};
    for (size_t s = 0; s < row.size(); ++s)
        out[s] = f (row[s]);
    return out;
}

Row rotatedLeft (Row row)
{
    std::rotate (row.begin(), row.begin() + 1, row.end());
    return row;
}

Row rotatedRight (Row row)
{
    std::rotate (row.rbegin(), row.rbegin() + 1, row.rend());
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
    constexpr float nudge = SetAllOperations::noteNudge;

    struct Case
    {
        const char* name;
        Row initial;
        int button;
        Row expected;
    };

    const Case cases[] = {
        {"min", ramp(), 0, filled (0.0f)},
        {"down", ramp(), 1, mapped (ramp(), [=] (float v) { return v - nudge > 0.0f ? v - nudge : 0.0f; })},
        {"down from 0.05", filled (0.05f), 1, filled (0.0f)},
        {"left", ramp(), 2, rotatedLeft (ramp())},
        {"centre", ramp(), 3, filled (0.5f)},
        {"right", ramp(), 4, rotatedRight (ramp())},
        {"up", ramp(), 5, mapped (ramp(), [=] (float v) { return v + nudge < 1.0f ? v + nudge : 1.0f; })},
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
        for (int step = 1; step <= ids::numSteps; ++step)
            expectedAll[(size_t)noteIndex (step)] = c.expected[(size_t)step - 1];

        tools.setAllKnobs (c.button);

        const auto after = snapshot (processor);
        for (int i = 0; i < ids::numParameters; ++i)
            EXPECT_FLOAT_EQ (after[(size_t)i], expectedAll[(size_t)i]) << "index " << i;
    }
}

TEST_F (SetAllOperationsTest, RotatingLeftThenRightGivesTheRowBack)
{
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

    for (const auto& c : {Case{0, -1}, Case{1, ids::kindVelo}, Case{2, ids::kindGate}, Case{3, ids::kindProb}, Case{4, -1}, Case{-1, -1}})
    {
        SCOPED_TRACE ("target " + std::to_string (c.target));
        fillAll (processor, 0.25f, 0.25f);
        auto expected = snapshot (processor);
        if (c.kind >= 0)
            for (int step = 1; step <= ids::numSteps; ++step)
                expected[(size_t)ids::stepParameterIndex (step, c.kind)] = 0.37f;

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

    for (const auto& c : {Case{0.0, 0}, Case{1.01, 1}, Case{2.01, 2}, Case{3.01, 3}, Case{1.99, 1}})
    {
        tools.setSetAllTargetFromSelector (c.selector);
        EXPECT_EQ (processor.setAllTarget.load(), c.target) << c.selector;
    }
}
} // namespace
