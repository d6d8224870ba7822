#pragma once

#include "plugin/MidiPreview.h"

#include <atomic>

// The Standalone's preview sound: one monophonic voice that plays exactly the notes the
// sequencer sends. A band-limited sawtooth through a low-pass that opens with each note and
// closes as the note decays, with a 2 ms attack, a quick decay to a held level and a short
// release at the note-off, so every step of a pattern is heard on its own.
//
// Note 69 sounds at 440 Hz; the level follows the velocity. A note-on takes over from any
// sounding note; a note-off ends the note only if it is the one sounding (the sequencer's
// gate); all-notes-off and all-sound-off (controllers 123 and 120) end it too.
//
// The audio thread never allocates or locks here. The switch and the volume are atomics
// that any thread may set.
class PreviewVoice : public MidiPreview
{
public:
    PreviewVoice();

    // Before the audio runs (or between blocks, on the audio thread).
    void prepare (double sampleRate) noexcept;

    void renderBlock (juce::AudioBuffer<float>& audio, const juce::MidiBuffer& midi) noexcept override;

    void setEnabled (bool shouldSound) noexcept { enabled.store (shouldSound, std::memory_order_relaxed); }
    bool isEnabled() const noexcept { return enabled.load (std::memory_order_relaxed); }

    // 0 (silent) to 1 (full level, about -6 dBFS at the loudest velocity).
    void setVolume (float newVolume) noexcept;
    float getVolume() const noexcept { return volume.load (std::memory_order_relaxed); }

    static float frequencyOfNote (int noteNumber) noexcept;
    // The frequency the voice plays the note at, at this sample rate.
    static float playableFrequency (int noteNumber, double sampleRate) noexcept;

    static constexpr float attackSeconds = 0.002f;
    static constexpr float decaySeconds = 0.09f;  // time constant of the fall to the held level
    static constexpr float heldLevel = 0.35f;
    static constexpr float releaseSeconds = 0.012f;
    static constexpr float defaultVolume = 0.7f;

private:
    enum class Stage
    {
        idle,
        attack,
        decay,
        release
    };

    void handle (const juce::MidiMessage& message) noexcept;
    void startNote (int noteNumber, int velocity) noexcept;
    void release() noexcept;
    void render (float* left, float* right, int start, int numSamples) noexcept;

    std::atomic<bool> enabled{true};
    std::atomic<float> volume{defaultVolume};

    // Audio thread only.
    double sampleRate = 44100.0;
    bool wasEnabled = true;
    int sounding = -1; // the note whose note-off ends the sound; -1 when there is none
    Stage stage = Stage::idle;
    float level = 0.0f;         // envelope, 0..1
    float attackStep = 0.0f;    // per sample
    float decayFactor = 0.0f;   // per sample, towards the held level
    float releaseStep = 0.0f;   // per sample, set when the release starts
    float phase = 0.0f, phaseStep = 0.0f; // phaseStep below 0.5 at every rate
    bool pureTone = false;
    float filterState = 0.0f;
    float closedFilter = 0.0f, openFilter = 1.0f; // one-pole coefficients at level 0 and 1
    float noteGain = 0.0f;
    float appliedVolume = defaultVolume;
};
