/*
 * Turns a saved state and render settings into a pattern, then into MIDI file bytes in memory; the
 * export writes those same bytes to a target file.
 */
#include "export/MidiExport.h"

#include "export/PatternMidiFile.h"
#include "state/AtomicFileWriter.h"

namespace trellix
{
juce::MemoryBlock renderPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings)
{
    return writePatternMidiFile (renderPattern (state, settings), settings);
}

juce::Result exportPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings, const juce::File& target)
{
    // The whole file is rendered in memory before any write begins, and the writer's Result goes
    // straight back to the caller.
    const auto bytes = renderPatternMidiFile (state, settings);
    return writeFileAtomicallyWithReason (target, bytes.getData(), bytes.getSize());
}
} // namespace trellix
