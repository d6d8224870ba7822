#pragma once
// A MIDI device of the tests' own ("Test Synth"), which keeps what it is sent in a log that
// outlives it, offered to the Standalone host as the only MIDI output.
#include "StandaloneTestSupport.h"
#include "standalone/StandaloneHost.h"

#include <memory>

namespace trellix::test
{
class LoggingSink : public MidiDeviceSender::Sink
{
public:
    explicit LoggingSink (std::shared_ptr<MidiLog> l) : log (std::move (l)) {}
    void send (const juce::MidiMessage& message) override { log->add (message); }

private:
    std::shared_ptr<MidiLog> log;
};

inline StandaloneHost::MidiOutputs oneSynth (std::shared_ptr<MidiLog> log)
{
    return {[] { return juce::Array<juce::MidiDeviceInfo>{juce::MidiDeviceInfo ("Test Synth", "test-synth")}; },
            [log] (const juce::String& identifier) -> std::unique_ptr<MidiDeviceSender::Sink>
            { return identifier == "test-synth" ? std::make_unique<LoggingSink> (log) : nullptr; }};
}
} // namespace trellix::test
