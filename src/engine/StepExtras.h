#pragma once

#include "engine/ParameterIds.h"

#include <array>
#include <cstdint>

// What a step holds besides its parameters: how many times it repeats within its length
// (ratchet), on which passes it plays (condition) and how far it is moved off the grid
// (nudge, in 24ths of a step). They are no host parameters: a slot keeps them with its
// pattern, and a state keeps them as attributes named by the table below.
//
// Each value is described by one row of `stepExtraRows`: adding a value per step is one
// row (and the engine's use of it), not arithmetic on a block of parameters.
namespace trellix
{
enum StepExtraKind
{
    extraRatchet = 0,
    extraCondition,
    extraNudge,
    numStepExtraKinds
};

struct StepExtraRow
{
    const char* name;      // what the editor calls it
    const char* attribute; // the attribute a saved state stores it under
    int minimum, maximum, defaultValue;
};

// Conditions, by code: 0 plays always; then Fill, Not Fill, First, Not First; then every
// A:B (on pass A of every B passes) for B = 2..8, A = 1..B in order: 1:2, 2:2, 1:3, ... 8:8.
namespace condition
{
inline constexpr int always = 0, fill = 1, notFill = 2, first = 3, notFirst = 4, firstRatio = 5;
inline constexpr int maxRatioCycle = 8;
inline constexpr int numCodes = firstRatio + (maxRatioCycle * (maxRatioCycle + 1)) / 2 - 1; // 40

// The code of A:B (1 <= a <= b, 2 <= b <= 8); -1 when out of range.
constexpr int ratio (int a, int b) noexcept
{
    return b < 2 || b > maxRatioCycle || a < 1 || a > b ? -1 : firstRatio + (b * (b - 1)) / 2 - 1 + (a - 1);
}

// A code's A and B (both 0 when it is no A:B).
struct Ratio
{
    int a = 0, b = 0;
};
constexpr Ratio ratioOf (int code) noexcept
{
    for (int b = 2; b <= maxRatioCycle; ++b)
        if (code >= ratio (1, b) && code <= ratio (b, b))
            return {code - ratio (1, b) + 1, b};
    return {};
}

// Whether a step with condition `code` plays on pass `pass` (0 = the slot's first) of its
// slot while Fill is or is not held.
constexpr bool plays (int code, std::int64_t pass, bool fillHeld) noexcept
{
    switch (code)
    {
        case always:
            return true;
        case fill:
            return fillHeld;
        case notFill:
            return !fillHeld;
        case first:
            return pass == 0;
        case notFirst:
            return pass != 0;
        default:
            break;
    }
    const auto r = ratioOf (code);
    return r.b == 0 || pass % r.b == r.a - 1;
}

// "Always", "Fill", "Not Fill", "First", "Not First", "1:2" ... "8:8"; writes at most 16 bytes.
void name (int code, char (&text)[16]) noexcept;
// The code of such a name (-1: none).
int fromName (const char* text) noexcept;
} // namespace condition

inline constexpr StepExtraRow stepExtraRows[numStepExtraKinds] = {
    {"Ratchet", "ratchet", 1, 8, 1},
    {"Condition", "cond", 0, condition::numCodes - 1, condition::always},
    {"Micro-timing", "nudge", -12, 12, 0},
};

// One slot's extras: every kind for every step.
struct StepExtras
{
    static constexpr int numSteps = ids::numSteps;

    StepExtras() noexcept
    {
        for (int k = 0; k < numStepExtraKinds; ++k)
            values[(std::size_t)k].fill ((std::int8_t)stepExtraRows[k].defaultValue);
    }

    // Out-of-range kinds and steps read the default of nothing (0) and change nothing;
    // values are held to their row's range.
    int get (int kind, int step) const noexcept
    {
        return valid (kind, step) ? values[(std::size_t)kind][(std::size_t)step] : 0;
    }
    void set (int kind, int step, int value) noexcept
    {
        if (valid (kind, step))
            values[(std::size_t)kind][(std::size_t)step] = (std::int8_t)clampToRow (kind, value);
    }

    int ratchet (int step) const noexcept { return values[extraRatchet][(std::size_t)step]; }
    int condition (int step) const noexcept { return values[extraCondition][(std::size_t)step]; }
    int nudge (int step) const noexcept { return values[extraNudge][(std::size_t)step]; }

    bool isDefault() const noexcept { return *this == StepExtras(); }
    bool operator== (const StepExtras& o) const noexcept { return values == o.values; }
    bool operator!= (const StepExtras& o) const noexcept { return values != o.values; }

    static int clampToRow (int kind, int value) noexcept
    {
        const auto& row = stepExtraRows[kind];
        return value < row.minimum ? row.minimum : (value > row.maximum ? row.maximum : value);
    }

    std::array<std::array<std::int8_t, numSteps>, numStepExtraKinds> values;

private:
    static bool valid (int kind, int step) noexcept { return kind >= 0 && kind < numStepExtraKinds && step >= 0 && step < numSteps; }
};
} // namespace trellix
