#pragma once

#include "engine/SlotContents.h"
#include "engine/SettingValues.h"

// The steps a row plays: `size` steps from its start step, counted on past step 16 to
// step 1, as the step order and the random walk count them.
namespace trellix
{
struct StepWindow
{
    int start = 0; // 0..15
    int size = 16; // 2..16

    // A pattern's window, read from its values as the engine reads them.
    static StepWindow of (const SlotContents& p) noexcept
    {
        return {setting::startStep (p.values[SlotContents::startValue]), setting::stepCount (p.values[SlotContents::sizeValue])};
    }

    // The place of `step` in the window (0: the start step), or -1 outside it.
    int indexOf (int step) const noexcept
    {
        const int i = ((step - start) % ids::numSteps + ids::numSteps) % ids::numSteps;
        return i < size ? i : -1;
    }

    // The step after `step` in the window, back to the start step after its last; from a
    // step outside the window, the start step (the window's next step going round).
    int next (int step) const noexcept
    {
        const int i = indexOf (step);
        return i < 0 || i + 1 == size ? start : (start + i + 1) % ids::numSteps;
    }
};
} // namespace trellix
