// Every processor of a process reads and writes the user's settings through one shared store,
// which keeps the parsed file while it stays unchanged. Hosts build and change instances on
// threads of their own, so two instances may change the settings at the same moment, and an
// instance may be destroyed while others read.
#include "plugin/QvPluginStateHandler.h"
#include "presets/SettingsFile.h"
#include "presets/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
juce::File settingsFile()
{
    return SettingsFile::getDefaultFile();
}

std::unique_ptr<juce::XmlElement> fileContents()
{
    return SettingsFile (settingsFile()).read().element;
}

// File times advance in coarse ticks: the store trusts a file's stamp only once its times lie
// a couple of seconds back. Waits (with a generous limit) until the file's last change does.
bool waitUntilSettled (const juce::File& file)
{
    const auto limit = juce::Time::getCurrentTime() + juce::RelativeTime::seconds (30.0);
    while (juce::Time::getCurrentTime() < limit)
    {
        if (file.existsAsFile() && juce::Time::getCurrentTime() - file.getLastModificationTime() > juce::RelativeTime::seconds (3.5))
            return true;
        juce::Thread::sleep (50);
    }
    return false;
}

class SharedSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::File ("~").getFullPathName().startsWith ("/tmp/")) << "settings tests need the temporary home of the test main";
        settingsFile().getParentDirectory().deleteRecursively();
    }

    static void writeByHand (const juce::String& text)
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        juce::FileOutputStream out (settingsFile()); // in place: same file, same inode
        ASSERT_TRUE (out.openedOk());
        out.setPosition (0);
        out.truncate();
        out.writeText (text, false, false, nullptr);
    }
};

// Passes reads and writes on to another store, and counts the writes that take back a change
// an earlier write made: in the test below only one instance changes the folder and only the
// other the width, each counting up, so a write with a smaller number than one before carries
// a copy read before the other's change. Reads may take a while after the contents are taken,
// as on a slow or network disk, which widens the moment in which another instance may come in.
class WatchingStore final : public SettingsStore
{
public:
    WatchingStore (std::shared_ptr<SettingsStore> innerStore, int readMicroseconds)
        : inner (std::move (innerStore)), readDelay (readMicroseconds)
    {
    }

    SettingsFile::ReadResult read() override
    {
        auto result = inner->read();
        if (readDelay.count() > 0)
            std::this_thread::sleep_for (readDelay);
        return result;
    }

    bool write (const juce::XmlElement& element) override
    {
        const int folder = element.getStringAttribute (SettingsFile::presetLocationAttribute).fromLastOccurrenceOf ("/", false, false).getIntValue();
        const int width = element.getIntAttribute (SettingsFile::widthAttribute);
        const std::lock_guard<std::mutex> guard (countLock);
        takenBack += (folder < highestFolder ? 1 : 0) + (width < highestWidth ? 1 : 0);
        highestFolder = std::max (highestFolder, folder);
        highestWidth = std::max (highestWidth, width);
        return inner->write (element);
    }

    void keepUnreadableAside() override { inner->keepUnreadableAside(); }

    int changesTakenBack()
    {
        const std::lock_guard<std::mutex> guard (countLock);
        return takenBack;
    }

private:
    std::shared_ptr<SettingsStore> inner;
    std::chrono::microseconds readDelay;
    std::mutex countLock;
    int highestFolder = 0, highestWidth = 0, takenBack = 0;
};

