#include "plugin/HostTransport.h"

#include <cmath>
#include <limits>

namespace
{
// Answers beyond these are garbage, treated as not given: they would overflow the step
// arithmetic. A billion quarter notes is over 15 years at 120 BPM.
constexpr double minTempo = 1.0, maxTempo = 1000.0;
constexpr double maxPosition = 1.0e9;

bool isUsablePosition (double ppq) noexcept
{
    return std::isfinite (ppq) && std::abs (ppq) <= maxPosition;
}
} // namespace

// Into a reading that holds the last tempo, and a meter that holds the last time signature.
forcedinline void HostTransport::readPosition (const juce::AudioPlayHead::PositionInfo& info, double sampleRate, Reading& reading, trellix::Meter& meter) noexcept
{
    reading.playing = info.getIsPlaying();

    if (const auto bpm = info.getBpm(); bpm.hasValue() && *bpm >= minTempo && *bpm <= maxTempo)
        reading.tempo = (float)*bpm;

    if (const auto signature = info.getTimeSignature(); signature.hasValue() && trellix::Meter::isUsable (signature->numerator, signature->denominator))
    {
        meter.numerator = signature->numerator;
        meter.denominator = signature->denominator;
    }
    const auto barStart = info.getPpqPositionOfLastBarStart();
    meter.barStart = barStart.hasValue() && isUsablePosition (*barStart) ? *barStart : 0.0;

    if (const auto ppq = info.getPpqPosition(); ppq.hasValue() && isUsablePosition (*ppq))
    {
        reading.ppq = *ppq;
        return;
    }

    const auto samples = info.getTimeInSamples();
    const double fromSamples = samples.hasValue() && sampleRate > 0.0 ? (double)*samples / sampleRate * (double)reading.tempo / 60.0 : NAN;
    if (isUsablePosition (fromSamples))
        reading.ppq = fromSamples;
    else if (reading.playing && lastPlaying)
        reading.ppq = nextPpq;
}

HostTransport::Reading HostTransport::update (const juce::AudioPlayHead* playHead, int numSamples, double sampleRate) noexcept
{
    Reading reading;
    reading.tempo = lastTempo;
    reading.meter = lastMeter;
    auto meter = lastMeter; // changed field by field, stored whole at the end

    // Only a sample position reported by this block's play head says where the next begins.
    const auto previousNextSample = nextSample;
    const bool hadNextSample = hasNextSample;
    hasNextSample = false;

    if (playHead == nullptr)
    {
        lastPlaying = false;
        return reading;
    }

    if (const auto position = playHead->getPosition())
    {
        readPosition (*position, sampleRate, reading, meter);

        if (const auto samples = position->getTimeInSamples())
        {
            const bool continues = hadNextSample && *samples == previousNextSample;
            if (continues && carriesOn (reading, sampleRate) && std::abs (reading.ppq - nextPpq) <= roundingTolerance)
                reading.ppq = nextPpq;

            // A position at the very end of the sample counter cannot be carried on from.
            hasNextSample = *samples <= std::numeric_limits<juce::int64>::max() - numSamples;
            nextSample = hasNextSample ? *samples + numSamples : 0;
        }
    }
    else if (lastPlaying)
    {
        reading.playing = true;
        reading.ppq = nextPpq;
    }

    lastPlaying = reading.playing;
    lastTempo = reading.tempo;
    lastMeter = meter;
    reading.meter = meter;
    lastSampleRate = sampleRate;

    if (reading.playing && sampleRate > 0.0)
        nextPpq = reading.ppq + (double)numSamples * beatsPerSample (reading.tempo, sampleRate);

    return reading;
}

// Kept from block to block: the divisions would otherwise be the dearest part of a block.
double HostTransport::beatsPerSample (float tempo, double sampleRate) noexcept
{
    if (tempo != cachedTempo || sampleRate != cachedSampleRate)
    {
        cachedTempo = tempo;
        cachedSampleRate = sampleRate;
        cachedBeatsPerSample = (double)tempo / 60.0 / sampleRate;
    }
    return cachedBeatsPerSample;
}

// With the host's sample position carrying on where the previous block ended: the block
// follows without a break if the transport was and is playing at the same tempo and rate.
bool HostTransport::carriesOn (const Reading& reading, double sampleRate) const noexcept
{
    return reading.playing && lastPlaying && reading.tempo == lastTempo && sampleRate == lastSampleRate;
}
