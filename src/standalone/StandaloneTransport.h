#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// The Standalone program's own transport, handed to the processor as its play head so the
// step clock follows it as it follows a host: playing or stopped, the tempo and the
// position in quarter notes (4/4, counted from bar 1 at the moment Play was pressed).
//
// The window asks for Play, Stop and a tempo from the message thread; the audio thread
// takes the requests up at the start of each block (beginBlock), answers the processor's
// play head with that block's position, and counts the block on (endBlock). Stop goes back
// to the start, so the next Play begins at bar 1 again, however soon after the Stop.
class StandaloneTransport : public juce::AudioPlayHead
{
public:
    static constexpr double minTempo = 20.0, maxTempo = 300.0, defaultTempo = 120.0;
    static constexpr int beatsPerBar = 4;

    // Message thread (or any).
    void play() noexcept { playRequested.store (true, std::memory_order_relaxed); }
    void stop() noexcept;
    void togglePlay() noexcept;
    bool isPlaying() const noexcept { return playRequested.load (std::memory_order_relaxed); }

    // Clamped to 20..300 BPM.
    void setTempo (double bpm) noexcept;
    double getTempo() const noexcept { return tempo.load (std::memory_order_relaxed); }

    // Where the audio has got to (the start of the latest block), for the bar and beat shown.
    double getPlayedPosition() const noexcept { return playedPosition.load (std::memory_order_relaxed); }
    struct BarAndBeat
    {
        int bar = 1, beat = 1;
    };
    static BarAndBeat barAndBeatAt (double ppq) noexcept;

    // Audio thread.
    void beginBlock() noexcept;
    void endBlock (int numSamples, double sampleRate) noexcept;
    juce::Optional<PositionInfo> getPosition() const override;
    // Whether the current block plays (audio thread).
    bool isRolling() const noexcept { return playing; }

private:
    std::atomic<bool> playRequested{false};
    // Counts Stops, so a Stop and a Play between two blocks still stop the playing: the
    // next block plays stopped, and the one after starts again from bar 1.
    std::atomic<juce::uint32> stopsRequested{0};
    juce::uint32 stopsSeen = 0; // audio thread
    std::atomic<double> tempo{defaultTempo};
    std::atomic<double> playedPosition{0.0};

    // Audio thread only: the current block.
    bool playing = false;
    double blockTempo = defaultTempo;
    double ppq = 0.0;
    juce::int64 samplesPlayed = 0;
    double secondsPlayed = 0.0;
};
