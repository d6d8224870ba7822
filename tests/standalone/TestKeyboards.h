#pragma once
// MIDI input devices of the tests' own, offered to the Standalone host in place of the
// system's: the test plugs and unplugs them, and plays the one the program opened.
// Message thread only.
#include "standalone/StandaloneMidiInput.h"

#include <memory>

namespace trellix::test
{
class TestKeyboards
{
public:
    StandaloneMidiInput::Devices devices() const
    {
        auto s = state;
        return {[s] { return s->present; },
                [s] (const juce::String& identifier, juce::MidiInputCallback& to) -> std::unique_ptr<StandaloneMidiInput::OpenDevice>
                {
                    for (const auto& device : s->present)
                        if (device.identifier == identifier)
                            return std::make_unique<Open> (s, identifier, to);
                    return nullptr;
                }};
    }

    void plug (const juce::String& name, const juce::String& identifier) { state->present.add ({name, identifier}); }
    void unplugAll() { state->present.clear(); }

    // The device the program holds open, empty when none.
    juce::String openDevice() const { return state->openIdentifier; }
    juce::StringArray opened() const { return state->opened; }

    // A message from the keyboard the program holds open; false when none is.
    bool play (const juce::MidiMessage& message) const
    {
        if (state->deliverTo == nullptr)
            return false;
        state->deliverTo->handleIncomingMidiMessage (nullptr, message);
        return true;
    }

private:
    struct State
    {
        juce::Array<juce::MidiDeviceInfo> present;
        juce::StringArray opened;
        juce::String openIdentifier;
        juce::MidiInputCallback* deliverTo = nullptr;
    };

    struct Open : StandaloneMidiInput::OpenDevice
    {
        Open (std::shared_ptr<State> s, const juce::String& identifier, juce::MidiInputCallback& to) : state (std::move (s))
        {
            state->opened.add (identifier);
            state->openIdentifier = identifier;
            state->deliverTo = &to;
        }
        ~Open() override
        {
            state->openIdentifier.clear();
            state->deliverTo = nullptr;
        }
        std::shared_ptr<State> state;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};
} // namespace trellix::test
