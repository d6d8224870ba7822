#pragma once

// The note a step plays, from its knob and octave and the row's pitch settings. The engine
// calls it at every step; the editor's note displays call it too, so they name the note that
// sounds.
namespace trellix::pitch
{
struct Settings
{
    int root = 0;          // semitones above C
    int scaleIndex = 0;    // 0..21
    int globalOctave = 0;  // semitones
    int transpose = 0;     // semitones
    float knobSpan = 12.0f; // semitones the knob spans

    // A key played on a keyboard moves the row by its distance from the reference key:
    // in semitones, or in degrees of the scale (from the root), so the row stays in its
    // scale. -1: no key.
    int key = -1;
    int keyReference = 60;
    bool keyInScale = false;
};

// The key (-1 for none), its reference and whether it counts in the scale, as one number:
// another thread reads the three of the same moment from one atomic.
int packKey (int key, int reference, bool inScale) noexcept;
void unpackKey (int packed, Settings&) noexcept;

// The key's shift applied to `note` (semitones above the root, on the scale): the same
// note when no key is given.
int shiftedByKey (int note, const Settings&) noexcept;

// Knob position k (clamped to 0..1) and the step's octave offset in semitones, quantised to
// the scale and shifted: a MIDI note number, clamped to 0..127.
int noteNumber (float knob, float octaveOffset, const Settings&) noexcept;
} // namespace trellix::pitch
