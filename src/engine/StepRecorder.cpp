/*
 * Turns key, pedal and rest presses into step edits while tracking the cursor and the step last
 * written. keyDown either lowers an open chord's note or writes the cursor's step and opens a new
 * chord. A keyUp of one of that step's keys closes the chord. rest, begin and moveCursor forget
 * the step.
 */
#include "engine/StepRecorder.h"

#include <algorithm>

namespace trellix::record
{
void StepRecorder::setSampleRate (double sampleRate) noexcept
{
    // E.g. 48000 Hz gives 2400 samples; never less than 1.
    chordWindow = std::max<std::int64_t> (1, (std::int64_t) (sampleRate * chordWindowSeconds));
}

void StepRecorder::begin (const SlotContents& p) noexcept
{
    cursorStep = StepWindow::of (p).start;
    pedalDown = false;
    forgetStep();
}

void StepRecorder::moveCursor (int step) noexcept
{
    cursorStep = std::clamp (step, 0, ids::numSteps - 1);
    forgetStep();
}

void StepRecorder::forgetStep() noexcept
{
    lastStep = -1;
    heldKeys.clear();
    lowestKey = 128;
    chordOpen = false;
}

bool StepRecorder::joinsChord (std::int64_t time) const noexcept
{
    return chordOpen && lastStep >= 0 && time >= stepTime && time - stepTime < chordWindow;
}

StepRecorder::Edit StepRecorder::keyDown (int key, int velocity, std::int64_t time, const SlotContents& p,
                                          const pitch::Settings& settings) noexcept
{
    key = std::clamp (key, 0, 127);
    if (key == restKey)
        return rest (p);

    Edit edit;
    if (joinsChord (time))
    {
        heldKeys.add (key);
        // A key at or above the lowest only joins the held set, so the chord keeps its lowest
        // note.
        if (key >= lowestKey)
            return edit;

        lowestKey = key;
        const auto write = writeNote (p, lastStep, key, velocity, settings);
        edit.kind = Kind::chordNote;
        edit.changes[edit.numChanges++] = write.change;
        edit.joinsPrevious = true;
        edit.pitch = write.pitch;
        return edit;
    }

    const int step = cursorStep;
    const auto write = writeNote (p, step, key, velocity, settings);
    edit.kind = Kind::note;
    edit.changes[edit.numChanges++] = write.change;
    edit.pitch = write.pitch;

    // Legato: the step before is still sounding under this key.
    if (lastStep >= 0 && lastStep != step && !heldKeys.isEmpty())
        edit.changes[edit.numChanges++] = writeTie (p, lastStep);

    heldKeys.clear();
    heldKeys.add (key);
    lastStep = step;
    stepTime = time;
    lowestKey = key;
    chordOpen = true;
    cursorStep = StepWindow::of (p).next (step);
    return edit;
}

void StepRecorder::keyUp (int key) noexcept
{
    // Only a key of the last written step closes its chord; other releases change nothing.
    if (heldKeys.remove (std::clamp (key, 0, 127)))
        chordOpen = false;
}

StepRecorder::Edit StepRecorder::pedal (bool down, const SlotContents& p) noexcept
{
    // Only the press edge makes a rest, so repeated down messages while held give one rest.
    const bool pressed = down && !pedalDown;
    pedalDown = down;
    return pressed ? rest (p) : Edit{};
}

StepRecorder::Edit StepRecorder::rest (const SlotContents& p) noexcept
{
    Edit edit;
    edit.kind = Kind::rest;
    edit.changes[edit.numChanges++] = writeRest (p, cursorStep);
    // Forgetting the step stops a key held over the rest from tying or chording into the next
    // step.
    forgetStep();
    cursorStep = StepWindow::of (p).next (cursorStep);
    return edit;
}
} // namespace trellix::record
