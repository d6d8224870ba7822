// The files the MIDI handle drags out stay where the drop found them: a host that keeps a
// reference to the dropped file instead of copying it still finds it after the editor has
// closed and after later drags. Only drags older than a day go, at the next drag, and
// nothing else in the cache folder is touched.
#include "ExportTestSupport.h"

#include "editor/PatternDragHandle.h"
#include "plugin/TrellixAudioProcessor.h"

namespace
{
using namespace trellix::test;

juce::File dragCacheFolder()
{
    return PatternDragHandle::userCacheFolder().getChildFile ("Trellix_free");
}

TEST (DragFileKept, DroppedFilesOutliveLaterDragsAndTheEditor)
{
    TrellixAudioProcessor processor;
    juce::File first, second;
    {
        PatternDragHandle handle (processor);
        processor.presetName.setValue ("Kept");
        first = handle.writeDragFile();
        second = handle.writeDragFile(); // the same preset dragged again
        ASSERT_TRUE (first.existsAsFile());
        ASSERT_TRUE (second.existsAsFile());
        EXPECT_NE (first, second);
        EXPECT_EQ (second.getFileName(), "Kept.mid");
        EXPECT_TRUE (second.isAChildOf (dragCacheFolder()));
    }

    // The handle, and the editor with it, is gone; the files are still there, whole.
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_TRUE (second.existsAsFile());
    EXPECT_GT (second.getSize(), 20);

    dragCacheFolder().deleteRecursively();
}

TEST (DragFileKept, OnlyDragsOlderThanADayAreRemovedAtTheNextDrag)
{
    const auto cache = dragCacheFolder();
    const auto now = juce::Time::getCurrentTime();
    const auto hours = [] (int n) { return juce::RelativeTime::hours (n); };

    struct Entry
    {
        const char* name;
        bool folder;
        juce::RelativeTime age;
        bool kept;
    };
    const Entry entries[] = {
        {"drag-from-yesterday-morning", true, hours (30), false},
        {"drag-left-by-a-crash-last-week", true, hours (24 * 7), false},
        {"drag-an-hour-ago", true, hours (1), true},
        {"drag-almost-a-day-ago", true, hours (23), true},
        {"notes-of-another-kind", true, hours (24 * 30), true}, // not a drag folder
        {"drag-a-file-not-a-folder.mid", false, hours (24 * 30), true},
    };
    for (const auto& e : entries)
    {
        const auto entry = cache.getChildFile (e.name);
        if (e.folder)
        {
            ASSERT_TRUE (entry.getChildFile ("Old.mid").create().wasOk());
            entry.getChildFile ("Old.mid").setLastModificationTime (now - e.age);
        }
        else
        {
            ASSERT_TRUE (entry.create().wasOk());
        }
        ASSERT_TRUE (entry.setLastModificationTime (now - e.age));
    }

    TrellixAudioProcessor processor;
    PatternDragHandle handle (processor);
    const auto dragged = handle.writeDragFile();
    EXPECT_TRUE (dragged.existsAsFile());

    for (const auto& e : entries)
        EXPECT_EQ (cache.getChildFile (e.name).exists(), e.kept) << e.name;

    cache.deleteRecursively();
}
} // namespace
