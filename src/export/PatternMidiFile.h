#pragma once

#include "export/OfflinePlayer.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace trellix
{
// Resolution of the files written: ticks per quarter note.
inline constexpr int midiFileTicksPerQuarter = 960;

// The tick nearest to a sample position at the settings' tempo and rate.
juce::int64 tickForSample (juce::int64 sample, const RenderSettings& settings) noexcept;

// The rendered bars as a one-track Standard MIDI File at 960 ticks per quarter: the preset
// name as track name, the tempo and 4/4 at tick 0, then every note-on and note-off at the
// tick nearest to its sample, and the end of the track at the end of the last bar.
//  - A note still sounding at the end of the last bar ends there.
//  - A note starting on the last bar's end belongs to the next bar and is left out.
//  - A note shorter than half a tick (a very short gate at a slow tempo) lasts one tick,
//    so that its note-off does not land on, and be sorted before, its own note-on.
//  - At one tick, note-offs come before note-ons.
juce::MidiFile makePatternMidiFile (const RenderedPattern& pattern, const RenderSettings& settings);

// The same file as bytes.
juce::MemoryBlock writePatternMidiFile (const RenderedPattern& pattern, const RenderSettings& settings);
} // namespace trellix
