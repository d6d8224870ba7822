#pragma once

#include "standalone/AudioDeviceMidiPort.h"
#include "standalone/MidiInputQueue.h"
#include "standalone/SoundingNotes.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

class TrellixAudioProcessor;
class StandaloneTransport;
class MidiDeviceSender;
class PreviewVoice;

// What the audio device calls in the Standalone program: each period it runs the processor
// against the program's transport (in blocks no longer than it prepared for), writes the
// processor's output (the preview voice) to the device, and sends the block's MIDI to the
// device's own MIDI port (JACK) and to the chosen MIDI device. The processor gets, as a
// plug-in gets the host's, the MIDI that came in: from the device's own MIDI input at its
// frame, and from the chosen MIDI input device a period after it arrived.
//
// Whatever takes the callback away (quitting, another device chosen, the device closed or
// lost) ends the notes that still sound on every output: when the device reports the stop,
// the note-offs go to the device's MIDI port (sent in its next cycle, before it closes), to
// the MIDI device and to the preview voice, and the keys a keyboard held are let go.
class StandaloneAudioCallback : public juce::AudioIODeviceCallback
{
public:
    StandaloneAudioCallback (TrellixAudioProcessor&, StandaloneTransport&, PreviewVoice&, MidiDeviceSender&, MidiInputQueue&);

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels, float* const* outputChannelData,
                                           int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceStopped() override;

    // Samples run through the processor since the program started (read from any thread).
    juce::int64 getSamplesProcessed() const noexcept { return samplesProcessed.load (std::memory_order_relaxed); }

    // The framework stores each MIDI message with its sample position and its length.
    static constexpr int bytesPerShortMessage = (int)(sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
    // A period's incoming MIDI at its most: a full input queue and a full device port. Sized
    // once, before the audio starts, so that no period grows a buffer (which allocates).
    static constexpr int incomingMidiBytes = (MidiInputQueue::capacity + AudioDeviceMidiPort::maxIncomingPerCycle) * bytesPerShortMessage;
    // A block's MIDI: all of that going in; coming out, what the keyboard passes on (never
    // more than came in) and the sequencer's own notes.
    static constexpr int blockMidiBytes = incomingMidiBytes + 8192;

private:
    TrellixAudioProcessor& processor;
    StandaloneTransport& transport;
    PreviewVoice& voice;
    MidiDeviceSender& midiDevice;
    MidiInputQueue& midiInput;

    void endSoundingNotes();

    AudioDeviceMidiPort* deviceMidi = nullptr;
    SoundingNotes sounding; // audio thread while running, the stopping thread after
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi, incoming;
    int maximumBlock = 0;
    double sampleRate = 0.0;
    std::atomic<juce::int64> samplesProcessed{0};
};
