/*
 * Divides a quarter-note position by the speed's step length in beats to get a whole step index
 * and the fraction into that step.
 */
#include "engine/SongPosition.h"

#include <algorithm>
#include <cmath>

namespace trellix::songPosition
{
double stepBeats (int speedIndex) noexcept
{
    static constexpr double beats[] = {0.125, 0.25, 0.5, 1.0, 2.0, 4.0};
    return beats[std::clamp (speedIndex, 0, 5)];
}

StepPlace stepAt (double ppq, int speedIndex) noexcept
{
    // Negative positions count as 0, so the index starts at 0.
    const double steps = std::max (0.0, ppq) / stepBeats (speedIndex);
    const double whole = std::floor (steps);
    return {(std::int64_t)whole, steps - whole};
}
} // namespace trellix::songPosition
