#include "presets/AtomicFileWriter.h"

#include <atomic>
#include <cstdio>

#if JUCE_WINDOWS
#include <process.h>
#else
#include <unistd.h>
#endif

namespace trellix
{
namespace
{
int currentProcessId()
{
#if JUCE_WINDOWS
    return (int)::_getpid();
#else
    return (int)::getpid();
#endif
}

// Beside the target (a rename only stays atomic within one file system), hidden, and
// unique to this process and call, so two instances or two processes writing at once never
// share a temporary file.
juce::File makeTemporarySibling (const juce::File& target)
{
    static std::atomic<juce::uint32> counter{0};
    const auto folder = target.getParentDirectory();

    for (;;)
    {
        const auto name = "." + target.getFileName() + "." + juce::String (currentProcessId()) + "-" +
                          juce::String::toHexString ((juce::int64)juce::Time::getHighResolutionTicks()) + "-" +
                          juce::String ((juce::int64)counter.fetch_add (1)) + ".tmp";
        const auto candidate = folder.getChildFile (name);

        if (!candidate.exists())
            return candidate;
    }
}
} // namespace

bool renameOver (const juce::File& source, const juce::File& target)
{
#if JUCE_WINDOWS
    return source.replaceFileIn (target);
#else
    // rename() replaces the target in one step; it is never missing in between.
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
#endif
}

bool writeFileAtomically (const juce::File& requestedTarget, const void* data, size_t numBytes)
{
    if (requestedTarget == juce::File())
        return false;

    // A settings or preset file that is a link: replace the file it points to, keep the link.
    const auto target = requestedTarget.isSymbolicLink() ? requestedTarget.getLinkedTarget() : requestedTarget;

    if (target.isDirectory() || !target.getParentDirectory().createDirectory().wasOk())
        return false;

    // Deletes the temporary file on every path that does not end in the rename.
    juce::TemporaryFile temporary (target, makeTemporarySibling (target));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk())
            return false;

        if (numBytes > 0 && !out.write (data, numBytes))
            return false;

        out.flush(); // also syncs the file to the disk before it replaces the old one

        if (out.getStatus().failed())
            return false;
    }

    // The stream takes a short write (a full disk, a file size limit) for success: only a
    // temporary file that holds every byte may replace the target.
    if (temporary.getFile().getSize() != (juce::int64)numBytes)
        return false;

    // A single rename: the old contents stay in place until the new ones are complete.
    return renameOver (temporary.getFile(), target);
}

bool writeFileAtomically (const juce::File& target, const juce::String& text)
{
    return writeFileAtomically (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool writeXmlAtomically (const juce::File& target, const juce::XmlElement& element)
{
    return writeFileAtomically (target, element.toString());
}
} // namespace trellix
