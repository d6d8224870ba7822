// The preview voice at every rate the audio dialogs offer and every note 0-127: it stays
// bounded (no runaway phase at rates below the note's frequency), and where the note lies
// below half the rate it sounds at the note's own pitch.
#include "standalone/PreviewVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The rates the ALSA and JACK dialogs list.
constexpr double rates[] = {8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};

// Holds a note at full velocity and volume from sample 0, in blocks as a device asks.
std::vector<float> holdNote (double rate, int note, int numSamples)
{
    PreviewVoice voice;
    voice.setVolume (1.0f);
    voice.prepare (rate);

    std::vector<float> out ((size_t)numSamples);
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> block (2, blockSize);
    for (int done = 0; done < numSamples; done += blockSize)
    {
        const int n = juce::jmin (blockSize, numSamples - done);
        block.setSize (2, n, false, false, true);
        block.clear();
        juce::MidiBuffer midi;
        if (done == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)127), 0);
        voice.renderBlock (block, midi);
        std::copy (block.getReadPointer (0), block.getReadPointer (0) + n, out.begin() + done);
    }
    return out;
}

// Power at one frequency over a Hann-windowed stretch (Goertzel).
double powerAt (const std::vector<float>& signal, size_t from, double frequency, double rate)
{
    const size_t length = signal.size() - from;
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / rate;
    const double coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (double)i / (double)(length - 1));
        const double s0 = signal[from + i] * window + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

TEST (PreviewVoiceRange, BoundedAtEveryRateAndOnPitchBelowHalfTheRate)
{
    for (const double rate : rates)
    {
        for (int note = 0; note < 128; ++note)
        {
            SCOPED_TRACE ("rate " + std::to_string (rate) + " note " + std::to_string (note));
            const double frequency = PreviewVoice::frequencyOfNote (note);

            // Long enough for 48 periods after the attack has settled, and for a twentieth
            // of a second at the least.
            const int settle = (int)(0.03 * rate);
            const int length = settle + juce::jmax ((int)(0.05 * rate), (int)std::ceil (48.0 * rate / frequency));
            const auto sound = holdNote (rate, note, length);

            float peak = 0.0f;
            bool finite = true;
            for (const float s : sound)
            {
                finite = finite && std::isfinite (s);
                peak = juce::jmax (peak, std::abs (s));
            }
            ASSERT_TRUE (finite);
            // A full-velocity note at full volume peaks near half of full scale.
            ASSERT_LE (peak, 0.6f);
            ASSERT_GT (peak, 0.05f) << "the note is heard";

            if (frequency >= 0.5 * rate)
                continue;

            // The note's frequency carries more than its neighbours a semitone either side
            // and than the octave below.
            const double atNote = powerAt (sound, (size_t)settle, frequency, rate);
            for (const double ratio : {std::pow (2.0, -1.0 / 12.0), std::pow (2.0, 1.0 / 12.0), 0.5})
            {
                const double other = frequency * ratio;
                if (other < 0.5 * rate)
                {
                    EXPECT_GT (atNote, 4.0 * powerAt (sound, (size_t)settle, other, rate)) << "against " << other << " Hz";
                }
            }
        }
    }
}
} // namespace
