#pragma once

#include "engine/NotePitch.h"

// The note-knob and octave values that make a step play a given pitch: what a key entered
// from a keyboard writes into a step.
namespace trellix::record
{
// How close the step comes to the pitch asked for.
enum class PitchFit
{
    exact,          // the step plays the pitch itself
    scaleNoteBelow, // the scale cannot play it: the nearest scale note below it
    nearestInReach  // out of the row's reach: the nearest pitch the row can play
};

struct StepPitch
{
    float note = 0.0f;   // the note knob, 0..1 (the "note" parameter's units)
    float octave = 1.0f; // a whole octave value 0..3 (the "oct" parameter's units)
    int pitch = 0;       // the MIDI note the step plays with these values
    PitchFit fit = PitchFit::exact;
};

// The step values for MIDI note `pitch` (clamped to 0..127) under the pitch settings that
// play the step (scale, root, knob span, global octave, transpose and any key in effect),
// worked out with the engine's own pitch function, so `pitch` in the result is what the
// engine plays.
//
// The knob points at the middle of its note's stretch (at 1 for the top of the span), so a
// value that loses a little on its way through a parameter still plays the same note. Of
// the whole octaves that reach the note, the one nearest `preferredOctave` (the step's
// octave before the write) is taken, so a step keeps its octave where it can; between two
// equally near, the higher (with the lower knob). Where several knob positions play the
// note (a scale moves its neighbours onto it), the one that names the note itself.
//
// The knob span must be a whole number of semitones, 12 or more, as the Knob Range setting
// gives. No allocation; a few dozen calls of the pitch function.
StepPitch stepValuesForPitch (int pitch, const pitch::Settings& settings, float preferredOctave = 1.0f) noexcept;
} // namespace trellix::record
