#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Something that turns the MIDI of a block into sound. The Standalone program attaches a
// small synth voice so that a pattern can be heard without a host; plug-in formats never
// attach one and stay silent.
class MidiPreview
{
public:
    virtual ~MidiPreview() = default;

    // Audio thread. `audio` holds the block's (silent) output; the MIDI is the block's
    // output, its sample positions relative to the block. Must not allocate or lock.
    virtual void renderBlock (juce::AudioBuffer<float>& audio, const juce::MidiBuffer& midi) noexcept = 0;
};
