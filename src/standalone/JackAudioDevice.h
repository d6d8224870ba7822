#pragma once

#include "standalone/AudioDeviceMidiPort.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

struct _jack_client;
struct _jack_port;

// Audio and MIDI through a running JACK server, the way Linux musicians connect programs.
// The program appears as one JACK client named after the plug-in, with the audio outputs
// "out_1" and "out_2" (connected to the system's playback ports when opened) and the MIDI
// output "midi_out" (left for the user to route, to a synth or to hardware).
//
// The device runs at the server's sample rate and period, calls its callback every period
// whether or not its outputs are connected (so the MIDI keeps flowing), never starts a
// server of its own, and keeps quiet on the console when there is no server.
class JackAudioDevice : public juce::AudioIODevice, public AudioDeviceMidiPort
{
public:
    JackAudioDevice (const juce::String& deviceName, const juce::String& clientName);
    ~JackAudioDevice() override;

    juce::StringArray getOutputChannelNames() override { return {"out_1", "out_2"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override { return getCurrentBufferSizeSamples(); }

    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                       int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override { return opened && !serverGone.load(); }
    void start (juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override { return isOpen() && callback.load() != nullptr; }
    juce::String getLastError() override { return lastError; }

    int getCurrentBufferSizeSamples() override { return (int)bufferSize.load(); }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return (int)bufferSize.load(); }
    int getInputLatencyInSamples() override { return 0; }

    void addMidiEvent (int sampleInCycle, const juce::uint8* data, int numBytes) noexcept override;

    // The name the server gave the client (another copy of the program gets a suffix).
    juce::String getClientName() const;
    // The server shut down under the open device.
    bool hasLostServer() const noexcept { return serverGone.load(); }

private:
    static int processCallback (unsigned int numFrames, void* self);
    static int bufferSizeCallback (unsigned int numFrames, void* self);
    static void shutdownCallback (void* self);
    void process (unsigned int numFrames) noexcept;
    void connectToPlaybackPorts();

    _jack_client* client = nullptr;
    _jack_port* audioPorts[2] = {nullptr, nullptr};
    _jack_port* midiPort = nullptr;

    double sampleRate = 0.0;
    std::atomic<unsigned int> bufferSize{0};
    bool opened = false;
    juce::BigInteger activeOutputs;
    juce::String lastError;

    std::atomic<juce::AudioIODeviceCallback*> callback{nullptr};
    std::atomic<bool> inCallback{false};
    std::atomic<bool> serverGone{false};

    // The process thread's view of the current cycle.
    void* midiBuffer = nullptr;
    unsigned int cycleFrames = 0;
    float* outputs[2] = {nullptr, nullptr};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackAudioDevice)
};

// Lists one device, "JACK server", while a JACK server answers; none otherwise.
class JackAudioDeviceType : public juce::AudioIODeviceType
{
public:
    explicit JackAudioDeviceType (juce::String clientName);

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    // Whether a JACK server answers (the one JACK_DEFAULT_SERVER names, else the default).
    static bool serverIsRunning();

    static constexpr const char* typeName = "JACK";
    static constexpr const char* deviceName = "JACK server";

private:
    juce::String clientName;
    bool serverFound = false;
};
