/*
 * Reads preset files through a size limit and an outer-element parse, and reports why a file
 * cannot be loaded. readPresetForLoading checks in order that the file exists, opens, fits the
 * limit, parses and has the right tag, and it stops at the first failure. readPresetFile is the
 * same read with no tag check.
 */
#include "presets/PresetFile.h"

#include "state/StateText.h"

namespace trellix
{
std::unique_ptr<juce::XmlElement> parsePresetData (const void* data, size_t numBytes)
{
    // Checked here as well because bytes can reach this function without coming from a file read.
    if (numBytes > (size_t)maximumPresetFileSize)
        return nullptr;

    return parseOuterElement (data, numBytes);
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    return readPresetForLoading (file, {}).element;
}

PresetReading readPresetForLoading (const juce::File& file, const juce::String& expectedTag)
{
    using Problem = PresetReading::Problem;
    PresetReading reading;

    // Clears the element, so a reading that has a problem never carries a parsed element, and
    // moves the reading out.
    auto refuse = [&reading] (Problem problem, const juce::String& detail = {})
    {
        reading.problem = problem;
        reading.detail = detail;
        reading.element.reset();
        return std::move (reading);
    };

    if (!file.existsAsFile())
        return refuse (Problem::missing);

    juce::FileInputStream in (file);

    if (!in.openedOk())
        return refuse (Problem::unreadable, in.getStatus().getErrorMessage());

    // Reads one byte past the limit, so a file that grows while it is read is still refused.
    juce::MemoryBlock bytes;
    // With the limit at 1,048,576 bytes, at most 1,048,577 are read; any size above the limit
    // means the file is too large, without reading the rest.
    in.readIntoMemoryBlock (bytes, (ssize_t)maximumPresetFileSize + 1);

    if (bytes.getSize() > (size_t)maximumPresetFileSize)
        return refuse (Problem::tooLarge);

    // The size check in parsePresetData always passes here, because the read stopped at the limit.
    reading.element = parsePresetData (bytes.getData(), bytes.getSize());

    if (reading.element == nullptr)
        return refuse (Problem::notAPreset);

    // An empty expectedTag skips this check, as readPresetFile does; the tag that was found
    // becomes the detail.
    if (expectedTag.isNotEmpty() && !reading.element->getTagName().equalsIgnoreCase (expectedTag))
        return refuse (Problem::otherTag, reading.element->getTagName());

    return reading;
}
} // namespace trellix
