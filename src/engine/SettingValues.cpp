/*
 * Converts parameter values into the settings the engine plays: most truncate with whole() and
 * then shift or clamp into range, while octaveSemitones keeps the fraction.
 */
#include "engine/SettingValues.h"

#include "engine/ScaleTables.h"

#include <algorithm>

namespace trellix::setting
{
int direction (float value) noexcept
{
    // Not clamped: a value outside 0..5 passes through as it is.
    return whole (value);
}

int speedIndex (float value) noexcept
{
    return std::clamp (whole (value), 0, 5);
}

int stepCount (float value) noexcept
{
    // Value 0 gives 2 steps, 14 gives 16.
    return std::clamp (whole (value) + 2, 2, 16);
}

int startStep (float value) noexcept
{
    return std::clamp (whole (value), 0, 15);
}

int rootSemitones (float value) noexcept
{
    return whole (value);
}

int scaleIndex (float value) noexcept
{
    return clampScaleIndex (whole (value));
}

int knobRangeOctaves (float value) noexcept
{
    // Values 0..4 give 1..5 octaves.
    return std::clamp (whole (value), 0, 4) + 1;
}

float knobSpanSemitones (int octaves) noexcept
{
    return (float)(12 * octaves);
}

int globalOctaveSemitones (float value) noexcept
{
    // Value 0 gives -24, 2 gives 0, 4 gives +24; not clamped.
    return whole (value) * 12 - 24;
}

int transposeSemitones (float value) noexcept
{
    // Value 0 gives -12, 12 gives 0, 24 gives +12.
    return whole (value) - 12;
}

float octaveSemitones (float value) noexcept
{
    // Value 0 gives -12, 1 gives 0, 3 gives +24.
    return value * 12.0f - 12.0f;
}

int midiChannel (float value) noexcept
{
    return std::clamp (whole (value) + 1, 1, 16);
}

int swingGrid (float value) noexcept
{
    return std::clamp (whole (value), 0, 3);
}
int patternSlot (float value) noexcept
{
    return std::clamp (whole (value), 0, 7);
}

int switchAt (float value) noexcept
{
    return std::clamp (whole (value), 0, 3);
}

int chain (float value) noexcept
{
    return std::clamp (whole (value), 0, 3);
}

int patternKeysNote (float value) noexcept
{
    const int v = whole (value);
    // Value 0 or below is off (-1); 1 gives note 0; anything past 128 stays at 127.
    return v <= 0 ? -1 : std::min (v - 1, 127);
}
} // namespace trellix::setting
