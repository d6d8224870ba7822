/*
 * Tests how Trellix_StepOrder turns a running counter into a step inside a window of a given start
 * and size on a ring of 16 steps, where step 15 is followed by 0. The parameterized cases fix the
 * first ten steps for each direction. The random-step test checks that draws spread evenly. The
 * random-walk tests check that the walk stays in its window and moves by exactly one step.
 */
#include "engine/StepOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Asks for counters 0 through count-1 in rising order, as playback would.
std::vector<int> firstSteps (Trellix_StepOrder& order, int count)
{
    std::vector<int> steps;
    for (int c = 0; c < count; ++c)
        steps.push_back (order.stepForCounter (c));
    return steps;
}

struct OrderCase
{
    int direction, start, size;
    std::vector<int> expected;
};

class StepOrderSequence : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P (StepOrderSequence, FirstTenSteps)
{
    const auto& c = GetParam();
    Trellix_StepOrder order;
    order.setDirection (c.direction);
    order.setSize (c.size);
    order.setStart (c.start);
    EXPECT_EQ (firstSteps (order, 10), c.expected);
}

// With start 0 and size 4, direction 2 turns without repeating the end steps (a period of 6),
// while direction 3 plays each end twice (a period of 8). Start 13 with size 5 wraps 15 to 0.
INSTANTIATE_TEST_SUITE_P (
    Directions, StepOrderSequence,
    ::testing::Values (OrderCase{0, 14, 4, {14, 15, 0, 1, 14, 15, 0, 1, 14, 15}}, OrderCase{1, 14, 4, {1, 0, 15, 14, 1, 0, 15, 14, 1, 0}},
                       OrderCase{2, 0, 4, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}}, OrderCase{3, 0, 4, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
                       OrderCase{2, 13, 5, {13, 14, 15, 0, 1, 0, 15, 14, 13, 14}}, OrderCase{0, 0, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                       OrderCase{6, 9, 16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST (StepOrder, RandomDirectionCoversEveryStepEvenly)
{
    Trellix_StepOrder order;
    order.setDirection (Trellix_StepOrder::randomStep);
    order.setStart (10);
    order.setSize (16);
    order.setRandomSeed (1234);

    int counts[16] = {};
    const int draws = 16000;
    for (int c = 0; c < draws; ++c)
        ++counts[order.stepForCounter (c)];

    for (int step = 0; step < 16; ++step)
        EXPECT_NEAR (counts[step], draws / 16, 150) << "step " << step;
}

TEST (StepOrder, RandomWalkStaysInItsWindowAndMovesOneStep)
{
    Trellix_StepOrder order;
    order.setDirection (Trellix_StepOrder::randomWalk);
    order.setStart (14);
    order.setSize (5); // window 14, 15, 0, 1, 2
    order.setRandomSeed (99);

    int previous = order.stepForCounter (0);
    for (int c = 1; c < 500; ++c)
    {
        const int step = order.stepForCounter (c);
        // Adding 16 before taking the modulus keeps the offset non-negative, so steps 14, 15, 0, 1
        // and 2 give offsets 0 to 4.
        const int offset = (step - 14 + 16) % 16;
        ASSERT_LT (offset, 5) << "left the window at " << c;
        // A move of 15 is one step backwards on the ring.
        const int move = (step - previous + 16) % 16;
        ASSERT_TRUE (move == 1 || move == 15) << "jumped from " << previous << " to " << step;
        previous = step;
    }
}

TEST (StepOrder, RandomWalkOfTwoStepsAlternates)
{
    Trellix_StepOrder order;
    order.setDirection (Trellix_StepOrder::randomWalk);
    order.setStart (6);
    order.setSize (2);

    // In a window of two, any move by one step lands on the other step, so the walk must
    // alternate.
    int previous = order.stepForCounter (0);
    for (int c = 1; c < 50; ++c)
    {
        const int step = order.stepForCounter (c);
        EXPECT_TRUE (step == 6 || step == 7);
        EXPECT_NE (step, previous);
        previous = step;
    }
}
} // namespace
