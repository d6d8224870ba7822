#pragma once

#include "engine/StepKinds.h"

// Parameter IDs shared by the parameter table (which creates the parameters) and the
// engine (which reads them). A row-1 step parameter's ID is the step prefix, the step
// number 1..16 without padding, and its kind's word (engine/StepKinds.h): "grid3_row1_step7velo".
namespace trellix::ids
{
inline constexpr const char* dummy1 = "dummy1";
inline constexpr const char* mainModeGrid3 = "mainmode_grid3";
inline constexpr const char* mainModeGrid5 = "mainmode_grid5";

inline constexpr const char* stepPrefix = "grid3_row1_step";

inline constexpr const char* seqDirection = "grid3_row1_seqdir";
inline constexpr const char* seqSpeed = "grid3_row1_seqspd";
inline constexpr const char* seqStepSize = "grid3_row1_seqstepsize";
inline constexpr const char* seqStartStep = "grid3_row1_seqstartstep";
inline constexpr const char* root = "grid3_row1_root";
inline constexpr const char* scale = "grid3_row1_scale";
inline constexpr const char* knobRange = "grid3_row1_knobrange";
inline constexpr const char* globalOctave = "grid3_row1_goct";
inline constexpr const char* transpose = "grid3_row1_tp";
inline constexpr const char* swingTimeSig = "grid3_swing_timesig";
inline constexpr const char* swingAmount = "grid3_swing_amount";
inline constexpr const char* midiChannel = "grid3_midi_midich";

// Playing from a keyboard, after every older parameter.
inline constexpr const char* keyMode = "grid3_key_mode";
inline constexpr const char* keyReference = "grid3_key_reference";
inline constexpr const char* keyTranspose = "grid3_key_transpose";
inline constexpr const char* keyLatch = "grid3_key_latch";
inline constexpr const char* midiThru = "grid3_midi_thru";

// How the plug-in meets the host's song, after the keyboard settings.
inline constexpr const char* followSong = "grid3_follow_song";

// The pattern slots, after "Follow Song": which slot plays, when a switch lands, the chain,
// and the first of the eight keys that select slots.
inline constexpr const char* pattern = "grid3_pattern";
inline constexpr const char* switchAt = "grid3_pattern_switch_at";
inline constexpr const char* chain = "grid3_pattern_chain";
inline constexpr const char* patternKeys = "grid3_pattern_keys";

inline constexpr int numSteps = 16;
inline constexpr int numParameters = 137;
// The first of the pattern-slot parameters.
inline constexpr int firstSlotParameterIndex = 133;
// The parameters the first release had. A state or preset file that lacks one of these means
// 0 (the bottom of its range), as it always has; one that lacks a later parameter was
// written before that parameter existed and gets its default.
inline constexpr int numOriginalParameters = 127;
inline constexpr int firstStepParameterIndex = 3;


// The parameter index of step `stepNumber` (1..16), kind k, as the parameter table
// (engine/ParameterFacts.h) places it; -1 for a step or kind without a parameter.
int stepParameterIndex (int stepNumber, int kind) noexcept;
} // namespace trellix::ids
