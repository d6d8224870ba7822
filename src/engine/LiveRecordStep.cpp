/*
 * Maps a live key's timing to the step and counter it writes into.
 */
#include "engine/LiveRecordStep.h"

namespace trellix::record
{
LiveTarget liveRecordStep (Trellix_StepOrder& order, int playingStep, std::int64_t counter, int samplesIntoStep, int stepLength) noexcept
{
    if (counter < 0 || playingStep < 0)
        return {order.stepForCounter (0), 0};
    // With stepLength 100, samples 0 to 49 keep the playing step; 50 onward take the next.
    if (2 * (std::int64_t)samplesIntoStep < (std::int64_t)stepLength)
        return {playingStep, counter};
    return {order.stepForCounter (counter + 1), counter + 1};
}
} // namespace trellix::record
