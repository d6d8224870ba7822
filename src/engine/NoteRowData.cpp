#include "engine/NoteRowData.h"

#include "engine/ScaleTables.h"

#include <algorithm>

Trellix_NoteRowData::Trellix_NoteRowData()
{
    for (auto& kind : values)
        for (auto& v : kind)
            v.store (0.0f, std::memory_order_relaxed);

    random.setSeedRandomly();
}

void Trellix_NoteRowData::setStepValue (int kind, int step, float value) noexcept
{
    if (kind >= 0 && kind < trellix::ids::numStepKinds && step >= 0 && step < trellix::ids::numSteps)
        values[kind][step].store (value, std::memory_order_relaxed);
}

void Trellix_NoteRowData::setScale (int newScaleIndex) noexcept
{
    scaleIndex.store (trellix::clampScaleIndex (newScaleIndex), std::memory_order_relaxed);
}

int Trellix_NoteRowData::noteNumberForStep (int step) const noexcept
{
    PitchSettings settings;
    settings.root = root.load (std::memory_order_relaxed);
    settings.scaleIndex = scaleIndex.load (std::memory_order_relaxed);
    settings.globalOctave = globalOctave.load (std::memory_order_relaxed);
    settings.transpose = transpose.load (std::memory_order_relaxed);
    settings.knobSpan = knobSpan.load (std::memory_order_relaxed);

    return computeNoteNumber (getStepValue (trellix::ids::kindNote, step), getStepValue (trellix::ids::kindOct, step), settings);
}

int Trellix_NoteRowData::computeNoteNumber (float knob, float octaveOffset, const PitchSettings& s) noexcept
{
    const float k = std::clamp (knob, 0.0f, 1.0f);
    const float x = k * s.knobSpan + 36.0f + octaveOffset; // a real number until truncated
    const int v = (int)x + s.globalOctave;

    // With the parameter ranges v is never negative; the positive modulo keeps the map
    // lookup in range whatever the settings.
    const int c = ((v % 12) + 12) % 12;
    const int note = v - c + trellix::scaleMap (s.scaleIndex)[(size_t)c] + s.transpose + s.root;

    return std::clamp (note, 0, 127);
}
