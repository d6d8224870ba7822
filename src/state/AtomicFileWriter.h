#pragma once

#include <juce_core/juce_core.h>

namespace trellix
{
// Replaces a file's contents all at once: the data goes to a hidden temporary file in the
// same folder, is flushed to the disk, and is then renamed over the target. Readers (and
// other plug-in instances writing at the same moment) see either the old file or the new
// one, never a torn or empty file; a failed write leaves the old file as it was.
// Missing parent folders are created. Returns false when anything failed.
bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes);
bool writeFileAtomically (const juce::File& target, const juce::String& text);

// The same; a failure carries a sentence saying why, for the user ("The file could not be
// written (No space left on device).").
juce::Result writeFileAtomicallyWithReason (const juce::File& target, const void* data, size_t numBytes);

// Renames source to target, replacing an existing target in one step. False on failure.
bool renameOver (const juce::File& source, const juce::File& target);

// Writes the element as a UTF-8 XML document (declaration, no DTD), as above.
bool writeXmlAtomically (const juce::File& target, const juce::XmlElement& element);
juce::Result writeXmlAtomicallyWithReason (const juce::File& target, const juce::XmlElement& element);
} // namespace trellix
