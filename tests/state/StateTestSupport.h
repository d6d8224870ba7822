#pragma once

#include "plugin/TrellixAudioProcessor.h"

#include <memory>

namespace trellix::test
{
inline juce::MemoryBlock stateOf (TrellixAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline juce::MemoryBlock chunkFromText (const juce::String& xmlText)
{
    // The framework's binary XML container: magic, text length, UTF-8 text, zero byte.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int)xmlText.getNumBytesAsUTF8());
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline void applyChunk (TrellixAudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int)chunk.getSize());
}

// Every parameter at a different, uneven value, and a preset name.
inline void setDistinctValues (TrellixAudioProcessor& processor, juce::int64 seed)
{
    juce::Random random (seed);
    for (int i = 0; i < processor.parameterIndexList.size(); ++i)
        processor.setParameterByIndex (i, random.nextFloat());
    processor.presetName.setValue ("Seed " + juce::String (seed));
}
} // namespace trellix::test
