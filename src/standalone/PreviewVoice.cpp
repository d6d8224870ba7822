#include "standalone/PreviewVoice.h"

#include <cmath>

namespace
{
// Headroom: a full-velocity note at full volume peaks near half of full scale.
constexpr float outputScale = 0.5f;

// The correction that takes the step out of a naive sawtooth near its jump (a polynomial
// band-limited step), so high notes do not alias into a different pitch.
inline float bandLimitedStep (float t, float dt) noexcept
{
    if (t < dt)
    {
        const float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        const float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float onePoleCoefficient (double cutoffHz, double sampleRate) noexcept
{
    const double limited = juce::jlimit (10.0, 0.45 * sampleRate, cutoffHz);
    return (float)(1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * limited / sampleRate));
}
} // namespace

PreviewVoice::PreviewVoice()
{
    prepare (sampleRate);
}

void PreviewVoice::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    attackStep = (float)(1.0 / (attackSeconds * sampleRate));
    decayFactor = (float)std::exp (-1.0 / (decaySeconds * sampleRate));
    stage = Stage::idle;
    level = 0.0f;
    sounding = -1;
    filterState = 0.0f;
    appliedVolume = getVolume();
}

float PreviewVoice::frequencyOfNote (int noteNumber) noexcept
{
    return 440.0f * std::pow (2.0f, (float)(noteNumber - 69) / 12.0f);
}

void PreviewVoice::setVolume (float newVolume) noexcept
{
    volume.store (juce::jlimit (0.0f, 1.0f, newVolume), std::memory_order_relaxed);
}

void PreviewVoice::renderBlock (juce::AudioBuffer<float>& audio, const juce::MidiBuffer& midi) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    const int numSamples = audio.getNumSamples();
    if (audio.getNumChannels() == 0 || numSamples <= 0)
        return;

    // Switched off: the note sounding fades out as at a note-off, and nothing new starts.
    const bool on = isEnabled();
    if (wasEnabled && !on)
        release();
    wasEnabled = on;

    float* left = audio.getWritePointer (0);
    float* right = audio.getNumChannels() > 1 ? audio.getWritePointer (1) : nullptr;

    int position = 0;
    for (const auto metadata : midi)
    {
        const int eventPosition = juce::jlimit (0, numSamples, metadata.samplePosition);
        render (left, right, position, eventPosition - position);
        position = eventPosition;
        if (on)
            handle (metadata.getMessage());
    }
    render (left, right, position, numSamples - position);
}

void PreviewVoice::handle (const juce::MidiMessage& message) noexcept
{
    if (message.isNoteOn())
        startNote (message.getNoteNumber(), message.getVelocity());
    else if (message.isNoteOff())
    {
        if (message.getNoteNumber() == sounding)
            release();
    }
    else if (message.isAllNotesOff() || message.isAllSoundOff())
        release();
}

// Below half the rate a note sounds at its own pitch. At or above it (a high note at 8 or
// 11.025 kHz) no pitch of its own can be played: it sounds whole octaves lower, the highest
// that fits, so the phase always moves by less than half a cycle per sample.
float PreviewVoice::playableFrequency (int noteNumber, double rate) noexcept
{
    float frequency = frequencyOfNote (noteNumber);
    while (frequency >= 0.5f * (float)rate)
        frequency *= 0.5f;
    return frequency;
}

void PreviewVoice::startNote (int noteNumber, int velocity) noexcept
{
    const float frequency = playableFrequency (noteNumber, sampleRate);
    phaseStep = (float)(frequency / sampleRate);
    // Above a quarter of the rate every harmonic of the sawtooth lies beyond half the rate,
    // where it would only fold back as noise: the voice plays the fundamental alone.
    pureTone = phaseStep > 0.25f;
    sounding = noteNumber;
    noteGain = (float)velocity / 127.0f;

    // Open the filter far above the note at the peak, a few harmonics above it when held.
    openFilter = onePoleCoefficient (frequency * 24.0, sampleRate);
    closedFilter = onePoleCoefficient (frequency * 3.0, sampleRate);

    // From the level it has, so a note that takes over from another does not click.
    stage = Stage::attack;
    if (level <= 0.0f)
    {
        phase = 0.0f;
        filterState = 0.0f;
    }
}

void PreviewVoice::release() noexcept
{
    sounding = -1;
    if (stage == Stage::idle || stage == Stage::release)
        return;

    stage = Stage::release;
    releaseStep = juce::jmax (level, 1.0e-6f) / (float)(releaseSeconds * sampleRate);
}

void PreviewVoice::render (float* left, float* right, int start, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // The volume glides over the stretch instead of jumping (no zipper noise).
    const float targetVolume = getVolume();
    const float volumeStep = (targetVolume - appliedVolume) / (float)numSamples;

    if (stage == Stage::idle)
    {
        appliedVolume = targetVolume;
        return;
    }

    for (int i = start; i < start + numSamples; ++i)
    {
        switch (stage)
        {
            case Stage::attack:
                level += attackStep;
                if (level >= 1.0f)
                {
                    level = 1.0f;
                    stage = Stage::decay;
                }
                break;
            case Stage::decay:
                level = heldLevel + (level - heldLevel) * decayFactor;
                break;
            case Stage::release:
                level -= releaseStep;
                if (level <= 0.0f)
                {
                    level = 0.0f;
                    stage = Stage::idle;
                }
                break;
            case Stage::idle:
                break;
        }

        const float saw = pureTone ? std::sin (juce::MathConstants<float>::twoPi * phase)
                                   : 2.0f * phase - 1.0f - bandLimitedStep (phase, phaseStep);
        phase += phaseStep;
        if (phase >= 1.0f)
            phase -= 1.0f;

        const float coefficient = closedFilter + (openFilter - closedFilter) * level;
        filterState += coefficient * (saw - filterState);

        appliedVolume += volumeStep;
        const float sample = filterState * level * noteGain * appliedVolume * outputScale;
        left[i] += sample;
        if (right != nullptr)
            right[i] += sample;

        if (stage == Stage::idle)
        {
            appliedVolume = targetVolume;
            return;
        }
    }
    appliedVolume = targetVolume;
}
