/*
 * Locates, reads, writes and moves aside the per-user settings file, and builds and reads the
 * attributes of its element. Reading tells a missing file apart from one that cannot be opened, is
 * too large or does not parse. Writing and moving aside go through the atomic writer's helpers, so
 * an existing file is replaced in one step.
 */
#include "presets/SettingsFile.h"

#include "state/AtomicFileWriter.h"
#include "state/StateText.h"

#include <cmath>

juce::File SettingsFile::getDefaultFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (folderName).getChildFile (fileName);
}

juce::String SettingsFile::getDefaultPresetLocation()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quorvane/Trellix_free").getFullPathName();
}

SettingsFile::SettingsFile (juce::File settingsFile) : file (std::move (settingsFile)) {}

juce::File SettingsFile::getUnreadableCopy() const
{
    return file.getSiblingFile (file.getFileName() + ".unreadable");
}

SettingsFile::ReadResult SettingsFile::read() const
{
    ReadResult result;

    if (!file.existsAsFile())
        return result;

    // A file exists from here on, so every early return reports it as unreadable rather than
    // missing.
    result.status = Status::unreadable;

    juce::FileInputStream in (file);

    if (!in.openedOk())
        return result;

    // Read from the open file until its end. (The stream's own length comes from the path,
    // which another instance may have renamed a new file onto in the meantime.)
    juce::MemoryBlock contents;
    char buffer[8192];

    for (;;)
    {
        const auto numRead = in.read (buffer, (int)sizeof (buffer));

        if (numRead <= 0)
            break;

        contents.append (buffer, (size_t)numRead);

        // The size is checked after each chunk, so at most one buffer beyond the 1 << 20 =
        // 1048576-byte limit is held before giving up.
        if ((juce::int64)contents.getSize() > maximumFileSize)
            return result;
    }

    // Contents that do not parse leave the status unreadable and the element null.
    if ((result.element = parse (contents.getData(), contents.getSize())) != nullptr)
        result.status = Status::ok;

    return result;
}

std::unique_ptr<juce::XmlElement> SettingsFile::parse (const void* data, size_t numBytes)
{
    return trellix::parseOuterElement (data, numBytes);
}

bool SettingsFile::write (const juce::XmlElement& element) const
{
    return trellix::writeXmlAtomically (file, element);
}

bool SettingsFile::moveAsideAsUnreadable() const
{
    // A rename needs no permission to read the file, and replaces an older copy in one step.
    return file.existsAsFile() && trellix::renameOver (file, getUnreadableCopy());
}

std::unique_ptr<juce::XmlElement> SettingsFile::makeElement (const juce::String& presetLocation, int width, int height)
{
    auto element = std::make_unique<juce::XmlElement> (tagName);
    element->setAttribute (presetLocationAttribute, presetLocation);
    element->setAttribute (widthAttribute, width);
    element->setAttribute (heightAttribute, height);
    return element;
}

std::optional<SettingsFile::WindowSize> SettingsFile::readWindowSize (const juce::XmlElement& element)
{
    // A dimension is read as a number and used as a whole number of pixels.
    auto readDimension = [&element] (const char* name) -> std::optional<int>
    {
        const auto value = trellix::parseDecimal (element.getStringAttribute (name));

        // Accepts values from 1 up to, but not including, 32768. After truncation, 32767.9 becomes
        // 32767, while 0.5, 32768 and non-numbers are rejected.
        if (!value.has_value() || *value < 1.0 || *value >= (double)maximumWindowDimension + 1.0)
            return std::nullopt;

        return (int)std::trunc (*value);
    };

    const auto width = readDimension (widthAttribute);
    const auto height = readDimension (heightAttribute);

    // Both dimensions must be valid; one bad attribute discards the whole size.
    if (!width.has_value() || !height.has_value())
        return std::nullopt;

    return WindowSize{*width, *height};
}

void SettingsFile::setWindowSize (juce::XmlElement& element, int width, int height)
{
    // setAttribute changes an existing attribute where it stands, so the other attributes and
    // their order are kept.
    element.setAttribute (widthAttribute, width);
    element.setAttribute (heightAttribute, height);
}
