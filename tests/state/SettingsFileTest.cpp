/*
 * Tests the settings file that the processor and the plugin state handler read and write. The
 * cases cover creating a default file on first start, checking and repairing the window size,
 * setting an unreadable file aside and replacing it with defaults, keeping hand-added attributes
 * in their order, and leaving an unchanged file untouched. Every test runs on a fixture that first
 * empties the settings folder and the documents folder, so each one starts with no file. The last
 * two tests call the atomic writer directly, checking that concurrent rewrites never show a torn
 * file and that writing through a symbolic link works.
 */
#include "presets/SettingsFile.h"
#include "plugin/QvPluginStateHandler.h"
#include "plugin/TrellixAudioProcessor.h"
#include "state/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace
{
// The test main points HOME at a temporary folder, so these are never the user's files.
class SettingsFileTest : public ::testing::Test
{
protected:
    // The home check comes before the recursive deletes on purpose: a failed ASSERT returns from
    // SetUp, so the deletes never run outside a temporary home.
    void SetUp() override
    {
        ASSERT_TRUE (home().getFullPathName().startsWith ("/tmp/")) << "settings tests need the temporary home of the test main";
        folder().deleteRecursively();
        documents().deleteRecursively();
    }

    // "~" resolves through HOME, which the test main has pointed at a temporary folder.
    static juce::File home() { return juce::File ("~"); }
    static juce::File folder() { return settingsFile().getParentDirectory(); }
    // The first test shows this path is HOME plus "/.config/Quorvane/Trellix_free.settings";
    // folder() is its parent.
    static juce::File settingsFile() { return SettingsFile::getDefaultFile(); }
    static juce::File documents() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }
    // This is the preset location expected whenever no usable file exists.
    static juce::String defaultLocation() { return documents().getChildFile ("Quorvane/Trellix_free").getFullPathName(); }

    // An ASSERT inside this helper only leaves the helper, so the calling test goes on even if the
    // write failed.
    static void writeSettings (const juce::String& text)
    {
        ASSERT_TRUE (folder().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    static std::unique_ptr<juce::XmlElement> readSettings() { return juce::parseXML (settingsFile()); }

    // The attributes are compared as strings, so a size read as "900.7" must have been written
    // back as "900".
    static void expectFileHolds (const juce::String& location, int width, int height)
    {
        auto xml = readSettings();
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("presetLocation"), location);
        EXPECT_EQ (xml->getStringAttribute ("window_width"), juce::String (width));
        EXPECT_EQ (xml->getStringAttribute ("window_height"), juce::String (height));
    }
};

//==============================================================================
TEST_F (SettingsFileTest, FirstStartCreatesTheDefaultFile)
{
    // Constructing the processor is the step that reads the settings and, with none present,
    // writes the default file.
    TrellixAudioProcessor processor; // reads the settings once

    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (settingsFile().getFullPathName(), home().getFullPathName() + "/.config/Quorvane/Trellix_free.settings");
    EXPECT_TRUE (settingsFile().loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    auto xml = readSettings();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TRELLIXFREE");
    // Exactly three attributes, checked by position below, so the default file holds nothing else
    // and keeps a fixed order.
    ASSERT_EQ (xml->getNumAttributes(), 3);
    EXPECT_EQ (xml->getAttributeName (0), "presetLocation");
    EXPECT_EQ (xml->getAttributeName (1), "window_width");
    EXPECT_EQ (xml->getAttributeName (2), "window_height");
    expectFileHolds (defaultLocation(), 1126, 432);

    EXPECT_EQ (processor.presetLocation.toString(), defaultLocation());
    EXPECT_EQ (processor.windowWidth, 1126);
    EXPECT_EQ (processor.windowHeight, 432);
    // Only the path is stored; nothing creates the preset folder on disk.
    EXPECT_FALSE (juce::File (defaultLocation()).exists()); // the preset folder is not created

    // Nothing but the settings file is left in its folder (no temporary files).
    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories + juce::File::ignoreHiddenFiles, "*") +
                   folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"),
               1);
}

