#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace trellix
{
// How a pattern is played offline. The defaults are those of the command-line renderer.
struct RenderSettings
{
    static constexpr int minimumBars = 1, maximumBars = 256;
    static constexpr double minimumBpm = 20.0, maximumBpm = 300.0;

    int bars = 4;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    // The "Random Seed" to play with; without one, the state's own (the default seed for
    // the defaults or a state saved without one).
    std::optional<std::uint32_t> seed;
    // The block length a typical host uses; the plug-in realigns to the beat at block starts.
    int blockSize = 512;
    // The slot to play from (0..7 for A..H) and the "Chain" (0 off, 1 A-B, 2 A-D, 3 A-H);
    // without them, the state's own.
    std::optional<int> patternSlot;
    std::optional<int> chain;

    // The whole bars of 4/4 in samples, rounded to the nearest sample.
    juce::int64 lengthInSamples() const noexcept;
};

// One message of the plug-in's MIDI output, at its sample position from bar 1 beat 1.
struct RenderedEvent
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

struct RenderedPattern
{
    std::vector<RenderedEvent> events; // in the order the plug-in sent them
    juce::String presetName;
};

// Builds a fresh processor holding `state` (a saved state or preset element; the defaults
// when nullptr), with settings of its own in memory (the user's settings file is neither read
// nor written), and plays it as a host would: from bar 1 beat 1 of a 4/4 timeline at the
// settings' tempo and rate, block by block through the processor's own processBlock, with
// the random draws keyed by the state's seed or the settings' one, from the state's playing
// slot (or the settings' one) on, along its chain when one is on. Returns every message it sends during the bars. Message thread
// (the processor is built and torn down there).
RenderedPattern renderPattern (const juce::XmlElement* state, const RenderSettings& settings);
} // namespace trellix
