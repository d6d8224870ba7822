// The random draws as functions of (seed, step index): the same index gives the same
// number whatever was asked before, a walk reached by a jump stands where the played walk
// stands, and the song position maps to steps exactly.
#include "engine/CounterRandom.h"
#include "engine/RandomWalk.h"
#include "engine/SongPosition.h"
#include "engine/StepOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
namespace cr = trellix::counterRandom;

TEST (CounterRandom, DrawsSpreadEvenlyOverTheirRange)
{
    for (const int range : {2, 3, 5, 16, 100})
    {
        std::vector<int> counts ((size_t)range, 0);
        const int draws = 2000 * range;
        for (int i = 0; i < draws; ++i)
        {
            const int d = cr::below (7, cr::probabilityStream, i, range);
            ASSERT_GE (d, 0);
            ASSERT_LT (d, range);
            ++counts[(size_t)d];
        }
        for (int v = 0; v < range; ++v)
            EXPECT_NEAR (counts[(size_t)v], 2000, 200) << "range " << range << ", value " << v;
    }
}

// Neighbouring seeds, streams and indices must not give related numbers: of 64 bits,
// about half differ.
TEST (CounterRandom, NeighboursGiveUnrelatedBits)
{
    const auto differingBits = [] (std::uint64_t a, std::uint64_t b) { return __builtin_popcountll (a ^ b); };

    int total = 0, pairs = 0;
    for (std::int64_t i = 0; i < 1000; ++i)
    {
        const auto x = cr::bits (1, cr::probabilityStream, i);
        for (const auto y : {cr::bits (1, cr::probabilityStream, i + 1), cr::bits (2, cr::probabilityStream, i),
                             cr::bits (1, cr::randomStepStream, i)})
        {
            total += differingBits (x, y);
            ++pairs;
        }
    }
    EXPECT_NEAR ((double)total / pairs, 32.0, 1.0);
}

// Every random direction answers by the step counter alone: asked in any order, after any
// jump, the step for a counter is the one a run through every counter gave.
TEST (StepOrder, RandomDirectionsAnswerByTheCounterAlone)
{
    struct Case
    {
        int direction, start, size;
        std::uint32_t seed;
    };
    const Case cases[] = {{Trellix_StepOrder::randomStep, 0, 16, 1},   {Trellix_StepOrder::randomStep, 12, 7, 99},
                          {Trellix_StepOrder::randomWalk, 0, 16, 1},   {Trellix_StepOrder::randomWalk, 14, 5, 12345},
                          {Trellix_StepOrder::randomWalk, 6, 2, 3},    {Trellix_StepOrder::randomWalk, 3, 11, 4000000000u}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("direction " + std::to_string (c.direction) + ", size " + std::to_string (c.size));
        const auto configure = [&] (Trellix_StepOrder& order)
        {
            order.setDirection (c.direction);
            order.setStart (c.start);
            order.setSize (c.size);
            order.setRandomSeed (c.seed);
        };

        Trellix_StepOrder played;
        configure (played);
        const int count = 3 * Trellix_RandomWalk::movesPerEpoch / 2;
        std::vector<int> steps ((size_t)count);
        for (int i = 0; i < count; ++i)
            steps[(size_t)i] = played.stepForCounter (i);

        Trellix_StepOrder jumping;
        configure (jumping);
        std::vector<int> counters (400);
        std::mt19937 shuffle (c.seed);
        for (auto& counter : counters)
            counter = (int)(shuffle() % (unsigned)count);
        for (const int counter : counters)
            ASSERT_EQ (jumping.stepForCounter (counter), steps[(size_t)counter]) << "counter " << counter;
    }
}

// The walk: inside its window, one step up or down each time (two-step windows alternate),
// every window entry visited; it starts afresh from the window's first step only where an
// epoch of moves begins.
TEST (StepOrder, RandomWalkMovesOneStepInItsWindow)
{
    for (const int size : {2, 3, 5, 16})
    {
        SCOPED_TRACE ("size " + std::to_string (size));
        Trellix_StepOrder order;
        order.setDirection (Trellix_StepOrder::randomWalk);
        order.setStart (13);
        order.setSize (size);
        order.setRandomSeed (77);

        std::vector<int> visits (16, 0);
        int previous = order.getRandomWalk().windowEntry (0);
        const int count = Trellix_RandomWalk::movesPerEpoch + 100;
        for (int c = 0; c < count; ++c)
        {
            const int step = order.stepForCounter (c);
            const int offset = (step - 13 + 16) % 16;
            ASSERT_LT (offset, size) << "left the window at " << c;
            ++visits[(size_t)step];

            const int moves = c + 1;
            if (moves % Trellix_RandomWalk::movesPerEpoch == 0)
                EXPECT_EQ (step, 13) << "a new epoch starts on the window's first step";
            else
            {
                const int move = (step - previous + 16) % 16;
                ASSERT_TRUE (move == 1 || move == 15) << "jumped from " << previous << " to " << step << " at " << c;
            }
            previous = step;
        }

        for (int i = 0; i < size; ++i)
            EXPECT_GT (visits[(size_t)((13 + i) % 16)], count / size / 4) << "entry " << i;
    }
}

// Seeds give different sequences, for each random direction and the probability draws.
TEST (StepOrder, AnotherSeedAnotherSequence)
{
    for (const int direction : {(int)Trellix_StepOrder::randomStep, (int)Trellix_StepOrder::randomWalk})
    {
        std::vector<int> first, second;
        for (const std::uint32_t seed : {1u, 2u})
        {
            Trellix_StepOrder order;
            order.setDirection (direction);
            order.setRandomSeed (seed);
            auto& into = seed == 1u ? first : second;
            for (int c = 0; c < 64; ++c)
                into.push_back (order.stepForCounter (c));
        }
        EXPECT_NE (first, second) << "direction " << direction;
    }
}

TEST (SongPosition, CountsStepsFromTheSongsStart)
{
    struct Case
    {
        double ppq;
        int speed;
        std::int64_t index;
        double fraction;
    };
    const Case cases[] = {
        {0.0, 1, 0, 0.0},     {0.25, 1, 1, 0.0},   {0.3, 1, 1, 0.2},        {33.0, 1, 132, 0.0},  {33.1, 1, 132, 0.4},
        {0.0625, 0, 0, 0.5},  {7.5, 2, 15, 0.0},   {7.5, 3, 7, 0.5},        {7.5, 4, 3, 0.75},    {7.5, 5, 1, 0.875},
        {-0.5, 1, 0, 0.0},    {1.0e9, 0, 8000000000ll, 0.0}, {2.0, 9, 0, 0.5}, // speed beyond the table: a whole note
    };

    for (const auto& c : cases)
    {
        const auto place = trellix::songPosition::stepAt (c.ppq, c.speed);
        EXPECT_EQ (place.index, c.index) << "ppq " << c.ppq << ", speed " << c.speed;
        EXPECT_NEAR (place.fraction, c.fraction, 1.0e-9) << "ppq " << c.ppq << ", speed " << c.speed;
    }
}
} // namespace
