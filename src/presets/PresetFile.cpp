#include "presets/PresetFile.h"

#include "presets/StateText.h"

namespace trellix
{
std::unique_ptr<juce::XmlElement> parsePresetData (const void* data, size_t numBytes)
{
    if (numBytes > (size_t)maximumPresetFileSize)
        return nullptr;

    return parseOuterElement (data, numBytes);
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (!in.openedOk())
        return nullptr;

    // Reads one byte past the limit, so a file that grows while it is read is still refused.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, (ssize_t)maximumPresetFileSize + 1);
    return parsePresetData (bytes.getData(), bytes.getSize());
}
} // namespace trellix
