#pragma once

#include "engine/SlotContents.h"
#include "engine/StepExtras.h"

#include <array>
#include <atomic>
#include <cstdint>

// The eight slots' step extras (ratchet, condition, nudge), as set and as the engine plays
// them. Any thread sets a value or a whole slot; the audio thread takes what changed at the
// start of a block, each slot whole, so no step plays some old values and some new. No lock,
// no allocation on either side.
class StepExtrasSlots
{
public:
    // Any thread. Out-of-range slots change nothing; values are held to their row's range.
    void setSlot (int slot, const trellix::StepExtras& extras) noexcept;
    void set (int slot, int kind, int step, int value) noexcept;

    // What was set last (message thread: saving, copying, the editor).
    trellix::StepExtras get (int slot) const noexcept;

    // Audio thread, at the start of a block: every slot changed since plays from now on. A
    // slot being written meanwhile waits for a later block.
    void takeChanges() noexcept
    {
        if (changes.load (std::memory_order_acquire) != changesTaken)
            takeChangedSlots();
    }

    // What the engine plays. Audio thread.
    const trellix::StepExtras& playing (int slot) const noexcept { return played[(std::size_t)slot]; }
    // Whether any step of any slot is moved earlier: only then must the engine look ahead.
    bool anyMovedEarlier() const noexcept { return movedEarlier; }

private:
    static constexpr int valuesPerSlot = trellix::numStepExtraKinds * trellix::ids::numSteps;

    struct Slot
    {
        Slot() noexcept;
        std::array<std::atomic<std::int8_t>, valuesPerSlot> values;
        // A sequence lock: a write raises `started` before its first value and `finished`
        // after its last.
        std::atomic<std::uint32_t> started{0}, finished{0};
        std::uint32_t taken = 0; // audio thread only: `finished` when last taken
    };

    void takeChangedSlots() noexcept;

    std::array<Slot, trellix::numPatternSlots> slots;
    std::atomic<std::uint32_t> changes{0};
    std::uint32_t changesTaken = 0; // audio thread only
    std::array<trellix::StepExtras, trellix::numPatternSlots> played{};
    bool movedEarlier = false;
};
