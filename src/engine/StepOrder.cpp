/*
 * Maps a step counter to one of the 16 steps by folding it into a window of size steps from start,
 * wrapping past 15 back to 0.
 */
#include "engine/StepOrder.h"

#include "engine/CounterRandom.h"

#include <algorithm>

void Trellix_StepOrder::setDirection (int newDirection) noexcept
{
    direction.store (newDirection, std::memory_order_relaxed);
}

void Trellix_StepOrder::setSize (int newSize) noexcept
{
    // Keeping size at 2 or more keeps the pingPongOnce period 2 * s - 2 nonzero.
    newSize = std::clamp (newSize, 2, 16);
    size.store (newSize, std::memory_order_relaxed);
    walk.setSize (newSize);
}

void Trellix_StepOrder::setStart (int newStart) noexcept
{
    newStart = std::clamp (newStart, 0, 15);
    start.store (newStart, std::memory_order_relaxed);
    walk.setStart (newStart);
}

int Trellix_StepOrder::stepForCounter (std::int64_t c) noexcept
{
    const int s = getSize();
    const int a = getStart();

    switch (getDirection())
    {
        case forward:
            return wrap (a + (int)(c % s));
        case backward:
            return wrap (a + s - 1 - (int)(c % s));
        case pingPongOnce:
            // E.g. size 4: positions cycle 0,1,2,3,2,1, so each end plays once per turn.
            return wrap (a + pingPongA ((int)(c % (2 * s - 2)), s));
        case pingPongTwice:
            // Size 4 gives 0,1,2,3,3,2,1,0.
            return wrap (a + pingPongB ((int)(c % (2 * s)), s));
        case randomStep:
            return wrap (a + trellix::counterRandom::below (getRandomSeed(), trellix::counterRandom::randomStepStream, c, s));
        case randomWalk:
            return walk.stepForCounter (getRandomSeed(), c);
        // firstStepOnly and unknown directions give step 0, not the start step.
        default:
            return 0;
    }
}
