#pragma once

#include "engine/NotePitch.h"
#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"

#include <juce_core/juce_core.h>

#include <atomic>

// Row 1's quantiser settings (the step values live in the pattern slots). Written by
// whichever thread changes a parameter, read by the audio thread at each step: every field
// is a relaxed atomic.
class Trellix_NoteRowData
{
public:
    void setRoot (int semitones) noexcept { root.store (semitones, std::memory_order_relaxed); }
    void setScale (int scaleIndex) noexcept;
    void setKnobSpan (float semitones) noexcept { knobSpan.store (semitones, std::memory_order_relaxed); }
    void setGlobalOctave (int semitones) noexcept { globalOctave.store (semitones, std::memory_order_relaxed); }
    void setTranspose (int semitones) noexcept { transpose.store (semitones, std::memory_order_relaxed); }

    // The key in effect on a keyboard (-1: none), its reference and how it moves the row.
    // Set by the audio thread where the key takes effect; read by the editor too.
    void setKey (int key, int reference, bool inScale) noexcept
    {
        keyInEffect.store (trellix::pitch::packKey (key, reference, inScale), std::memory_order_relaxed);
    }
    int getKey() const noexcept
    {
        trellix::pitch::Settings key;
        trellix::pitch::unpackKey (keyInEffect.load (std::memory_order_relaxed), key);
        return key.key;
    }
    // The three in one number (trellix::pitch::packKey), for the editor's note displays.
    const std::atomic<int>& getKeyInEffect() const noexcept { return keyInEffect; }

    // Every setting that decides a step's pitch, as they stand now.
    trellix::pitch::Settings pitchSettings() const noexcept;

    int getScale() const noexcept { return scaleIndex.load (std::memory_order_relaxed); }

private:
    std::atomic<int> root{0}, scaleIndex{0}, globalOctave{0}, transpose{0};
    std::atomic<float> knobSpan{12.0f};
    std::atomic<int> keyInEffect{trellix::pitch::packKey (-1, 60, false)};
};
