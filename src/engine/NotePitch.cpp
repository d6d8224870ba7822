#include "engine/NotePitch.h"

#include "engine/ScaleTables.h"

#include <algorithm>

namespace trellix::pitch
{
int noteNumber (float knob, float octaveOffset, const Settings& s) noexcept
{
    const float k = std::clamp (knob, 0.0f, 1.0f);
    const float x = k * s.knobSpan + 36.0f + octaveOffset; // a real number until truncated
    const int v = (int)x + s.globalOctave;

    // With the parameter ranges v is never negative; the positive modulo keeps the map
    // lookup in range whatever the settings.
    const int c = ((v % 12) + 12) % 12;
    const int note = v - c + scaleMap (s.scaleIndex)[(size_t)c] + s.transpose + s.root;

    return std::clamp (note, 0, 127);
}
} // namespace trellix::pitch
