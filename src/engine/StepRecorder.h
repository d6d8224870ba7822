#pragma once

#include "engine/SlotContents.h"
#include "engine/StepWindow.h"
#include "engine/StepWrite.h"

#include <cstdint>

// Step record: entering a pattern from a keyboard with the transport stopped, one key per
// step. A cursor step takes each key and then moves to the next step of the step window,
// going round from its last step to its start step.
//
// - A key writes its pitch (the nearest the row can play, stepValuesForPitch) and velocity
//   into the cursor's step, unmutes and unties it, and the cursor moves on.
// - A chord writes its lowest note: a key pressed within the chord window of the first
//   key of the step, before any of the step's keys has been let go, belongs to that step
//   and lowers its note if it is lower. Any later key is the next step.
// - A rest (a press of the sustain pedal, or the rest key) mutes the cursor's step and the
//   cursor moves on.
// - A key still held when the next step's first key goes down ties its step into that
//   one (legato); let go before, its step is not tied. Holding a key over a rest, or over
//   a move of the cursor by hand, ties nothing.
//
// Each call returns the edit it made, which the processor applies and makes one Undo.
// The pattern passed in is the slot's values as they stand, with every earlier edit
// applied. Audio thread: no allocation, no lock.
namespace trellix::record
{
class StepRecorder
{
public:
    enum class Kind
    {
        none,      // nothing changed (a chord's key above its lowest note, a key let go)
        note,      // a key wrote the cursor's step
        chordNote, // a lower key of a chord rewrote the chord's step
        rest       // the cursor's step was muted
    };

    struct Edit
    {
        Kind kind = Kind::none;
        // changes[0]: the step written; changes[1], when there are two: the step before it,
        // tied into it. Undoing the edit puts every `before` back.
        StepChange changes[2];
        int numChanges = 0;
        // A chord's lower note: this edit belongs to the previous one's Undo.
        bool joinsPrevious = false;
        // For a note: the pitch the step now plays and how close it comes to the key.
        StepPitch pitch;
    };

    static constexpr double chordWindowSeconds = 0.05;

    // The chord window is measured in samples of the times passed to keyDown.
    void setSampleRate (double sampleRate) noexcept;
    // The key that enters a rest instead of a note (-1: none). Set it to the key below the
    // keyboard's reference key.
    void setRestKey (int key) noexcept { restKey = key; }

    // Record goes on, or starts over: the cursor on the window's start step, every key
    // and the pedal forgotten.
    void begin (const SlotContents&) noexcept;
    // A click on a step: the cursor goes there (0..15). The next key starts afresh: no tie
    // back to the step written before, no chord with it.
    void moveCursor (int step) noexcept;
    int cursor() const noexcept { return cursorStep; }

    // A key went down at sample `time` (a count that only rises) with velocity 1..127.
    Edit keyDown (int key, int velocity, std::int64_t time, const SlotContents&, const pitch::Settings&) noexcept;
    // A key went up: it no longer ties its step into the next, and its chord takes no more keys.
    void keyUp (int key) noexcept;
    // The sustain pedal: pressing it enters a rest; letting it go does nothing.
    Edit pedal (bool down, const SlotContents&) noexcept;
    // A rest at the cursor.
    Edit rest (const SlotContents&) noexcept;

private:
    // The keys of the step written last that are still held: a bit per key.
    struct KeySet
    {
        std::uint64_t bits[2] = {0, 0};
        void add (int k) noexcept { bits[k >> 6] |= std::uint64_t{1} << (k & 63); }
        bool remove (int k) noexcept
        {
            const auto mask = std::uint64_t{1} << (k & 63);
            const bool had = (bits[k >> 6] & mask) != 0;
            bits[k >> 6] &= ~mask;
            return had;
        }
        bool isEmpty() const noexcept { return (bits[0] | bits[1]) == 0; }
        void clear() noexcept { bits[0] = bits[1] = 0; }
    };

    bool joinsChord (std::int64_t time) const noexcept;
    void forgetStep() noexcept;

    int cursorStep = 0;
    int restKey = -1;
    std::int64_t chordWindow = 2205;

    // The step written last by a key (-1: none, or a rest or cursor move since), its keys
    // still held, its first key's time, its lowest key, and whether it still takes chord keys.
    int lastStep = -1;
    KeySet heldKeys;
    std::int64_t stepTime = 0;
    int lowestKey = 128;
    bool chordOpen = false;
    bool pedalDown = false;
};
} // namespace trellix::record
