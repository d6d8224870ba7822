#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

// The MIDI input device the Standalone is played from (a keyboard plugged into the
// computer), chosen in the strip and remembered between runs by its name, as the MIDI output
// is (MidiDeviceChoice): a saved choice that is not there is kept and shown as missing.
//
// Its messages go to a MidiInputQueue, which the audio callback reads. Whenever the device
// stops delivering (another one chosen, none, the device unplugged, the program quitting),
// `endKeys` is called once it is closed: no note-off of a key still held would ever come,
// so whatever the keys started ends. A device that is unplugged is closed and shown as
// missing; once it is plugged in again it opens by itself.
class StandaloneMidiInput
{
public:
    // An open device, delivering to its callback until it goes.
    struct OpenDevice
    {
        virtual ~OpenDevice() = default;
    };

    // The MIDI inputs there are, and how one is opened (tests give their own).
    struct Devices
    {
        std::function<juce::Array<juce::MidiDeviceInfo>()> list;
        std::function<std::unique_ptr<OpenDevice> (const juce::String& identifier, juce::MidiInputCallback& deliverTo)> open;
    };
    static Devices systemDevices();

    StandaloneMidiInput (juce::PropertiesFile& settings, Devices devices, juce::MidiInputCallback& deliverTo, std::function<void()> endKeys);
    ~StandaloneMidiInput();

    // Opens the device chosen in an earlier run, when it is there.
    void restore();

    // The device to play from: its identifier, or empty for none. Saved at once.
    bool choose (const juce::String& identifier);
    juce::String getIdentifier() const { return identifier; }
    // The name of the device chosen that is not there now (empty when there is none such).
    juce::String getMissing() const { return missing; }
    const Devices& getDevices() const noexcept { return devices; }

    // Looks whether the open device is still there, and whether a missing one is back.
    void watch();

    static constexpr const char* identifierKey = "midiInput";
    static constexpr const char* nameKey = "midiInputName";

private:
    bool open (const juce::String& identifier);
    void close();
    juce::String nameOf (const juce::String& identifier, const juce::Array<juce::MidiDeviceInfo>& available) const;

    juce::PropertiesFile& settings;
    Devices devices;
    juce::MidiInputCallback& deliverTo;
    std::function<void()> endKeys;
    std::unique_ptr<OpenDevice> device;
    juce::String identifier, name, missing;

    JUCE_DECLARE_NON_COPYABLE (StandaloneMidiInput)
};
