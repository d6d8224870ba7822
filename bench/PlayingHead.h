#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The host's transport for the block benchmarks: playing at 120 BPM, at 44.1 kHz in blocks of
// 512 samples; a benchmark moves `ppq` on by `beatsPerBlock` after each block.
namespace bench
{
class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        return info;
    }

    double ppq = 0.0;
};

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr double beatsPerBlock = blockSize / sampleRate * 2.0; // 120 BPM
} // namespace bench
