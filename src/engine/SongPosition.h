#pragma once

#include <cstdint>

// Where the song's timeline stands in steps: the host's position in quarter notes counted
// from the song's start (position 0) in steps of one speed. Step lengths in beats are
// powers of two, so the division is exact and a position on a step's start is on it.
namespace trellix::songPosition
{
// The length of a step in beats for speed index 0..5 (1/32 up to a whole note); values
// outside are clamped.
double stepBeats (int speedIndex) noexcept;

struct StepPlace
{
    std::int64_t index = 0; // the step the position lies in, counted from 0 at the song's start
    double fraction = 0.0;  // how far into it, 0 <= fraction < 1
};

// The step holding `ppq` (>= 0).
StepPlace stepAt (double ppq, int speedIndex) noexcept;
} // namespace trellix::songPosition
