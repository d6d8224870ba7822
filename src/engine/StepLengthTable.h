#pragma once

#include <algorithm>
#include <atomic>

// Step lengths in samples for the six speeds (1/32, 1/16, 1/8, 1/4, 1/2, whole note),
// derived from the sample rate and the tempo.
class Trellix_StepLengthTable
{
public:
    static constexpr int numSpeeds = 6;

    Trellix_StepLengthTable (float sampleRate, float tempo) noexcept;

    // Non-finite or non-positive values are ignored: the last valid one stays, so a host
    // that reports a zero tempo or sample rate cannot make the steps infinite or empty.
    void setTempo (float newTempo) noexcept;
    void setSampleRate (float newSampleRate) noexcept;

    float getTempo() const noexcept { return tempo.load (std::memory_order_relaxed); }
    float getSampleRate() const noexcept { return sampleRate.load (std::memory_order_relaxed); }

    // Length of one step at speed index 0..5 (values outside are clamped).
    int stepLength (int speedIndex) const noexcept
    {
        return lengths[std::clamp (speedIndex, 0, numSpeeds - 1)].load (std::memory_order_relaxed);
    }
    int sixteenthLength() const noexcept { return stepLength (1); }

    // Length of one step at speed index 0..5 without the truncation: the musical length
    // (1/8 of a beat for 1/32 up to 4 beats for a whole note) the sample counts stand for.
    double exactStepLength (int speedIndex) const noexcept
    {
        return exactLengths[std::clamp (speedIndex, 0, numSpeeds - 1)].load (std::memory_order_relaxed);
    }

    // Samples per beat without the truncation, and its inverse.
    double exactSamplesPerBeat() const noexcept { return preciseSamplesPerBeat.load (std::memory_order_relaxed); }
    double exactBeatsPerSample() const noexcept { return preciseBeatsPerSample.load (std::memory_order_relaxed); }

    static bool isUsable (float value) noexcept;

private:
    void recompute() noexcept;

    std::atomic<float> sampleRate, tempo;
    std::atomic<double> preciseSamplesPerBeat{0.0}, preciseBeatsPerSample{0.0};
    std::atomic<int> lengths[numSpeeds];
    std::atomic<double> exactLengths[numSpeeds];
};
