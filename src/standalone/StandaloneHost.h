#pragma once

#include "standalone/MidiDeviceSender.h"
#include "standalone/MidiInputQueue.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneAudioCallback.h"
#include "standalone/StandaloneMidiInput.h"
#include "standalone/StandaloneTransport.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class TrellixAudioProcessor;

// Everything of the Standalone program that is not on screen: the processor (created as the
// Standalone, so it plays through the preview voice), the transport it follows, the voice,
// the audio device and the MIDI device output, and the settings file that keeps the pattern,
// the tempo, the sound settings, the MIDI devices and the audio device between runs. The
// MIDI input device (a keyboard) and the JACK device's own MIDI input play the processor as
// a host's MIDI plays the plug-in.
//
// Audio: the device the user chose last time, when it is there; with no choice saved, a
// running JACK server, else the first device there is (ALSA on Linux). With no device at all
// the program still runs; it simply plays nothing. Without libjack on the machine JACK is not
// offered, and the strip says so.
//
// A JACK server that goes away is left: its client closed, the notes that sounded ended on
// the MIDI device, the first other device opened; once a server runs again the strip offers
// to reconnect.
class StandaloneHost : private juce::Timer
{
public:
    // Fills the list of device types to choose from (tests give their own).
    using DeviceTypes = std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)>;
    static void addSystemDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types);

    // The MIDI devices the pattern can be sent to, and how one is opened (tests give their own).
    struct MidiOutputs
    {
        std::function<juce::Array<juce::MidiDeviceInfo>()> list;
        std::function<std::unique_ptr<MidiDeviceSender::Sink> (const juce::String& identifier)> open;
    };
    static MidiOutputs systemMidiOutputs();

    explicit StandaloneHost (juce::PropertiesFile& settings, DeviceTypes deviceTypes = addSystemDeviceTypes,
                             MidiOutputs midiOutputs = systemMidiOutputs(),
                             StandaloneMidiInput::Devices midiInputs = StandaloneMidiInput::systemDevices());
    ~StandaloneHost() override;

    TrellixAudioProcessor& getProcessor() noexcept { return *processor; }
    StandaloneTransport& getTransport() noexcept { return transport; }
    PreviewVoice& getVoice() noexcept { return voice; }
    juce::AudioDeviceManager& getDeviceManager() noexcept { return deviceManager; }
    const StandaloneAudioCallback& getAudioCallback() const noexcept { return audioCallback; }

    // The MIDI device the pattern is sent to: its identifier, or empty for none.
    bool chooseMidiDevice (const juce::String& identifier);
    juce::String getMidiDevice() const { return midiDevice.getDeviceIdentifier(); }
    MidiDeviceSender& getMidiDeviceSender() noexcept { return midiDevice; }
    const MidiOutputs& getMidiOutputs() const noexcept { return midiOutputs; }
    // The name of the MIDI device chosen in an earlier run that is not there now (empty when
    // there is none such): nothing is sent until the user chooses again.
    juce::String getMissingMidiDevice() const { return missingMidiDevice; }

    // The MIDI input device the program is played from (a keyboard).
    StandaloneMidiInput& getMidiInput() noexcept { return midiInput; }

    // One line for the strip: "JACK · Trellix_free · 48 kHz", "No audio device", ...
    juce::String describeAudio();
    bool hasAudio();

    // After the JACK server went away, once a server runs again.
    bool canReconnectJack() const noexcept { return jackRunsAgain; }
    bool reconnectJack();

    // Writes the pattern, tempo, sound settings, MIDI and audio device into the settings
    // file and saves it.
    void saveState();

    // Keys in the settings file.
    static constexpr const char* patternKey = "filterState";
    static constexpr const char* tempoKey = "tempo";
    static constexpr const char* previewOnKey = "previewOn";
    static constexpr const char* previewVolumeKey = "previewVolume";
    static constexpr const char* midiDeviceKey = "midiOutput";
    static constexpr const char* midiDeviceNameKey = "midiOutputName";
    static constexpr const char* audioSetupKey = "audioSetup";

    // How often the host looks for a lost JACK server, and then for one running again.
    static constexpr int watchIntervalMs = 250;
    static constexpr int probeIntervalMs = 2000;

private:
    class DeviceManager : public juce::AudioDeviceManager
    {
    public:
        explicit DeviceManager (DeviceTypes types) : deviceTypes (std::move (types)) {}
        void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override
        {
            if (deviceTypes)
                deviceTypes (types);
        }

    private:
        DeviceTypes deviceTypes;
    };

    void restoreState();
    void restoreMidiDevice();
    void openAudio();
    bool openFirstDevice (bool jack);
    bool offersJack();
    void timerCallback() override;
    void leaveLostJackServer();
    bool openMidiDevice (const juce::String& identifier);

    juce::PropertiesFile& settings;
    MidiOutputs midiOutputs;
    std::unique_ptr<TrellixAudioProcessor> processor;
    StandaloneTransport transport;
    PreviewVoice voice;
    MidiDeviceSender midiDevice;
    juce::String midiDeviceName, missingMidiDevice;
    MidiInputQueue midiInputQueue;
    StandaloneMidiInput midiInput; // after the queue it delivers to
    StandaloneAudioCallback audioCallback;
    bool jackLost = false, jackRunsAgain = false;
    int msUntilProbe = 0, msUntilInputWatch = 0;
    DeviceManager deviceManager; // last: its device stops before the rest goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneHost)
};
