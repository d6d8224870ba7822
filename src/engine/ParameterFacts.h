#pragma once

#include "engine/ParameterIds.h"

#include <string>
#include <string_view>
#include <vector>

// The facts of every parameter, in index order: ID, name, range and default in the
// parameter's own units, the kind of value, what it sets in the engine and which value of a
// pattern slot it is. The processor creates its parameters from this table, the engine
// resolves what a parameter sets from it, and a new slot's pattern takes its defaults.
namespace trellix
{
// What a parameter's value means to a musician. It decides the text hosts show and accept
// for the value, and whether hosts step through whole values or sweep continuously.
enum class ValueKind
{
    unused,       // the three parameters nothing reads: plain numbers
    notePosition, // step note knob, 0..1 shown as its travel in percent
    octave,       // step octave, 0..3 = -1..+2 octaves
    velocity,     // 0..1 shown as the MIDI velocity byte it sends
    gate,         // 0..1 as percent of the step
    probability,  // 0..1 as the whole percent the engine plays with
    onOff,        // tie and mute
    direction,
    speed,
    stepSize,
    startStep,
    root,
    scale,
    knobRange,
    globalOctave,
    transpose,
    swingTimeSig,
    swingAmount,
    midiChannel,
    keyMode,      // Off / Transpose / Trigger
    keyNote,      // a MIDI note number, shown by the editor's note names ("C5" is 60)
    keyTranspose, // Chromatic / In Scale
    latch,        // Off / On / Pedal
    patternSlot,  // A..H
    switchAt,     // Next Step / Next Beat / Next Bar / End of Pattern
    chain,        // Off / A-B / A-D / A-H
    noteOrOff,    // Off, then the notes 0..127 as 1..128
};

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

// One value each step of a pattern holds, in the order of ids::StepKind (its ID and name
// words are ids::stepKindWords and ids::stepKindLabels). A value a slot stores without a
// host parameter for each step has isParameter false: it keeps its place in the slot's
// steps, and the table makes no parameter for it.
struct StepKindFacts
{
    float end; // the range starts at 0
    float defaultValue;
    ValueKind kind;
    bool isParameter = true;
};

// The octave spans 0..3 (-12..+24 semitones), everything else 0..1.
inline constexpr StepKindFacts stepKindFacts[ids::numStepKinds] = {
    {1.0f, 0.0f, ValueKind::notePosition}, // note
    {3.0f, 1.0f, ValueKind::octave},       // oct
    {1.0f, 0.79f, ValueKind::velocity},    // velo
    {1.0f, 0.5f, ValueKind::gate},         // gate
    {1.0f, 1.0f, ValueKind::probability},  // prob
    {1.0f, 0.0f, ValueKind::onOff},        // tie
    {1.0f, 0.0f, ValueKind::onOff},        // mute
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