// Both dimensions are repaired together. For example, "900" with "0" yields 1126 x 432, not 900 x
// 432.
TEST_F (SettingsFileTest, WindowSizeIsReadOrRepaired)
{
    // A size is used when both dimensions are whole numbers from 1 to 32767 (a fraction is
    // cut off); otherwise the default size is used and written back. That includes a good
    // width with a bad or missing height.
    const struct
    {
        const char* width;
        const char* height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {"900", "345", 900, 345},    {"1126", "432", 1126, 432},        {"900.7", "345.2", 900, 345},  {"0", "345", 1126, 432},
        {"-5", "345", 1126, 432},    {nullptr, "345", 1126, 432},       {"abc", "345", 1126, 432},     {"0.5", "345", 1126, 432},
        {"1e999", "345", 1126, 432}, {"99999999999", "345", 1126, 432}, {"900", nullptr, 1126, 432},   {"900", "0", 1126, 432},
        {"900", "-1", 1126, 432},    {"900", "nan", 1126, 432},         {nullptr, nullptr, 1126, 432},
    };

    for (const auto& c : cases)
    {
        // Each case builds a fresh element, and the extra "handAdded" attribute checks that the
        // repair keeps unrelated attributes.
        juce::XmlElement element ("TRELLIXFREE");
        element.setAttribute ("presetLocation", "/presets/here");
        if (c.width != nullptr)
            element.setAttribute ("window_width", c.width);
        if (c.height != nullptr)
            element.setAttribute ("window_height", c.height);
        element.setAttribute ("handAdded", "kept");
        writeSettings (element.toString());

        // A new handler per case, so no size from an earlier case carries over.
        QvPluginStateHandler handler;
        handler.loadSettings();

        const auto label = juce::String (c.width != nullptr ? c.width : "(none)") + " x " + (c.height != nullptr ? c.height : "(none)");
        EXPECT_EQ (handler.windowWidth, c.expectedWidth) << label;
        EXPECT_EQ (handler.windowHeight, c.expectedHeight) << label;
        EXPECT_EQ (handler.presetLocation.toString(), "/presets/here") << label;
        // The file is rewritten with the values the handler settled on. Even a valid "900.7" ends
        // up stored as "900".
        expectFileHolds ("/presets/here", c.expectedWidth, c.expectedHeight);
        EXPECT_EQ (readSettings()->getStringAttribute ("handAdded"), "kept") << label;
    }
}

// Load, save of the size, and a folder change must each set aside an unreadable file and write
// defaults.
TEST_F (SettingsFileTest, UnreadableFileIsKeptAsideAndReplacedByDefaults)
{
    // 200000 attributes of about a dozen bytes each come to roughly 2.4 MB, beyond the one
    // megabyte the name refers to.
    std::string overOneMegabyte = "<TRELLIXFREE presetLocation=\"/p\" ";
    for (int i = 0; i < 200000; ++i)
        overOneMegabyte += "x" + std::to_string (i) + "=\"y\" ";
    overOneMegabyte += "/>";

    // Raw bytes, so that invalid UTF-8 stays invalid.
    const std::string unreadable[] = {
        "",
        "this is not XML",
        "<TRELLIXFREE presetLocation=\"/cut/off",
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><TRELLIXFREE presetLocation=\"&a;\"/>",
        "<TRELLIXFREE presetLocation=\"\xff\xfe\"/>",
        overOneMegabyte,
    };

    for (const auto& text : unreadable)
    {
        const auto label = text.substr (0, 40);

        // Each operation gets its own freshly written copy of the same bad bytes.
        for (int operation = 0; operation < 3; ++operation)
        {
            // Deleting the folder also removes the set-aside copy from the previous round, so the
            // check below sees this round's copy.
            folder().deleteRecursively();
            ASSERT_TRUE (folder().createDirectory());
            {
                juce::FileOutputStream out (settingsFile()); // creates the file even when empty
                ASSERT_TRUE (out.openedOk());
                out.write (text.data(), text.size());
            }
            // The original bytes are kept so the set-aside copy can be compared byte for byte,
            // empty file included.
            juce::MemoryBlock original;
            ASSERT_TRUE (settingsFile().loadFileAsData (original));

            QvPluginStateHandler handler;
            // A size other than the default shows what each operation does with it: after a save
            // the file still holds 1126 x 432, not 1000 x 400.
            handler.windowWidth = 1000;
            handler.windowHeight = 400;

            if (operation == 0)
                handler.loadSettings();
            else if (operation == 1)
                handler.saveWindowSize();
            else
                handler.setPresetLocation ("/chosen");

            // The copy's path is found through SettingsFile itself, so the test does not depend on
            // how it is named.
            const auto copy = SettingsFile (settingsFile()).getUnreadableCopy();
            juce::MemoryBlock kept;
            ASSERT_TRUE (copy.loadFileAsData (kept)) << label;
            EXPECT_EQ (kept, original) << label;

            // Only setPresetLocation keeps its own value. Load and save both fall back to the
            // default location.
            const auto expectedLocation = operation == 2 ? juce::String ("/chosen") : defaultLocation();
            expectFileHolds (expectedLocation, 1126, 432);
            EXPECT_EQ (handler.presetLocation.toString(), expectedLocation) << label << " operation " << operation;

            // Only loading resets the handler's own window fields; the other two operations leave
            // them at 1000 x 400.
            if (operation == 0)
            {
                EXPECT_EQ (handler.windowWidth, 1126) << label;
                EXPECT_EQ (handler.windowHeight, 432) << label;
            }
        }
    }
}

