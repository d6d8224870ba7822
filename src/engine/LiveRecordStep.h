#pragma once

#include "engine/StepOrder.h"

#include <cstdint>

// Live record: which step a key played while the pattern runs writes into. The step that
// plays, while the key comes in the first half of it (from its very first sample); the
// step that plays next, by the row's own step order (direction, window, random draws),
// when the key comes in the later half, as a player who is a little early means the
// next step.
namespace trellix::record
{
struct LiveTarget
{
    int step = 0;             // 0..15
    std::int64_t counter = 0; // the step counter at which the row plays it
};

// `counter`: the playing step's counter as the step order counts it (the engine's step
// counter less the counter at which the playing slot began), -1 before the first step,
// when the key writes the first step the row will play. `samplesIntoStep`: how many
// samples of the step have gone by when the key comes (0 on its first sample), of
// `stepLength`. Audio thread: for the random walk the order's own walk is asked, as the
// engine asks it.
LiveTarget liveRecordStep (Trellix_StepOrder& order, int playingStep, std::int64_t counter, int samplesIntoStep, int stepLength) noexcept;
} // namespace trellix::record
