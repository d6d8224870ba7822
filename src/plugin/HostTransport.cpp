#include "plugin/HostTransport.h"

#include <cmath>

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

HostTransport::Reading HostTransport::update (const juce::AudioPlayHead* playHead, int numSamples, double sampleRate) noexcept
{
    Reading reading;
    reading.tempo = lastTempo;

    if (playHead == nullptr && !freeRunning)
    {
        lastPlaying = false;
        return reading;
    }

    if (playHead == nullptr)
    {
        reading.playing = true;
        reading.ppq = lastPlaying ? nextPpq : 0.0;
    }
    else if (const auto position = playHead->getPosition())
    {
        reading = fromPosition (*position, sampleRate);
    }
    else if (lastPlaying)
    {
        reading.playing = true;
        reading.ppq = nextPpq;
    }

    lastPlaying = reading.playing;
    lastTempo = reading.tempo;

    if (reading.playing && sampleRate > 0.0)
        nextPpq = reading.ppq + (double)numSamples / sampleRate * (double)reading.tempo / 60.0;

    return reading;
}

HostTransport::Reading HostTransport::fromPosition (const juce::AudioPlayHead::PositionInfo& info, double sampleRate) noexcept
{
    Reading reading;
    reading.playing = info.getIsPlaying();
    reading.tempo = lastTempo;

    if (const auto bpm = info.getBpm(); bpm.hasValue() && *bpm >= minTempo && *bpm <= maxTempo)
        reading.tempo = (float)*bpm;

    const auto samples = info.getTimeInSamples();
    const double fromSamples = samples.hasValue() && sampleRate > 0.0 ? (double)*samples / sampleRate * (double)reading.tempo / 60.0 : NAN;

    if (const auto ppq = info.getPpqPosition(); ppq.hasValue() && isUsablePosition (*ppq))
        reading.ppq = *ppq;
    else if (isUsablePosition (fromSamples))
        reading.ppq = fromSamples;
    else if (reading.playing && lastPlaying)
        reading.ppq = nextPpq;

    return reading;
}
