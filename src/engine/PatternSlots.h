#pragma once

#include "engine/Pattern.h"
#include "engine/StepOrder.h"

#include <array>
#include <cstddef>
#include <atomic>

// The eight pattern slots the engine plays from. Each slot keeps its values twice: as the
// parameters hold them (to save them and to bring the parameters to them) and as the engine
// plays them (octave in semitones, speed index, the step order), both written together by
// whichever thread sets a value and read by the audio thread without a lock. A switch is
// only a change of the slot the engine reads: the new slot's data is there beforehand.
class PatternSlots
{
public:
    PatternSlots() noexcept; // every slot at the default pattern

    // Any thread. `value` in the parameter's units; out-of-range indices change nothing.
    void set (int slot, int valueIndex, float value) noexcept;
    float get (int slot, int valueIndex) const noexcept;

    // The whole slot, by value (message thread: saving, copying, the parameters' values).
    trellix::Pattern pattern (int slot) const noexcept;
    void setPattern (int slot, const trellix::Pattern& pattern) noexcept;

    // What the engine plays. Audio thread (or tests).
    using StepValues = std::atomic<float>[trellix::ids::numStepKinds][trellix::ids::numSteps];
    // A slot's step values by kind and step: a step reads several, from one place.
    const StepValues& steps (int slot) const noexcept { return slots[(std::size_t)slot].steps; }
    float stepValue (int slot, int kind, int step) const noexcept { return steps (slot)[kind][step].load (std::memory_order_relaxed); }
    int speed (int slot) const noexcept { return slots[(std::size_t)slot].speed.load (std::memory_order_relaxed); }
    Trellix_StepOrder& order (int slot) noexcept { return slots[(std::size_t)slot].order; }
    const Trellix_StepOrder& order (int slot) const noexcept { return slots[(std::size_t)slot].order; }

    // The random directions of every slot draw from this seed. Any thread.
    void setRandomSeed (std::uint32_t seed) noexcept;

    static int clampSlot (int slot) noexcept { return slot < 0 ? 0 : (slot >= trellix::numPatternSlots ? trellix::numPatternSlots - 1 : slot); }

private:
    struct Slot
    {
        std::array<std::atomic<float>, trellix::Pattern::numValues> values;
        StepValues steps;
        std::atomic<int> speed{1};
        Trellix_StepOrder order;
    };

    std::array<Slot, trellix::numPatternSlots> slots;
};
