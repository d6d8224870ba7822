#include "engine/NotePitch.h"

#include "engine/ScaleTables.h"

#include <algorithm>

namespace trellix::pitch
{
namespace
{
// The pitch classes of a scale, ascending, from its map (whose entries never fall): where
// the map sends a pitch class is always one of the scale's own.
struct Degrees
{
    int pitchClasses[12];
    int count = 0;

    explicit Degrees (const ScaleMap& map) noexcept
    {
        for (const int pc : map)
            if (count == 0 || pitchClasses[count - 1] != pc)
                pitchClasses[count++] = pc;
    }

    static int floorDivide (int a, int b) noexcept { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    // The degree of the scale at or below a note (semitones above the root).
    int degreeAtOrBelow (int note) const noexcept
    {
        const int octave = floorDivide (note, 12);
        const int pc = note - 12 * octave;
        int i = count - 1;
        while (i > 0 && pitchClasses[i] > pc)
            --i;
        return octave * count + i;
    }

    int noteOfDegree (int degree) const noexcept
    {
        const int octave = floorDivide (degree, count);
        return 12 * octave + pitchClasses[degree - octave * count];
    }
};
} // namespace

int packKey (int key, int reference, bool inScale) noexcept
{
    // The key plus one in the low byte (0: none); the reference and the interval are kept
    // with no key too, as the settings that a key will play by.
    return (key < 0 ? 0 : std::clamp (key, 0, 127) + 1) | std::clamp (reference, 0, 127) << 8 | (inScale ? 1 << 15 : 0);
}

void unpackKey (int packed, Settings& s) noexcept
{
    s.key = (packed & 255) - 1;
    s.keyReference = (packed >> 8) & 127;
    s.keyInScale = (packed >> 15) != 0;
}

int shiftedByKey (int note, const Settings& s) noexcept
{
    if (s.key < 0)
        return note;
    if (!s.keyInScale)
        return note + s.key - s.keyReference;

    const Degrees degrees (scaleMap (s.scaleIndex));
    const int steps = degrees.degreeAtOrBelow (s.key - s.root) - degrees.degreeAtOrBelow (s.keyReference - s.root);
    return degrees.noteOfDegree (degrees.degreeAtOrBelow (note) + steps);
}

int noteNumber (float knob, float octaveOffset, const Settings& s) noexcept
{
    const float k = std::clamp (knob, 0.0f, 1.0f);
    const float x = k * s.knobSpan + 36.0f + octaveOffset; // a real number until truncated
    const int v = (int)x + s.globalOctave;

    // With the parameter ranges v is never negative; the positive modulo keeps the map
    // lookup in range whatever the settings.
    const int c = ((v % 12) + 12) % 12;
    const int onScale = v - c + scaleMap (s.scaleIndex)[(size_t)c];
    const int note = (s.key < 0 ? onScale : shiftedByKey (onScale, s)) + s.transpose + s.root;

    return std::clamp (note, 0, 127);
}
} // namespace trellix::pitch
