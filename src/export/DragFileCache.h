#pragma once

#include <juce_core/juce_core.h>

namespace trellix
{
// Where the files dragged out of the plug-in live: each drag gets a folder of its own,
// "drag-<unique>", under the plug-in's cache folder, and its file stays there after the
// drop and after the editor closes, because a host may keep a reference to the dropped file
// instead of copying it. At each drag, drag folders untouched for longer than `keepFor`
// (files from old drags, and folders left behind by a crash) are removed; nothing else in
// the cache folder is touched.
class DragFileCache
{
public:
    static constexpr juce::int64 keepForMs = 24 * 60 * 60 * 1000; // a day

    explicit DragFileCache (juce::File cacheFolder, juce::RelativeTime keepFor = juce::RelativeTime::milliseconds (keepForMs));

    // Removes the old drag folders, then makes a new one; returns the file of that name in
    // it (not written yet), or juce::File() when the folder could not be made.
    juce::File newDragFile (const juce::String& fileName);

    // Removes the drag folders last changed before now - keepFor.
    void removeOldDrags();

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::File folder;
    juce::RelativeTime keepFor;
};
} // namespace trellix
