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
};

// Knob position k (clamped to 0..1) and the step's octave offset in semitones, quantised to
// the scale and shifted: a MIDI note number, clamped to 0..127.
int noteNumber (float knob, float octaveOffset, const Settings&) noexcept;
} // namespace trellix::pitch
