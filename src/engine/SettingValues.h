#pragma once

// How the engine reads a parameter's value (in the parameter's own units) as the setting it
// plays. Whole-number settings are truncated toward zero, never rounded: a speed of 1.6 plays
// 1/16 (index 1) and a root of 0.6 plays C. The editor shows its menus, selectors and note
// names through these same functions, so what it shows is what plays.
namespace trellix::setting
{
// A whole-number setting: the value truncated toward zero.
constexpr int whole (float value) noexcept
{
    return (int)value;
}

// Play direction as stored: 0..5 are the six directions, anything else plays the first step.
int direction (float value) noexcept;
// Speed index 0..5 (1/32 .. whole note).
int speedIndex (float value) noexcept;
// Number of steps in the row, 2..16.
int stepCount (float value) noexcept;
// First step, 0..15.
int startStep (float value) noexcept;
// Root in semitones above C; 12 is C an octave up.
int rootSemitones (float value) noexcept;
// Index into the scale tables, 0..21: the top of the range (22) plays the last table.
int scaleIndex (float value) noexcept;
// Octaves the note knob spans, 1..5.
int knobRangeOctaves (float value) noexcept;
// The same span in semitones, 12..60.
float knobSpanSemitones (int knobRangeOctaves) noexcept;
// Global octave, -24..+24 semitones in whole octaves.
int globalOctaveSemitones (float value) noexcept;
// Transpose, -12..+12 semitones.
int transposeSemitones (float value) noexcept;
// A step's octave (0..3) as semitones, -12..+24. Not truncated: 1.5 adds 6 semitones.
float octaveSemitones (float value) noexcept;
// MIDI channel, 1..16.
int midiChannel (float value) noexcept;
// Swing grid code, 0..3 ("1/4", "1/8", "1/16", "1/4 alt").
int swingGrid (float value) noexcept;
// Pattern slot 0..7 (A..H).
int patternSlot (float value) noexcept;
// "Switch At" 0..3 (next step, beat, bar, end of the pattern).
int switchAt (float value) noexcept;
// "Chain" 0..3 (off, A-B, A-D, A-H).
int chain (float value) noexcept;
// "Pattern Keys": the first of the eight keys, or -1 for off.
int patternKeysNote (float value) noexcept;
} // namespace trellix::setting
