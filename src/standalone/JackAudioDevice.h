#pragma once

#include "standalone/AudioDeviceMidiPort.h"
#include "standalone/JackLibrary.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>

// Audio and MIDI through a running JACK server, the way Linux musicians connect programs.
// The program appears as one JACK client named after the plug-in, with the audio outputs
// "out_1" and "out_2" (connected to the system's playback ports when opened), the MIDI
// output "midi_out" (left for the user to route, to a synth or to hardware) and the MIDI
// input "midi_in" (for a keyboard: its messages reach the processor at their own frame).
//
// The device runs at the server's sample rate and period, calls its callback every period
// whether or not its outputs are connected (so the MIDI keeps flowing), never starts a
// server of its own, and keeps quiet on the console when there is no server. libjack is
// loaded at run time (JackLibrary): without it the device is never offered.
class JackAudioDevice : public juce::AudioIODevice, public AudioDeviceMidiPort
{
public:
    JackAudioDevice (const juce::String& deviceName, const juce::String& clientName);
    // On the given library rather than libjack (tests drive the device's cycles themselves).
    JackAudioDevice (const juce::String& deviceName, const juce::String& clientName, const trellix::jack::Library& library);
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
    void addMidiEventAfterStop (const juce::uint8* data, int numBytes) noexcept override;
    void readIncomingMidi (juce::MidiBuffer& into) noexcept override;

    // The name the server gave the client (another copy of the program gets a suffix).
    juce::String getClientName() const;
    // The server shut down under the open device.
    bool hasLostServer() const noexcept { return serverGone.load(); }

    // How many devices hold a client on a server that still runs (any thread).
    static int liveClients() noexcept { return numLiveClients.load(); }

    // `midi_in` events beyond maxIncomingPerCycle in one cycle, dropped (any thread).
    juce::int64 getDroppedIncomingCount() const noexcept { return droppedIncoming.load (std::memory_order_relaxed); }

private:
    static int processCallback (trellix::jack::Frames numFrames, void* self);
    static int bufferSizeCallback (trellix::jack::Frames numFrames, void* self);
    static void shutdownCallback (void* self);
    void process (trellix::jack::Frames numFrames) noexcept;
    void runCycle (trellix::jack::Frames numFrames) noexcept;
    void sendMessagesAfterStop() noexcept;
    void waitUntilSentAfterStop();
    void endCycles() noexcept;
    void waitUntilNoCycleRuns() const noexcept;
    void connectToPlaybackPorts();
    void closeClient();

    const trellix::jack::Library& jack;
    trellix::jack::Client* client = nullptr;
    trellix::jack::Port* audioPorts[2] = {nullptr, nullptr};
    trellix::jack::Port* midiPort = nullptr;
    trellix::jack::Port* midiInputPort = nullptr;

    double sampleRate = 0.0;
    std::atomic<unsigned int> bufferSize{0};
    bool opened = false;
    juce::BigInteger activeOutputs;
    juce::String lastError;

    std::atomic<juce::AudioIODeviceCallback*> callback{nullptr};
    // The hand-over between the process thread and a thread that stops or closes the device
    // (both sequentially consistent, so that one of the two always sees the other): a cycle
    // marks itself running, then looks whether cycles may still run; the stopper takes the
    // callback (or forbids cycles), then waits while one runs. A cycle never waits for
    // anything, so the wait is short, also after the server has gone. Once cycles are
    // forbidden (the server gone, the device closed) none runs again until the next open,
    // and the stopping thread alone owns the MIDI rings and buffers.
    std::atomic<bool> cycleRunning{false};
    std::atomic<bool> cyclesAllowed{false};
    std::atomic<bool> serverGone{false};
    std::atomic<juce::int64> droppedIncoming{0};
    bool countedLive = false;
    static std::atomic<int> numLiveClients;

    // The process thread's view of the current cycle.
    void* midiBuffer = nullptr;
    void* midiInputBuffer = nullptr;
    unsigned int cycleFrames = 0;
    float* outputs[2] = {nullptr, nullptr};

    // Messages handed over after a stop: written by the stopping thread, sent by the
    // process thread at the start of its next cycle (a ring with one writer and one reader).
    struct ShortMessage
    {
        juce::uint8 bytes[3] = {};
        int size = 0;
    };
    static constexpr int afterStopCapacity = 512;
    std::array<ShortMessage, afterStopCapacity> afterStop;
    std::atomic<juce::uint64> afterStopWritten{0}, afterStopSent{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackAudioDevice)
};

// Lists one device, "JACK server", while a JACK server answers; none otherwise, and none
// when libjack is missing. While a device of this type holds a client, a scan asks that
// client instead of registering a short-lived one, which other JACK programs would see
// come and go in the graph.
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

    // Whether libjack could be loaded on this machine.
    static bool libraryIsAvailable();
    // Whether a JACK server answers (the one JACK_DEFAULT_SERVER names, else the default).
    // Opens and closes a client for the question: ask only when no device is open.
    static bool serverIsRunning();

    static constexpr const char* typeName = "JACK";
    static constexpr const char* deviceName = "JACK server";

private:
    juce::String clientName;
    bool serverFound = false;
};
