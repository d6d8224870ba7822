#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

class TrellixAudioProcessor;
class StandaloneTransport;
class MidiDeviceSender;
class AudioDeviceMidiPort;
class PreviewVoice;

// What the audio device calls in the Standalone program: each period it runs the processor
// against the program's transport (in blocks no longer than it prepared for), writes the
// processor's output (the preview voice) to the device, and sends the block's MIDI to the
// device's own MIDI port (JACK) and to the chosen MIDI device.
class StandaloneAudioCallback : public juce::AudioIODeviceCallback
{
public:
    StandaloneAudioCallback (TrellixAudioProcessor&, StandaloneTransport&, PreviewVoice&, MidiDeviceSender&);

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels, float* const* outputChannelData,
                                           int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceStopped() override;

    // Samples run through the processor since the program started (read from any thread).
    juce::int64 getSamplesProcessed() const noexcept { return samplesProcessed.load (std::memory_order_relaxed); }

private:
    TrellixAudioProcessor& processor;
    StandaloneTransport& transport;
    PreviewVoice& voice;
    MidiDeviceSender& midiDevice;

    AudioDeviceMidiPort* deviceMidi = nullptr;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    int maximumBlock = 0;
    double sampleRate = 0.0;
    std::atomic<juce::int64> samplesProcessed{0};
};
