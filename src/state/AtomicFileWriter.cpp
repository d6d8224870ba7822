#include "state/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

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

juce::Result writeFileAtomicallyWithReason (const juce::File& requestedTarget, const void* data, size_t numBytes)
{
    auto failure = [] (const juce::String& why) { return juce::Result::fail (why); };
    auto notWritten = [&] (const juce::FileOutputStream& out)
    { return failure ("The file could not be written (" + out.getStatus().getErrorMessage() + ")."); };

    if (requestedTarget == juce::File())
        return failure ("No file was given.");

    // A settings or preset file that is a link: replace the file it points to, keep the link.
    const auto target = requestedTarget.isSymbolicLink() ? requestedTarget.getLinkedTarget() : requestedTarget;

    if (target.isDirectory())
        return failure ("A folder of that name is in the way.");

    const auto folder = target.getParentDirectory();
    if (const auto made = folder.createDirectory(); made.failed())
        return failure ("The folder \"" + folder.getFullPathName() + "\" does not exist and could not be made (" + made.getErrorMessage() +
                        ").");

    // Deletes the temporary file on every path that does not end in the rename.
    juce::TemporaryFile temporary (target, makeTemporarySibling (target));

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk() || (numBytes > 0 && !out.write (data, numBytes)))
            return notWritten (out);

        out.flush(); // also syncs the file to the disk before it replaces the old one

        if (out.getStatus().failed())
            return notWritten (out);
    }

    // The stream takes a short write (a full disk, a file size limit) for success: only a
    // temporary file that holds every byte may replace the target.
    if (temporary.getFile().getSize() != (juce::int64)numBytes)
        return failure ("The file could not be written completely (is the disk full?).");

    // A single rename: the old contents stay in place until the new ones are complete.
    if (!renameOver (temporary.getFile(), target))
    {
        const auto error = std::error_code (errno, std::generic_category());
        return failure ("The new file could not take the old one's place (" + juce::String (error.message()) + ").");
    }

    return juce::Result::ok();
}

bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes)
{
    return writeFileAtomicallyWithReason (target, data, numBytes).wasOk();
}

bool writeFileAtomically (const juce::File& target, const juce::String& text)
{
    return writeFileAtomically (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool writeXmlAtomically (const juce::File& target, const juce::XmlElement& element)
{
    return writeFileAtomically (target, element.toString());
}

juce::Result writeXmlAtomicallyWithReason (const juce::File& target, const juce::XmlElement& element)
{
    const auto text = element.toString();
    return writeFileAtomicallyWithReason (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace trellix
