/*
 * Row 1's pitch settings, each a relaxed atomic, gathered by pitchSettings into one Settings for
 * computing a step's note.
 */
#include "engine/NoteRowData.h"

#include "engine/ScaleTables.h"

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
    // The key, its reference and the in-scale flag come from one load, so those three always
    // belong together, while the other fields are separate loads.
    trellix::pitch::unpackKey (keyInEffect.load (std::memory_order_relaxed), settings);
    return settings;
}
