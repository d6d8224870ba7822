#include "export/MidiExport.h"

#include "export/PatternMidiFile.h"
#include "presets/AtomicFileWriter.h"

namespace trellix
{
juce::MemoryBlock renderPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings)
{
    return writePatternMidiFile (renderPattern (state, settings), settings);
}

bool exportPatternMidiFile (const juce::XmlElement* state, const RenderSettings& settings, const juce::File& target)
{
    const auto bytes = renderPatternMidiFile (state, settings);
    return writeFileAtomically (target, bytes.getData(), bytes.getSize());
}
} // namespace trellix
