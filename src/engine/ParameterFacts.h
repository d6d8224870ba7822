#pragma once

#include "engine/ParameterIds.h"
#include "engine/ValueKind.h"

#include <string>
#include <string_view>
#include <vector>

// The facts of every parameter, in index order: ID, name, range and default in the
// parameter's own units, the kind of value, what it sets in the engine and which value of a
// pattern slot it is. The processor creates its parameters from this table, the engine
// resolves what a parameter sets from it, and a new slot's pattern takes its defaults. The
// parameters of a step's values come from the step kinds' rows (engine/StepKinds.h).
namespace trellix
{
// What a parameter's value sets in the engine.
enum class EngineSetting
{
    nothing,   // the three unused parameters
    slotValue, // a value of the playing slot's pattern (a step's value or a row value)
    root,
    scale,
    knobRange,
    globalOctave,
    transpose,
    swingTimeSig,
    swingAmount,
    midiChannel,
    keyMode,
    keyReference,
    keyTranspose,
    keyLatch,
    midiThru,
    followSong,
    patternSlot,
    switchAt,
    chain,
    patternKeys,
};

struct ParameterFacts
{
    std::string id, name;
    float start = 0.0f, end = 1.0f, defaultValue = 0.0f;
    ValueKind kind = ValueKind::unused;
    EngineSetting sets = EngineSetting::nothing;
    int slotValue = -1; // the index into a slot pattern's values, -1 for none
    int step = -1;      // for a step's value: the step 0..15 and its ids::StepKind
    int stepKind = -1;
    // The group hosts show the parameter in; a group's parameters follow each other.
    std::string groupId, groupName;
};

class ParameterTable
{
public:
    // The one table of the process: built once, never changed.
    static const ParameterTable& shared();

    int size() const noexcept { return (int)facts.size(); }
    const ParameterFacts& operator[] (int index) const noexcept { return facts[(size_t)index]; }

    // -1 for an unknown ID. A search: for building things once, not for every change.
    int indexOf (std::string_view id) const noexcept;
    // The parameter of step `step` (0..15), kind `kind`; -1 for a kind without parameters.
    int indexOfStep (int step, int kind) const noexcept { return stepParameters[(size_t)step][(size_t)kind]; }
    // The parameter that shows value v of a slot's pattern, -1 for none.
    int parameterOfSlotValue (int v) const noexcept;
    // The slot value parameter `index` is, -1 for none.
    int slotValueOfParameter (int index) const noexcept;

private:
    ParameterTable();

    std::vector<ParameterFacts> facts;
    std::vector<int> slotValueParameters;
    int stepParameters[ids::numSteps][ids::numStepKinds];
};
} // namespace trellix
