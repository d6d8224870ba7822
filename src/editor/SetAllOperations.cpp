/*
 * Turns row-1 button numbers, number-box values and target-selector values into writes of step
 * parameters, using the processor's index-based get and set, and passes Undo and Redo to the
 * processor's undo manager. setAllKnobs works only on the note value of each step.
 * setAllFromNumberBox reads the atomic set-all target that setSetAllTargetFromSelector stores, so
 * what the box writes depends on the last selector move. The only state kept here is the reference
 * to the processor.
 */
#include "editor/SetAllOperations.h"

#include "engine/ParameterIds.h"
#include "plugin/TrellixAudioProcessor.h"

#include <algorithm>
#include <array>

namespace
{
namespace ids = trellix::ids;

// Maps a 1-based step number (1..numSteps) to the flat parameter index of that step's note value.
int noteIndex (int stepNumber) noexcept
{
    return ids::stepParameterIndex (stepNumber, ids::kindNote);
}
} // namespace

SetAllOperations::SetAllOperations (TrellixAudioProcessor& processorToEdit) : owner (processorToEdit) {}

SetAllOperations::~SetAllOperations() = default;

void SetAllOperations::setAllKnobs (int buttonNumber)
{
    auto writeAll = [this] (float value)
    {
        for (int step = 1; step <= ids::numSteps; ++step)
            owner.setParameterByIndex (noteIndex (step), value);
    };

    // Each step reads its own value just before it is written.
    auto nudgeAll = [this] (float delta)
    {
        for (int step = 1; step <= ids::numSteps; ++step)
        {
            const float v = owner.getValueByIndex (noteIndex (step)) + delta;
            // Only the side the delta moves toward is clamped: up from 0.95 gives 0.95 + 0.09984 =
            // 1.04984, held at 1.0; down from 0.05 gives -0.04984, held at 0.0.
            const float clamped = delta < 0.0f ? (v > 0.0f ? v : 0.0f) : (v < 1.0f ? v : 1.0f);
            owner.setParameterByIndex (noteIndex (step), clamped);
        }
    };

    // All 16 values are read before any is written, so the row turns as a whole.
    auto rotateAll = [this] (bool left)
    {
        std::array<float, ids::numSteps> values{};
        for (int step = 1; step <= ids::numSteps; ++step)
            values[(size_t)step - 1] = owner.getValueByIndex (noteIndex (step));

        // values[0] is step 1. Left gives step 1 the old value of step 2 and step 16 the old value
        // of step 1. Right turns through reverse iterators, so step 1 gets the old value of step
        // 16.
        if (left)
            std::rotate (values.begin(), values.begin() + 1, values.end());
        else
            std::rotate (values.rbegin(), values.rbegin() + 1, values.rend());

        for (int step = 1; step <= ids::numSteps; ++step)
            owner.setParameterByIndex (noteIndex (step), values[(size_t)step - 1]);
    };

    // A button number outside 0..6 falls to default and writes nothing.
    switch (buttonNumber)
    {
        case setAllMin:
            writeAll (0.0f);
            break;
        case setAllDown:
            nudgeAll (-noteNudge);
            break;
        case setAllRotateLeft:
            rotateAll (true);
            break;
        case setAllCentre:
            writeAll (0.5f);
            break;
        case setAllRotateRight:
            rotateAll (false);
            break;
        case setAllUp:
            nudgeAll (noteNudge);
            break;
        case setAllMax:
            writeAll (1.0f);
            break;
        default:
            break;
    }
}

void SetAllOperations::setAllFromNumberBox (float x)
{
    int kind = -1;

    // targetNone, or any other stored number, returns before any step is written, so kind is never
    // used while it is -1.
    switch (owner.setAllTarget.load())
    {
        case targetVelocity:
            kind = ids::kindVelo;
            break;
        case targetGate:
            kind = ids::kindGate;
            break;
        case targetProbability:
            kind = ids::kindProb;
            break;
        default:
            return;
    }

    for (int step = 1; step <= ids::numSteps; ++step)
        owner.setParameterByIndex (ids::stepParameterIndex (step, kind), x);
}

void SetAllOperations::setSetAllTargetFromSelector (double selectorValue)
{
    // Truncated toward zero through float, so 2.01 becomes 2 (targetGate) and 0 becomes
    // targetNone.
    owner.setAllTarget.store ((int)(float)selectorValue);
}

bool SetAllOperations::undo()
{
    auto& undoManager = *owner.undoManager;
    // undo is asked for only when canUndo holds; an empty history returns false without calling
    // it.
    return undoManager.canUndo() && undoManager.undo();
}

bool SetAllOperations::redo()
{
    auto& undoManager = *owner.undoManager;
    return undoManager.canRedo() && undoManager.redo();
}

bool SetAllOperations::canUndo() const
{
    return owner.undoManager->canUndo();
}

bool SetAllOperations::canRedo() const
{
    return owner.undoManager->canRedo();
}
