#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The strip's choice of MIDI device for the pattern: "No MIDI device" and every MIDI output
// there is, listed afresh each time the menu opens, so a synth plugged in meanwhile shows up.
class MidiDeviceMenu : public juce::ComboBox
{
public:
    MidiDeviceMenu();

    // Lists the devices there are now and selects the one with this identifier (or none).
    void refresh (const juce::String& chosenIdentifier);
    // Shows `identifier` as chosen without telling onChoice.
    void show (const juce::String& chosenIdentifier);

    void showPopup() override;

    // Called with the identifier the user picked (empty for none).
    std::function<void (const juce::String&)> onChoice;
    // The identifier chosen now, for refresh.
    std::function<juce::String()> currentChoice;
    // The devices there are (the system's MIDI outputs unless set).
    std::function<juce::Array<juce::MidiDeviceInfo>()> listDevices;

    static constexpr int noDeviceId = 1;

private:
    juce::Array<juce::MidiDeviceInfo> devices;
};
