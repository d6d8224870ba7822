#include "engine/StepLengthTable.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float speedFactors[Trellix_StepLengthTable::numSpeeds] = {0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// Keeps a very slow tempo from overflowing the sample counters.
constexpr float maxLength = 1.0e9f;
} // namespace

Trellix_StepLengthTable::Trellix_StepLengthTable (float sr, float bpm) noexcept
    : sampleRate (isUsable (sr) ? sr : 44100.0f), tempo (isUsable (bpm) ? bpm : 120.0f)
{
    recompute();
}

bool Trellix_StepLengthTable::isUsable (float value) noexcept
{
    return std::isfinite (value) && value > 0.0f;
}

void Trellix_StepLengthTable::setTempo (float newTempo) noexcept
{
    if (!isUsable (newTempo))
        return;

    tempo.store (newTempo, std::memory_order_relaxed);
    recompute();
}

void Trellix_StepLengthTable::setSampleRate (float newSampleRate) noexcept
{
    if (!isUsable (newSampleRate))
        return;

    sampleRate.store (newSampleRate, std::memory_order_relaxed);
    recompute();
}

void Trellix_StepLengthTable::recompute() noexcept
{
    // Samples per beat in single precision, as the step grid has always been computed.
    const float samplesPerBeat = getSampleRate() * 60.0f / getTempo();

    for (int i = 0; i < numSpeeds; ++i)
        lengths[i].store ((int)std::min (samplesPerBeat * speedFactors[i], maxLength), std::memory_order_relaxed);

    // The same in double precision, for the places the steps stand for on the host's grid.
    const double preciseBeat = (double)getSampleRate() * 60.0 / (double)getTempo();
    preciseSamplesPerBeat.store (preciseBeat, std::memory_order_relaxed);
    preciseBeatsPerSample.store ((double)getTempo() / 60.0 / (double)getSampleRate(), std::memory_order_relaxed);
    for (int i = 0; i < numSpeeds; ++i)
        exactLengths[i].store (preciseBeat * (double)speedFactors[i], std::memory_order_relaxed);
}
