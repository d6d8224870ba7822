#pragma once

#include "export/OfflinePlayer.h"

#include <juce_core/juce_core.h>

namespace trellix
{
// What the renderer, the menu's "Export MIDI..." and the drag handle write: the pattern of
// `state` (the defaults when nullptr) played for the settings' bars, as a MIDI file.
juce::MemoryBlock renderPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings);

// Writes that file through a temporary file renamed over `target`: a failed write leaves
// nothing half-written. A failure carries a sentence saying why, for the user.
juce::Result exportPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings, const juce::File& target);
} // namespace trellix
