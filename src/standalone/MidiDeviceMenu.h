#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One of the strip's choices of MIDI device (the output the pattern goes to, the input it is
// played from): "No MIDI ..." and every device there is, listed afresh each time the menu
// opens, so a device plugged in meanwhile shows up.
class MidiDeviceMenu : public juce::ComboBox
{
public:
    MidiDeviceMenu (const juce::String& componentID, const juce::String& noDeviceText, const juce::String& tooltip);

    // Lists the devices there are now and selects the one with this identifier (or none).
    void refresh (const juce::String& chosenIdentifier);
    // Shows `identifier` as chosen without telling onChoice.
    void show (const juce::String& chosenIdentifier);

    void showPopup() override;

    // Called with the identifier the user picked (empty for none).
    std::function<void (const juce::String&)> onChoice;
    // The identifier chosen now, for refresh.
    std::function<juce::String()> currentChoice;
    // The devices there are.
    std::function<juce::Array<juce::MidiDeviceInfo>()> listDevices;

    static constexpr int noDeviceId = 1;

private:
    juce::String noDeviceText;
    juce::Array<juce::MidiDeviceInfo> devices;
};
