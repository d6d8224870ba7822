#pragma once

#include "engine/SlotContents.h"
#include "engine/StepOrder.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The eight pattern slots the engine plays from. Each slot keeps its values twice: as the
// parameters hold them (to save them and to bring the parameters to them) and as the engine
// plays them (octave in semitones, speed index, the step order), read by the audio thread
// without a lock. A switch is only a change of the slot the engine reads: the new slot's
// data is there beforehand.
//
// One value set (an edit, automation) reaches both at once. A whole slot replaced (a paste,
// a clear, a load) is handed to the audio thread whole: its values change at once, what the
// engine plays changes when the audio thread takes the slot at the start of a block, every
// value together, so no step ever plays part of the old pattern and part of the new.
class PatternSlots
{
public:
    PatternSlots() noexcept; // every slot at the default pattern

    // Any thread. `value` in the parameter's units; out-of-range indices change nothing.
    void set (int slot, int valueIndex, float value) noexcept;
    float get (int slot, int valueIndex) const noexcept;

    // The whole slot, by value (message thread: saving, copying, the parameters' values).
    trellix::SlotContents pattern (int slot) const noexcept;
    // Any thread: the values at once, what plays at the audio thread's next takeReplaced().
    void setPattern (int slot, const trellix::SlotContents& pattern) noexcept;

    // Audio thread, at the start of a block: what the slots replaced since play from now on,
    // each slot whole. A slot still being written waits for a later block. No lock, no
    // allocation.
    void takeReplaced() noexcept;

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
        std::array<std::atomic<float>, trellix::SlotContents::numValues> values;
        StepValues steps;
        std::atomic<int> speed{1};
        Trellix_StepOrder order;

        // Every write of `values` counts once when it begins and once when it ends, from
        // whichever thread; a whole slot replaced also counts in `replacements`. The audio
        // thread takes a replacement once no write is under way and none began while it read.
        std::atomic<std::uint32_t> writesStarted{0}, writesFinished{0}, replacements{0};
        std::uint32_t replacementsTaken = 0; // audio thread only
    };

    static void beginWrite (Slot&) noexcept;
    static void endWrite (Slot&) noexcept;
    // What the engine plays for value `valueIndex`, from the parameter's value.
    static void play (Slot&, int valueIndex, float value) noexcept;

    // Every slot replaced also counts here, after its own count: the audio thread reads this
    // one first, every block, so it sits before the slots.
    std::atomic<std::uint32_t> replacementsInAnySlot{0};
    std::uint32_t replacementsInAnySlotTaken = 0; // audio thread only

    std::array<Slot, trellix::numPatternSlots> slots;
};
