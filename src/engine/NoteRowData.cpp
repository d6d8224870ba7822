#include "engine/NoteRowData.h"

#include "engine/ScaleTables.h"

Trellix_NoteRowData::Trellix_NoteRowData()
{
    for (auto& kind : values)
        for (auto& v : kind)
            v.store (0.0f, std::memory_order_relaxed);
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

trellix::pitch::Settings Trellix_NoteRowData::pitchSettings() const noexcept
{
    trellix::pitch::Settings settings;
    settings.root = root.load (std::memory_order_relaxed);
    settings.scaleIndex = scaleIndex.load (std::memory_order_relaxed);
    settings.globalOctave = globalOctave.load (std::memory_order_relaxed);
    settings.transpose = transpose.load (std::memory_order_relaxed);
    settings.knobSpan = knobSpan.load (std::memory_order_relaxed);
    trellix::pitch::unpackKey (keyInEffect.load (std::memory_order_relaxed), settings);
    return settings;
}

int Trellix_NoteRowData::noteNumberForStep (int step) const noexcept
{
    const auto settings = pitchSettings();
    return trellix::pitch::noteNumber (getStepValue (trellix::ids::kindNote, step), getStepValue (trellix::ids::kindOct, step), settings);
}
