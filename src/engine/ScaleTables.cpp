/*
 * Holds the 22 scale tables and their names in one index order and looks both up by an index
 * clamped to that range, so any int selects a table.
 */
#include "engine/ScaleTables.h"

#include <algorithm>

namespace trellix
{
namespace
{
// Each row has 12 entries, one per pitch class, each 0..11, and every row keeps 0 on 0. Classes
// outside the scale move to a scale class: in Major, C# (1) plays C (0) and F# (6) plays F (5).
constexpr std::array<ScaleMap, numScales> maps{{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},  // Chromatic
    {0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11},   // Major
    {0, 0, 2, 3, 3, 5, 5, 7, 8, 8, 10, 10},  // Natural Minor
    {0, 0, 2, 3, 3, 5, 5, 7, 8, 8, 11, 11},  // Harmonic Minor
    {0, 0, 2, 3, 3, 5, 5, 7, 7, 9, 11, 11},  // Melodic Minor
    {0, 0, 2, 3, 3, 5, 5, 7, 7, 9, 10, 10},  // Dorian
    {0, 1, 1, 3, 3, 5, 5, 7, 8, 8, 10, 10},  // Phrygian
    {0, 0, 2, 2, 4, 4, 6, 7, 7, 9, 9, 11},   // Lydian
    {0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 10, 10},  // Mixolydian
    {0, 0, 2, 2, 4, 4, 4, 7, 7, 9, 9, 9},    // Major Pentatonic
    {0, 0, 0, 3, 3, 5, 5, 7, 7, 7, 10, 10},  // Minor Pentatonic
    {0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10},  // Wholetone
    {0, 1, 1, 3, 3, 4, 6, 6, 8, 8, 10, 10},  // Altered
    {0, 0, 0, 3, 3, 5, 6, 7, 7, 7, 10, 10},  // Blues
    {0, 1, 1, 4, 4, 5, 5, 7, 8, 8, 11, 11},  // Flamenco
    {0, 1, 1, 1, 4, 4, 6, 6, 7, 7, 10, 10},  // Tritone
    {0, 0, 2, 3, 3, 6, 6, 7, 8, 8, 10, 10},  // Gipsy
    {0, 1, 1, 5, 5, 5, 7, 7, 8, 8, 10, 10},  // Insen
    {0, 1, 1, 1, 5, 5, 6, 6, 6, 10, 10, 10}, // Iwato
    {0, 0, 4, 4, 4, 5, 5, 7, 7, 7, 11, 11},  // Ryukyu
    {0, 0, 2, 3, 3, 5, 6, 6, 8, 9, 9, 11},   // Octatonic w-h
    {0, 1, 3, 3, 4, 6, 6, 7, 7, 9, 10, 10},  // Octatonic h-w
}};

// Both arrays are sized numScales, so a row or name left out would still compile, as zeros or a
// null pointer; a new scale needs a row here, a name here in the same place, and a larger
// numScales.
constexpr const char* names[numScales] = {
    "Chromatic",        "Major",         "Natural Minor", "Harmonic Minor", "Melodic Minor",
    "Dorian",           "Phrygian",      "Lydian",        "Mixolydian",     "Major Pentatonic",
    "Minor Pentatonic", "Wholetone",     "Altered",       "Blues",          "Flamenco",
    "Tritone",          "Gipsy",         "Insen",         "Iwato",          "Ryukyu",
    "Octatonic w-h",    "Octatonic h-w",
};
} // namespace

int clampScaleIndex (int scaleIndex) noexcept
{
    // Example: -1 selects table 0 and 22 selects table 21.
    return std::clamp (scaleIndex, 0, numScales - 1);
}

const ScaleMap& scaleMap (int scaleIndex) noexcept
{
    // After the clamp the index is 0..21, so the cast to size_t keeps its value.
    return maps[(size_t)clampScaleIndex (scaleIndex)];
}

const char* scaleName (int scaleIndex) noexcept
{
    return names[clampScaleIndex (scaleIndex)];
}
} // namespace trellix
