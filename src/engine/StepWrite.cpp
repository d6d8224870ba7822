/*
 * Reads and writes the five keyboard-entered values of one pattern step, and builds
 * before-and-after changes for a note, rest or tie without touching the pattern; the caller writes
 * `after` (or `before`, to undo) back through setStepValues.
 */
#include "engine/StepWrite.h"

#include <algorithm>

namespace trellix::record
{
namespace
{
float& value (SlotContents& p, int step, int kind) noexcept
{
    return p.values[(size_t)SlotContents::stepValue (step, kind)];
}

float valueOf (const SlotContents& p, int step, int kind) noexcept
{
    return p.values[(size_t)SlotContents::stepValue (step, kind)];
}
} // namespace

StepValues stepValues (const SlotContents& p, int step) noexcept
{
    return {valueOf (p, step, ids::kindNote), valueOf (p, step, ids::kindOct), valueOf (p, step, ids::kindVelo),
            valueOf (p, step, ids::kindTie), valueOf (p, step, ids::kindMute)};
}

void setStepValues (SlotContents& p, int step, const StepValues& v) noexcept
{
    // A step outside 0..15 writes nothing, so a StepChange still at its default step of -1 applies
    // harmlessly.
    if (step < 0 || step >= ids::numSteps)
        return;
    value (p, step, ids::kindNote) = v.note;
    value (p, step, ids::kindOct) = v.octave;
    value (p, step, ids::kindVelo) = v.velocity;
    value (p, step, ids::kindTie) = v.tie;
    value (p, step, ids::kindMute) = v.mute;
}

NoteWrite writeNote (const SlotContents& p, int step, int key, int velocity, const pitch::Settings& settings) noexcept
{
    NoteWrite w;
    w.change.step = step;
    w.change.before = stepValues (p, step);
    // The step's current octave is passed in so the new pitch can keep it.
    w.pitch = stepValuesForPitch (key, settings, w.change.before.octave);

    w.change.after = w.change.before;
    w.change.after.note = w.pitch.note;
    w.change.after.octave = w.pitch.octave;
    // Velocity 100 becomes 100/127, about 0.787; 0 is raised to 1 (1/127) and 200 lowered to 127
    // (1.0).
    w.change.after.velocity = (float)std::clamp (velocity, 1, 127) / 127.0f;
    w.change.after.tie = 0.0f;
    w.change.after.mute = 0.0f;
    return w;
}

StepChange writeRest (const SlotContents& p, int step) noexcept
{
    StepChange c{step, stepValues (p, step), {}};
    c.after = c.before;
    c.after.mute = 1.0f;
    return c;
}

StepChange writeTie (const SlotContents& p, int step) noexcept
{
    StepChange c{step, stepValues (p, step), {}};
    c.after = c.before;
    c.after.tie = 1.0f;
    return c;
}
} // namespace trellix::record
