#include "engine/RandomWalk.h"

Trellix_RandomWalk::Trellix_RandomWalk()
{
    random.setSeedRandomly();
}

int Trellix_RandomWalk::windowEntry (int i) const noexcept
{
    return (start.load (std::memory_order_relaxed) + i) % 16;
}

int Trellix_RandomWalk::nextStep (int lastPosition) noexcept
{
    const int windowStart = start.load (std::memory_order_relaxed);
    const int windowSize = size.load (std::memory_order_relaxed);

    int i = lastPosition - windowStart;
    if (i < 0)
        i += 16;

    i += random.nextInt (2) == 1 ? 1 : -1;

    if (i < 0)
        i = 1;
    if (i >= windowSize)
        i = windowSize - 2;

    return (windowStart + i) % 16;
}
