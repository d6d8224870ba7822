#include "export/DragFileCache.h"

namespace trellix
{
namespace
{
constexpr const char* dragFolderPrefix = "drag-";
} // namespace

DragFileCache::DragFileCache (juce::File cacheFolder, juce::RelativeTime keep) : folder (std::move (cacheFolder)), keepFor (keep) {}

void DragFileCache::removeOldDrags()
{
    const auto oldest = juce::Time::getCurrentTime() - keepFor;
    for (const auto& entry : folder.findChildFiles (juce::File::findDirectories, false, juce::String (dragFolderPrefix) + "*"))
    {
        // A folder's time changes when a file is made in it: that is the drag's time.
        if (entry.getLastModificationTime() < oldest && !entry.isSymbolicLink())
            entry.deleteRecursively();
    }
}

juce::File DragFileCache::newDragFile (const juce::String& fileName)
{
    removeOldDrags();

    const auto dragFolder = folder.getChildFile (dragFolderPrefix + juce::Uuid().toDashedString());
    if (!dragFolder.createDirectory())
        return {};
    return dragFolder.getChildFile (fileName);
}
} // namespace trellix
