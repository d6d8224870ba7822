#pragma once

#include "engine/ParameterIds.h"

#include <array>
#include <cstddef>

namespace trellix
{
// What one slot holds (its pattern): the values of the 16 steps (note knob, octave, velocity,
// gate, probability, tie, mute) step by step, then the row's direction, speed, step size and
// start step, each in its parameter's own units. Which parameter shows which value is the
// parameter table's to say (engine/ParameterFacts.h).
struct SlotContents
{
    static constexpr int numStepValues = ids::numSteps * ids::numStepKinds;
    static constexpr int directionValue = numStepValues, speedValue = numStepValues + 1, sizeValue = numStepValues + 2,
                         startValue = numStepValues + 3;
    static constexpr int numValues = numStepValues + 4;

    // The value index of step `step` (0..15), kind `kind`.
    static constexpr int stepValue (int step, int kind) noexcept { return step * ids::numStepKinds + kind; }
    // The parameter index of value v (-1: no parameter shows it), and the value of a
    // parameter index (-1: not a pattern value).
    static int parameterIndex (int v) noexcept;
    static int valueOfParameter (int parameterIndex) noexcept;

    // The pattern every parameter's default makes: what a new slot and a cleared one hold.
    static SlotContents defaults() noexcept;

    bool operator== (const SlotContents& other) const noexcept { return values == other.values; }
    bool operator!= (const SlotContents& other) const noexcept { return values != other.values; }

    std::array<float, numValues> values{};
};

// Slots A..H.
inline constexpr int numPatternSlots = 8;
inline constexpr const char* slotNames[numPatternSlots] = {"A", "B", "C", "D", "E", "F", "G", "H"};
} // namespace trellix
