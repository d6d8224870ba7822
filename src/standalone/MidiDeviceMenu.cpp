#include "standalone/MidiDeviceMenu.h"

MidiDeviceMenu::MidiDeviceMenu()
{
    setComponentID ("midi_device");
    setTooltip ("Sends the pattern to a MIDI device as well (a hardware synth, for example)");
    onChange = [this]
    {
        const int index = getSelectedId() - noDeviceId - 1;
        if (onChoice)
            onChoice (juce::isPositiveAndBelow (index, devices.size()) ? devices.getReference (index).identifier : juce::String());
    };
    refresh ({});
}

void MidiDeviceMenu::refresh (const juce::String& chosenIdentifier)
{
    devices = listDevices ? listDevices() : juce::MidiOutput::getAvailableDevices();
    clear (juce::dontSendNotification);
    addItem ("No MIDI device", noDeviceId);
    for (int i = 0; i < devices.size(); ++i)
        addItem (devices.getReference (i).name, noDeviceId + 1 + i);
    show (chosenIdentifier);
}

void MidiDeviceMenu::show (const juce::String& chosenIdentifier)
{
    int id = noDeviceId;
    for (int i = 0; i < devices.size(); ++i)
        if (chosenIdentifier.isNotEmpty() && devices.getReference (i).identifier == chosenIdentifier)
            id = noDeviceId + 1 + i;
    setSelectedId (id, juce::dontSendNotification);
}

void MidiDeviceMenu::showPopup()
{
    refresh (currentChoice ? currentChoice() : juce::String());
    juce::ComboBox::showPopup();
}
