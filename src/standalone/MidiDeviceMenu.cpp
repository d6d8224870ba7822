/*
 * A combo box whose item ids are noDeviceId for "none" and noDeviceId + 1 + index for each listed
 * device, so an id maps straight back into the devices array; refresh rebuilds both together.
 */
#include "standalone/MidiDeviceMenu.h"

MidiDeviceMenu::MidiDeviceMenu (const juce::String& componentID, const juce::String& noDevice, const juce::String& tooltip)
    : noDeviceText (noDevice)
{
    setComponentID (componentID);
    setTooltip (tooltip);
    onChange = [this]
    {
        // Id 3 gives index 1, the second device; id 1 ("none") gives -1 and id 0 (no item
        // selected) gives -2, both out of range, so onChoice gets an empty identifier.
        const int index = getSelectedId() - noDeviceId - 1;
        if (onChoice)
            onChoice (juce::isPositiveAndBelow (index, devices.size()) ? devices.getReference (index).identifier : juce::String());
    };
    // Until listDevices is set, this lists only the no-device item.
    refresh ({});
}

void MidiDeviceMenu::refresh (const juce::String& chosenIdentifier)
{
    devices = listDevices ? listDevices() : juce::Array<juce::MidiDeviceInfo>();
    // Rebuilding without notification keeps onChange, and so onChoice, from firing.
    clear (juce::dontSendNotification);
    addItem (noDeviceText, noDeviceId);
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
    // An identifier not in the list, or an empty one, selects the no-device item.
    setSelectedId (id, juce::dontSendNotification);
}

void MidiDeviceMenu::showPopup()
{
    // A missing device's name shows no item as chosen: it stays so while the menu is open,
    // so that picking "No MIDI ..." is a choice too.
    const auto missingShown = getSelectedId() == 0 ? getText() : juce::String();
    // The rebuild resets the selection, so the missing device's text is put back afterwards.
    refresh (currentChoice ? currentChoice() : juce::String());
    if (missingShown.isNotEmpty())
        setText (missingShown, juce::dontSendNotification);
    juce::ComboBox::showPopup();
}
