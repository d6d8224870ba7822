/*
 * Builds the pattern a new slot starts from: each step takes its kind's default, and the four row
 * values take theirs.
 */
#include "engine/Pattern.h"

namespace trellix
{
Pattern Pattern::defaults() noexcept
{
    // The parameter table's defaults (tests compare the two).
    constexpr float stepDefaults[ids::numStepKinds] = {0.0f, 1.0f, 0.79f, 0.5f, 1.0f, 0.0f, 0.0f};

    Pattern p;
    for (int s = 0; s < ids::numSteps; ++s)
        for (int k = 0; k < ids::numStepKinds; ++k)
            p.values[(std::size_t)stepValue (s, k)] = stepDefaults[k];

    // These four match the row-1 defaults in the parameter table: direction 0, speed 1, step size
    // 14 and start step 0.
    p.values[directionValue] = 0.0f;
    p.values[speedValue] = 1.0f;
    p.values[sizeValue] = 14.0f;
    p.values[startValue] = 0.0f;
    return p;
}
} // namespace trellix
