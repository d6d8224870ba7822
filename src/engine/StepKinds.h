#pragma once

#include "engine/ValueKind.h"

namespace trellix::ids
{
// The seven values of one step, in the order a slot and the parameters hold them.
enum StepKind
{
    kindNote = 0,
    kindOct,
    kindVelo,
    kindGate,
    kindProb,
    kindTie,
    kindMute,
    numStepKinds
};

// What each value of a step is: one row per kind, in StepKind order. The parameter table
// makes a parameter per step of each kind from its row. A value a slot stores without a
// host parameter for each step has isParameter false: it keeps its place in the slot's
// steps, and the table makes no parameter for it.
struct StepKindFacts
{
    const char* word;  // the end of the parameter ID: "grid3_row1_step7velo"
    const char* label; // the end of the parameter name: "GRID3 Row1 Step7 Velo"
    float end;         // the range starts at 0
    float defaultValue;
    ValueKind kind;
    bool isParameter = true;
};

// The octave spans 0..3 (-12..+24 semitones), everything else 0..1.
inline constexpr StepKindFacts stepKinds[numStepKinds] = {
    {"note", " Note", 1.0f, 0.0f, ValueKind::notePosition},
    {"oct", " Oct", 3.0f, 1.0f, ValueKind::octave},
    {"velo", " Velo", 1.0f, 0.79f, ValueKind::velocity},
    {"gate", " Gate", 1.0f, 0.5f, ValueKind::gate},
    {"prob", " Prob", 1.0f, 1.0f, ValueKind::probability},
    {"tie", " Tie", 1.0f, 0.0f, ValueKind::onOff},
    {"mute", " Mute", 1.0f, 0.0f, ValueKind::onOff},
};
} // namespace trellix::ids
