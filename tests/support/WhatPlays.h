#pragma once

#include "support/ProcessorDriver.h"

#include <vector>

namespace trellix::test
{
// Every MIDI message a processor sends in `seconds` of song from position 0 at 120 bpm, as
// "sample: bytes": what a listener hears, whatever the parameters say.
inline std::vector<juce::String> whatPlays (TrellixAudioProcessor& processor, double seconds = 8.0)
{
    std::vector<juce::String> played;
    {
        ProcessorDriver driver (processor);
        double ppq = 0.0;
        driver.play ((juce::int64)(seconds * driver.rate), 512, ppq);
        for (const auto& m : driver.messages)
            played.push_back (juce::String (m.time) + ": " + juce::String::toHexString (m.message.getRawData(), m.message.getRawDataSize()));
    }
    processor.setPlayHead (nullptr); // the driver's play head is gone
    return played;
}
} // namespace trellix::test
