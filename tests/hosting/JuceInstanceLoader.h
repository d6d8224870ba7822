#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

namespace trellix::hosting
{
// Loads the built plug-in binary through JUCE's hosting ("VST3" or "LV2", the bundle's
// path) at 44.1 kHz with 512-sample blocks. On failure returns nullptr and says why.
std::unique_ptr<juce::AudioPluginInstance> loadJuceInstance (const std::string& formatName, const std::string& path, std::string& error);
} // namespace trellix::hosting