// Each change reads the settings, changes one value and writes them back: two instances doing
// that at once must not write back a copy that misses the other's change.
TEST_F (SharedSettingsTest, ChangesMadeAtOnceByTwoInstancesAreBothKept)
{
    const struct
    {
        const char* name;
        std::shared_ptr<SettingsStore> store;
        int readMicroseconds;
    } stores[] = {{"the user's file", trellix::userSettingsStore(), 0}, {"a slow store", trellix::makeMemorySettingsStore(), 300}};

    for (const auto& s : stores)
    {
        SCOPED_TRACE (s.name);
        auto watching = std::make_shared<WatchingStore> (s.store, s.readMicroseconds);
        QvPluginStateHandler first (watching), second (watching);
        first.loadSettings();
        second.loadSettings();

        constexpr int changes = 150;
        std::atomic<int> started{0};
        const auto together = [&started]
        {
            ++started;
            while (started.load() < 2)
                std::this_thread::yield();
        };

        std::thread folderChanges (
            [&]
            {
                together();
                for (int i = 1; i <= changes; ++i)
                    first.setPresetLocation ("/presets/" + juce::String (i));
            });
        std::thread sizeChanges (
            [&]
            {
                together();
                for (int i = 1; i <= changes; ++i)
                {
                    second.windowWidth = 2000 + i; // above the default width, which comes first
                    second.saveWindowSize();
                }
            });
        folderChanges.join();
        sizeChanges.join();

        EXPECT_EQ (watching->changesTakenBack(), 0) << "changes overwritten by the other instance";
        const auto stored = s.store->read().element;
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (stored->getStringAttribute (SettingsFile::presetLocationAttribute), "/presets/" + juce::String (changes));
        EXPECT_EQ (stored->getIntAttribute (SettingsFile::widthAttribute), 2000 + changes);
    }
}

// Instances built and destroyed on several threads at once, all reading the same unchanged
// file from the shared store, each see the whole of it; a change made afterwards (in place,
// as an editor or another program may, with the same length) reaches the next instance.
TEST_F (SharedSettingsTest, InstancesComingAndGoingReadTheFileAsItIs)
{
    writeByHand ("<TRELLIXFREE presetLocation=\"/first/folder\" window_width=\"901\" window_height=\"345\" note=\"kept\"/>");
    ASSERT_TRUE (waitUntilSettled (settingsFile()));

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back (
            [&wrong]
            {
                for (int i = 0; i < 50; ++i)
                {
                    auto handler = std::make_unique<QvPluginStateHandler>();
                    handler->loadSettings();
                    if (handler->presetLocation.toString() != "/first/folder" || handler->windowWidth != 901 || handler->windowHeight != 345)
                        ++wrong;
                    handler.reset(); // gone while the other threads go on reading
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (wrong.load(), 0);

    // Same length, rewritten in place: only the contents tell.
    writeByHand ("<TRELLIXFREE presetLocation=\"/other/folder\" window_width=\"902\" window_height=\"346\" note=\"kept\"/>");
    QvPluginStateHandler afterChange;
    afterChange.loadSettings();
    EXPECT_EQ (afterChange.presetLocation.toString(), "/other/folder");
    EXPECT_EQ (afterChange.windowWidth, 902);
    EXPECT_EQ (afterChange.windowHeight, 346);

    // A file removed behind the store's back is missing for the next instance, which writes
    // the defaults again.
    ASSERT_TRUE (waitUntilSettled (settingsFile()));
    QvPluginStateHandler beforeRemoval;
    beforeRemoval.loadSettings();
    ASSERT_TRUE (settingsFile().deleteFile());
    QvPluginStateHandler afterRemoval;
    afterRemoval.loadSettings();
    EXPECT_EQ (afterRemoval.windowWidth, afterRemoval.defaultWindowWidth);
    ASSERT_NE (fileContents(), nullptr);
    EXPECT_FALSE (fileContents()->hasAttribute ("note"));
}

// A store in memory keeps its settings to itself: the processor of the renderer and the MIDI
// export reads and writes them there, and the user's file is never made.
TEST_F (SharedSettingsTest, StoreInMemoryLeavesTheUserFileAlone)
{
    QvPluginStateHandler handler (trellix::makeMemorySettingsStore());
    handler.loadSettings();
    handler.windowWidth = 1000;
    handler.saveWindowSize();
    handler.setPresetLocation ("/kept/in/memory");

    EXPECT_FALSE (settingsFile().exists());
    EXPECT_FALSE (settingsFile().getParentDirectory().exists());

    const auto stored = handler.getSettingsStore().read();
    ASSERT_NE (stored.element, nullptr);
    EXPECT_EQ (stored.element->getStringAttribute (SettingsFile::presetLocationAttribute), "/kept/in/memory");
    EXPECT_EQ (stored.element->getIntAttribute (SettingsFile::widthAttribute), 1000);
}
} // namespace
