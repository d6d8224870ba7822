#include "engine/StepOrder.h"

#include <algorithm>

Trellix_StepOrder::Trellix_StepOrder()
{
    random.setSeedRandomly();
}

void Trellix_StepOrder::setDirection (int newDirection) noexcept
{
    direction.store (newDirection, std::memory_order_relaxed);
}

void Trellix_StepOrder::setSize (int newSize) noexcept
{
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

int Trellix_StepOrder::stepForCounter (int c) noexcept
{
    const int s = getSize();
    const int a = getStart();

    switch (getDirection())
    {
        case forward:
            position = wrap (a + c % s);
            break;
        case backward:
            position = wrap (a + s - 1 - c % s);
            break;
        case pingPongOnce:
            position = wrap (a + pingPongA (c % (2 * s - 2), s));
            break;
        case pingPongTwice:
            position = wrap (a + pingPongB (c % (2 * s), s));
            break;
        case randomStep:
            position = wrap (a + random.nextInt (s));
            break;
        case randomWalk:
            position = walk.nextStep (position);
            break;
        default:
            position = 0;
            break;
    }

    return position;
}
