#pragma once

#include "engine/LiveRecordStep.h"
#include "engine/SlotContents.h"
#include "engine/StepWrite.h"

#include <cstdint>

// Live record: keys played while the pattern runs write into the steps they fall on
// (liveRecordStep), each as step record writes a step: pitch, velocity, unmuted, untied.
//
// - The keys of one pass through the pattern make one Undo. A pass is one turn of the step
//   order: the window's size in steps, a ping-pong's way up and back (2 × size − 2 steps
//   for "><1", 2 × size for "><2"), counted from the row's first step. A new take (the
//   transport starting or stopping, Record going on) or a counter that goes back (the row
//   started afresh) begins a new Undo too.
// - A chord writes its lowest note: a key on the same step as the key written last, within
//   the chord window of it, rewrites that step only when it is lower.
//
// Audio thread: no allocation, no lock.
namespace trellix::record
{
class LiveRecorder
{
public:
    struct Edit
    {
        bool changed = false; // false: a chord's key above its lowest note
        StepChange change;
        // Belongs to the previous edit's Undo (the same pass, or the same chord).
        bool joinsPrevious = false;
        StepPitch pitch;
        LiveTarget target;
    };

    static constexpr double chordWindowSeconds = 0.05;
    void setSampleRate (double sampleRate) noexcept;

    // The next key begins a new Undo.
    void newTake() noexcept { lastCounter = -1; }

    // A key at sample `time` (a count that only rises), velocity 1..127, falling on `target`.
    // `pattern`: the playing slot's values as they stand, every earlier edit applied.
    Edit keyDown (int key, int velocity, std::int64_t time, const LiveTarget& target, const SlotContents&, const pitch::Settings&) noexcept;

    // Steps in one pass of a pattern's step order.
    static int stepsPerPass (const SlotContents&) noexcept;

private:
    std::int64_t chordWindow = 2205;
    std::int64_t lastCounter = -1, lastPass = -1, lastTime = 0;
    int lastStep = -1, lowestKey = 128;
};
} // namespace trellix::record
