#pragma once

#include "engine/SlotContents.h"
#include "engine/PitchToStep.h"

// One step's values as a key entered from a keyboard changes them, in the parameters'
// units: what an Undo puts back, and what the processor sets.
namespace trellix::record
{
struct StepValues
{
    float note = 0.0f, octave = 1.0f, velocity = 0.79f, tie = 0.0f, mute = 0.0f;

    bool operator== (const StepValues& o) const noexcept
    {
        return note == o.note && octave == o.octave && velocity == o.velocity && tie == o.tie && mute == o.mute;
    }
    bool operator!= (const StepValues& o) const noexcept { return !(*this == o); }
};

// A change of one step (0..15): its values before and after.
struct StepChange
{
    int step = -1;
    StepValues before, after;
};

StepValues stepValues (const SlotContents&, int step) noexcept;
// Puts `values` into step `step` of the pattern (gate and probability stay as they are).
void setStepValues (SlotContents&, int step, const StepValues& values) noexcept;
inline void apply (const StepChange& c, SlotContents& p) noexcept
{
    setStepValues (p, c.step, c.after);
}

// A key's note and velocity (1..127) written into a step: the pitch as stepValuesForPitch
// makes it (the step keeps its octave where it can), the velocity as the engine sends it
// back (velocity / 127), unmuted and untied.
struct NoteWrite
{
    StepChange change;
    StepPitch pitch;
};
NoteWrite writeNote (const SlotContents&, int step, int key, int velocity, const pitch::Settings&) noexcept;

// A rest: the step muted, its other values kept.
StepChange writeRest (const SlotContents&, int step) noexcept;

// The step tied into the next one.
StepChange writeTie (const SlotContents&, int step) noexcept;
} // namespace trellix::record
