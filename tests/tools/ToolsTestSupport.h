#pragma once

#include "engine/ParameterFacts.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/MessagePump.h"

#include <array>

namespace trellix::test
{
using ParameterValues = std::array<float, ids::numParameters>;

// The normalised value of every parameter, by index.
inline ParameterValues snapshot (const QvParamBase& params)
{
    ParameterValues values{};
    for (int i = 0; i < ids::numParameters; ++i)
        values[(size_t)i] = params.getValueByIndex (i);
    return values;
}

inline bool isSwitchKind (int kind)
{
    return kind == ids::kindTie || kind == ids::kindMute;
}

// Gives every parameter a known value: `continuous` for note, oct, velo, gate, prob and the
// row settings, `switches` for tie and mute.
inline void fillAll (QvParamBase& params, float continuous, float switches)
{
    for (int i = 0; i < ids::numParameters; ++i)
    {
        const int kind = trellix::ParameterTable::shared()[i].stepKind; // -1: not a step's value
        params.setParameterByIndex (i, kind >= 0 && isSwitchKind (kind) ? switches : continuous);
    }
}

// Empties the undo history, so a test's own changes are the only steps in it.
inline void startUndoHistoryHere (TrellixAudioProcessor& processor)
{
    processor.undoManager->beginNewTransaction();
    processor.undoManager->clearUndoHistory();
}

inline int undoStepCount (const TrellixAudioProcessor& processor)
{
    return processor.undoManager->getUndoDescriptions().size();
}

// Lets the undo grouping run well past its 50 ms pause, then waits (up to a few seconds on
// a loaded machine) until everything changed so far is recorded and its step is closed,
// with at least `minimumSteps` steps to undo. Returns whether that happened.
inline bool waitForClosedUndoStep (TrellixAudioProcessor& processor, int minimumSteps)
{
    pumpMessages (150);
    return pumpUntil (
        [&] { return processor.undoManager->getNumActionsInCurrentTransaction() == 0 && undoStepCount (processor) >= minimumSteps; }, 5000);
}
} // namespace trellix::test
