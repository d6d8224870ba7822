/*
 * Keeps at most one MIDI input open and remembers the choice in the properties file under
 * identifierKey and nameKey. restore opens the saved device at start, choose opens a new one and
 * saves it, and watch, called repeatedly, closes an open device that has left the list and reopens
 * a missing saved one once it is listed again. All opening and closing goes through open and
 * close. Those use the injected Devices functions, and close calls endKeys after dropping the
 * device. The missing field holds the shown name of a saved choice that is not there.
 */
#include "standalone/StandaloneMidiInput.h"

#include "standalone/MidiDeviceChoice.h"

namespace
{
// Ties delivery to ownership: the input starts when wrapped and stops before it is destroyed, so
// resetting the pointer in close ends delivery.
class SystemInput : public StandaloneMidiInput::OpenDevice
{
public:
    explicit SystemInput (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) { input->start(); }
    ~SystemInput() override { input->stop(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};
} // namespace

StandaloneMidiInput::Devices StandaloneMidiInput::systemDevices()
{
    return {[] { return juce::MidiInput::getAvailableDevices(); },
            [] (const juce::String& id, juce::MidiInputCallback& to) -> std::unique_ptr<OpenDevice>
            {
                // A device that cannot be opened yields nullptr, which open treats as failure.
                if (auto input = juce::MidiInput::openDevice (id, &to))
                    return std::make_unique<SystemInput> (std::move (input));
                return nullptr;
            }};
}

StandaloneMidiInput::StandaloneMidiInput (juce::PropertiesFile& s, Devices d, juce::MidiInputCallback& to, std::function<void()> end)
    : settings (s), devices (std::move (d)), deliverTo (to), endKeys (std::move (end))
{
}

StandaloneMidiInput::~StandaloneMidiInput()
{
    close();
}

juce::String StandaloneMidiInput::nameOf (const juce::String& id, const juce::Array<juce::MidiDeviceInfo>& available) const
{
    for (const auto& info : available)
        if (info.identifier == id)
            return info.name;
    return {};
}

void StandaloneMidiInput::restore()
{
    const trellix::SavedMidiDevice saved{settings.getValue (identifierKey), settings.getValue (nameKey)};
    if (saved.identifier.isEmpty())
        return;

    const auto found = trellix::findSavedMidiDevice (saved, devices.list ? devices.list() : juce::Array<juce::MidiDeviceInfo>());
    // A saved device not found, or found but failing to open, is recorded as missing by its name,
    // or by its identifier when no name was saved. The saved settings are left untouched.
    if (found.isEmpty() || !open (found))
        missing = saved.name.isNotEmpty() ? saved.name : saved.identifier;
}

bool StandaloneMidiInput::open (const juce::String& id)
{
    close();
    // An empty id means none, so closing was all that was asked and it counts as success.
    if (id.isEmpty())
        return true;

    device = devices.open ? devices.open (id, deliverTo) : nullptr;
    if (device == nullptr)
        return false;

    // identifier and name are set only after a successful open, so after a failure they stay
    // empty, and choose then saves empty values.
    identifier = id;
    name = nameOf (id, devices.list ? devices.list() : juce::Array<juce::MidiDeviceInfo>());
    return true;
}

void StandaloneMidiInput::close()
{
    if (device == nullptr)
        return;
    // The device is reset before endKeys, so delivery has stopped by the time held keys are ended.
    device.reset();
    identifier.clear();
    name.clear();
    if (endKeys)
        endKeys();
}

bool StandaloneMidiInput::choose (const juce::String& id)
{
    const bool opened = open (id);
    // Any choice, even a failed one, clears missing and overwrites both saved keys with what is
    // open now.
    missing.clear();
    settings.setValue (identifierKey, identifier);
    settings.setValue (nameKey, name);
    return opened;
}

void StandaloneMidiInput::watch()
{
    // Nothing to check without a list function, or when nothing is open and nothing is missing.
    if (!devices.list || (device == nullptr && missing.isEmpty()))
        return;

    const auto available = devices.list();
    if (device != nullptr)
    {
        // Gone from the list (unplugged), or its number now another device's. The choice
        // stays, as for a device missing at the start.
        bool listed = false;
        for (const auto& info : available)
            listed = listed || (info.identifier == identifier && (name.isEmpty() || info.name == name));
        if (!listed)
        {
            missing = name.isNotEmpty() ? name : identifier;
            close();
        }
        return;
    }

    const trellix::SavedMidiDevice saved{settings.getValue (identifierKey), settings.getValue (nameKey)};
    // Nothing is open but a choice is missing: it is looked for in the current list, and missing
    // is cleared only once it opens.
    if (const auto found = trellix::findSavedMidiDevice (saved, available); found.isNotEmpty() && open (found))
        missing.clear();
}
