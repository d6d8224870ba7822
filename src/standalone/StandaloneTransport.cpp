/*
 * Requests from the message thread live in atomics (playRequested, a count of Stops, the tempo).
 * The audio thread reads them in beginBlock, answers getPosition from its own per-block state, and
 * advances that state in endBlock. Each block needs beginBlock first, then any number of
 * getPosition calls, then endBlock.
 */
#include "standalone/StandaloneTransport.h"

#include <cmath>

void StandaloneTransport::setTempo (double bpm) noexcept
{
    // Non-finite values are ignored, so the tempo keeps its last value.
    if (std::isfinite (bpm))
        tempo.store (juce::jlimit (minTempo, maxTempo, bpm), std::memory_order_relaxed);
}

StandaloneTransport::BarAndBeat StandaloneTransport::barAndBeatAt (double position) noexcept
{
    // Negative positions count as 0. For example, ppq 9.5 gives 9 whole beats, so bar 9 / 4 + 1 =
    // 3 and beat 9 % 4 + 1 = 2.
    const auto beats = (juce::int64)std::floor (juce::jmax (0.0, position));
    return {(int)(beats / beatsPerBar) + 1, (int)(beats % beatsPerBar) + 1};
}

void StandaloneTransport::stop() noexcept
{
    stopsRequested.fetch_add (1, std::memory_order_relaxed);
    playRequested.store (false, std::memory_order_relaxed);
}

void StandaloneTransport::togglePlay() noexcept
{
    if (isPlaying())
        stop();
    else
        play();
}

void StandaloneTransport::beginBlock() noexcept
{
    bool shouldPlay = playRequested.load (std::memory_order_relaxed);
    if (const auto stops = stopsRequested.load (std::memory_order_relaxed); stops != stopsSeen)
    {
        // A Stop since the last block: whatever was asked after it, this block is stopped.
        stopsSeen = stops;
        // Only a block following a playing one is forced stopped; a Stop while already stopped
        // just updates stopsSeen.
        if (playing)
            shouldPlay = false;
    }
    if (shouldPlay != playing)
    {
        // Both Play and Stop start again from bar 1.
        playing = shouldPlay;
        ppq = 0.0;
        samplesPlayed = 0;
        secondsPlayed = 0.0;
    }
    blockTempo = tempo.load (std::memory_order_relaxed);
    playedPosition.store (ppq, std::memory_order_relaxed);
}

void StandaloneTransport::endBlock (int numSamples, double sampleRate) noexcept
{
    if (!playing || sampleRate <= 0.0)
        return;

    const double seconds = numSamples / sampleRate;
    // Quarter notes advance by seconds × BPM / 60: 512 samples at 48000 Hz and 120 BPM add about
    // 0.0213.
    ppq += seconds * blockTempo / 60.0;
    samplesPlayed += numSamples;
    secondsPlayed += seconds;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> StandaloneTransport::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setBpm (blockTempo);
    info.setTimeSignature (TimeSignature{beatsPerBar, 4});
    info.setPpqPosition (ppq);
    // The last bar start is ppq rounded down to a multiple of 4: ppq 9.5 gives 8.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / beatsPerBar) * beatsPerBar);
    info.setTimeInSamples (samplesPlayed);
    info.setTimeInSeconds (secondsPlayed);
    return info;
}
