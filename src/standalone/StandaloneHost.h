#pragma once

#include "standalone/MidiDeviceSender.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneAudioCallback.h"
#include "standalone/StandaloneTransport.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

class TrellixAudioProcessor;

// Everything of the Standalone program that is not on screen: the processor (created as the
// Standalone, so it plays through the preview voice), the transport it follows, the voice,
// the audio device and the MIDI device output, and the settings file that keeps the pattern,
// the tempo, the sound settings, the MIDI device and the audio device between runs.
//
// Audio: a running JACK server is used when there is one; otherwise the device of the last
// run, or the first device there is (ALSA on Linux). With no device at all the program
// still runs; it simply plays nothing.
class StandaloneHost
{
public:
    // Fills the list of device types to choose from (tests give their own).
    using DeviceTypes = std::function<void (juce::OwnedArray<juce::AudioIODeviceType>&)>;
    static void addSystemDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types);

    explicit StandaloneHost (juce::PropertiesFile& settings, DeviceTypes deviceTypes = addSystemDeviceTypes);
    ~StandaloneHost();

    TrellixAudioProcessor& getProcessor() noexcept { return *processor; }
    StandaloneTransport& getTransport() noexcept { return transport; }
    PreviewVoice& getVoice() noexcept { return voice; }
    juce::AudioDeviceManager& getDeviceManager() noexcept { return deviceManager; }
    const StandaloneAudioCallback& getAudioCallback() const noexcept { return audioCallback; }

    // The MIDI device the pattern is sent to: its identifier, or empty for none.
    bool chooseMidiDevice (const juce::String& identifier);
    juce::String getMidiDevice() const { return midiDevice.getDeviceIdentifier(); }
    MidiDeviceSender& getMidiDeviceSender() noexcept { return midiDevice; }

    // One line for the strip: "JACK · Trellix_free · 48 kHz", "No audio device", ...
    juce::String describeAudio();
    bool hasAudio();

    // Writes the pattern, tempo, sound settings, MIDI and audio device into the settings
    // file and saves it.
    void saveState();

    // Keys in the settings file.
    static constexpr const char* patternKey = "filterState";
    static constexpr const char* tempoKey = "tempo";
    static constexpr const char* previewOnKey = "previewOn";
    static constexpr const char* previewVolumeKey = "previewVolume";
    static constexpr const char* midiDeviceKey = "midiOutput";
    static constexpr const char* audioSetupKey = "audioSetup";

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
    void openAudio();

    juce::PropertiesFile& settings;
    std::unique_ptr<TrellixAudioProcessor> processor;
    StandaloneTransport transport;
    PreviewVoice voice;
    MidiDeviceSender midiDevice;
    StandaloneAudioCallback audioCallback;
    DeviceManager deviceManager; // last: its device stops before the rest goes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneHost)
};