TEST_F (SettingsFileTest, DeletedFileIsRecreatedOnTheNextSave)
{
    QvPluginStateHandler handler;
    handler.loadSettings();
    handler.setPresetLocation ("/my/presets");
    handler.windowWidth = 1000;
    handler.windowHeight = 384;

    // The file disappears between the load and the save.
    ASSERT_TRUE (settingsFile().deleteFile());

    // First save: a default file, and this instance's folder returns to the default.
    handler.saveWindowSize();
    // The first save after the deletion writes defaults, not the handler's 1000 x 384, and resets
    // its folder too.
    expectFileHolds (defaultLocation(), 1126, 432);
    EXPECT_EQ (handler.presetLocation.toString(), defaultLocation());

    // The next save writes the current size.
    handler.saveWindowSize();
    // The default file now exists, so this save stores the current size.
    expectFileHolds (defaultLocation(), 1000, 384);
}

TEST_F (SettingsFileTest, HandAddedAttributesSurviveEveryWrite)
{
    // The "&amp;" in middle checks that entities survive being read and written back.
    writeSettings ("<?xml version=\"1.0\"?>\n<TRELLIXFREE first=\"1\" presetLocation=\"/p\" middle=\"&amp;m\" window_width=\"900\" "
                   "window_height=\"345\" last=\"z\"/>");

    QvPluginStateHandler handler;
    handler.loadSettings();
    EXPECT_EQ (handler.windowWidth, 900);
    EXPECT_EQ (handler.windowHeight, 345);
    EXPECT_EQ (handler.presetLocation.toString(), "/p");

    handler.windowWidth = 1200;
    handler.windowHeight = 460;
    handler.saveWindowSize();

    // A folder change keeps the window attributes.
    handler.setPresetLocation ("/new/folder");
    EXPECT_EQ (handler.presetLocation.toString(), "/new/folder");
    expectFileHolds ("/new/folder", 1200, 460);

    auto xml = readSettings();
    ASSERT_NE (xml, nullptr);
    // Attributes are updated in place, so the hand-added ones keep their positions around the
    // known ones.
    const char* order[] = {"first", "presetLocation", "middle", "window_width", "window_height", "last"};
    ASSERT_EQ (xml->getNumAttributes(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (xml->getAttributeName (i), order[i]);
    // The stored text decodes back to "&m", so the ampersand was escaped again on write.
    EXPECT_EQ (xml->getStringAttribute ("middle"), "&m");
}

TEST_F (SettingsFileTest, UnchangedSizeLeavesTheFileAsItIs)
{
    // The extra spaces and the trailing comment would be lost if the file were written again, so
    // equal text proves no write took place.
    const juce::String text = "<TRELLIXFREE   presetLocation=\"/p\" window_width=\"900\" window_height=\"345\"/>\n<!-- by hand -->\n";
    writeSettings (text);
    const auto before = settingsFile().loadFileAsString();

    QvPluginStateHandler handler;
    handler.loadSettings();
    handler.saveWindowSize();
    EXPECT_EQ (settingsFile().loadFileAsString(), before);

    // Changing one dimension by one pixel is enough to make the save rewrite the file.
    handler.windowHeight = 346;
    handler.saveWindowSize();
    expectFileHolds ("/p", 900, 346);
}

// The tag is not checked, and a missing presetLocation is read as empty text without being added
// on load.
TEST_F (SettingsFileTest, AnyTagIsAcceptedAndAMissingFolderGivesEmptyText)
{
    writeSettings ("<OTHER window_width=\"700\" window_height=\"300\"/>");

    QvPluginStateHandler handler;
    handler.loadSettings();

    EXPECT_EQ (handler.presetLocation.toString(), "");
    EXPECT_EQ (handler.windowWidth, 700);
    EXPECT_EQ (readSettings()->getTagName(), "OTHER");
    EXPECT_FALSE (readSettings()->hasAttribute ("presetLocation"));
}

// With no file at all, setting a folder writes it along with the default size.
TEST_F (SettingsFileTest, ChosenFolderIsKeptWhenTheFileIsMissing)
{
    QvPluginStateHandler handler;
    handler.setPresetLocation ("/chosen/without/file");

    expectFileHolds ("/chosen/without/file", 1126, 432);
    EXPECT_EQ (handler.presetLocation.toString(), "/chosen/without/file");
}

//==============================================================================
TEST_F (SettingsFileTest, AtomicWritesNeverShowATornFile)
{
    // Two instances rewrite the file (of different lengths) while a third reads it.
    const auto target = folder().getChildFile ("atomic.settings");
    // The locations are large and of different lengths, so a partial or mixed file would show up
    // as a location matching neither.
    const auto locationA = juce::String::repeatedString ("a", 100000);
    const auto locationB = juce::String::repeatedString ("b", 150000);
    const auto a = SettingsFile::makeElement (locationA, 900, 345);
    const auto b = SettingsFile::makeElement (locationB, 1000, 400);
    ASSERT_TRUE (SettingsFile (target).write (*a));

    // Each writer decrements this when done. The reader runs until both have finished.
    std::atomic<int> writersLeft{2};
    auto writer = [&] (const juce::XmlElement* element)
    {
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE (SettingsFile (target).write (*element));
        --writersLeft;
    };
    std::thread w1 (writer, a.get()), w2 (writer, b.get());

    int reads = 0, torn = 0;
    // The reads == 0 condition forces at least one read even if both writers finish before the
    // loop starts.
    while (writersLeft.load() > 0 || reads == 0)
    {
        const auto result = SettingsFile (target).read();
        const auto location = result.element != nullptr ? result.element->getStringAttribute ("presetLocation") : juce::String();
        // A read counts as torn if it fails or returns any location other than one of the two
        // complete ones.
        if (result.status != SettingsFile::Status::ok || (location != locationA && location != locationB))
            ++torn;
        ++reads;
    }

    w1.join();
    w2.join();
    EXPECT_EQ (torn, 0) << "of " << reads << " reads";

    // Only the target remains: every temporary file was renamed or removed.
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
    EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, ".*").size(), 0);
}

TEST_F (SettingsFileTest, AtomicWriteReplacesTheFileALinkPointsToAndFailsCleanly)
{
    ASSERT_TRUE (folder().createDirectory());
    const auto real = folder().getChildFile ("real.settings");
    const auto link = folder().getChildFile ("link.settings");
    ASSERT_TRUE (real.replaceWithText ("old"));
    // This creates link.settings pointing at real.settings, overwriting any existing link.
    ASSERT_TRUE (real.createSymbolicLink (link, true));

    // Writing through the link must replace the contents of the file it points to while leaving
    // the link a link.
    ASSERT_TRUE (trellix::writeFileAtomically (link, juce::String ("new")));
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (real.loadFileAsString(), "new");

    // A target whose folder cannot exist, and a target that is a folder.
    EXPECT_FALSE (trellix::writeFileAtomically (real.getChildFile ("below/a/file"), juce::String ("x")));
    // A path that is a folder must fail rather than replace the folder.
    EXPECT_FALSE (trellix::writeFileAtomically (folder(), juce::String ("x")));
    // Neither failed write disturbed the earlier contents.
    EXPECT_EQ (real.loadFileAsString(), "new");
    EXPECT_TRUE (folder().isDirectory());
}
} // namespace
