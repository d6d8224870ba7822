// Listing the preset folder as a menu, and stepping through it with the arrows.
#include "PresetTestSupport.h"

using namespace trellix::test;

namespace
{
class PresetListTest : public HandlerFixture
{
protected:
    // Two categories, one with a nested folder; names whose order differs by letter case
    // and by number; a loose preset, a file of another kind and an upper-case extension.
    PresetListTest()
    {
        for (auto path : {"loose.qvpreset", "Arp/Up.qvpreset", "Arp/Nested/Inner.qvpreset", "bass/Bass 10.qvpreset", "bass/Bass 2.qvpreset",
                          "bass/acid.QVPRESET", "bass/readme.txt"})
            scratch.file (path);
    }

    juce::String folder() const { return scratch.get().getFullPathName(); }
    juce::String path (const char* relative) const { return scratch.get().getChildFile (relative).getFullPathName(); }

    ScratchFolder scratch;
};

TEST_F (PresetListTest, MenuListsCategoriesDepthFirstInNameOrder)
{
    const auto menu = handler->buildPresetMenu (folder());

    EXPECT_EQ (describeMenu (menu), "Arp[Up=1,Nested[Inner=2]],bass[acid=3,Bass 2=4,Bass 10=5]");
    juce::StringArray expected;
    for (auto relative :
         {"Arp/Up.qvpreset", "Arp/Nested/Inner.qvpreset", "bass/acid.QVPRESET", "bass/Bass 2.qvpreset", "bass/Bass 10.qvpreset"})
        expected.add (path (relative));
    EXPECT_EQ (handler->presetPaths, expected);
}

TEST_F (PresetListTest, MissingOrUnsetFolderGivesAnEmptyListAndNoMenu)
{
    handler->buildPresetMenu (folder());

    for (auto text : {juce::String(), juce::String ("relative/folder"), folder() + "/nothing-here"})
    {
        EXPECT_EQ (handler->buildPresetMenu (text).getNumItems(), 0) << text;
        EXPECT_TRUE (handler->presetPaths.isEmpty()) << text;

        handler->showPresetMenu (800, 300, nullptr, text);
        EXPECT_TRUE (log->menus.empty()) << text;
    }
}

TEST_F (PresetListTest, PresetForIdNamesOnlyExistingFiles)
{
    handler->buildPresetMenu (folder());
    scratch.get().getChildFile ("Arp/Up.qvpreset").deleteFile();

    EXPECT_EQ (handler->presetFileForId (3), path ("bass/acid.QVPRESET"));
    for (int id : {0, 1, 6, -1})
        EXPECT_EQ (handler->presetFileForId (id), juce::String()) << id;
}

TEST_F (PresetListTest, StepsWrapBothWaysAndCrossCategories)
{
    struct Case
    {
        const char* current;
        bool forward;
        int expected;
    } cases[] = {
        {"bass/Bass 10.qvpreset", true, 1},     // last -> first
        {"Arp/Up.qvpreset", false, 5},          // first -> last
        {"Arp/Nested/Inner.qvpreset", true, 3}, // nested folder -> next category
        {"bass/acid.QVPRESET", false, 2},       // category -> the nested folder before it
        {"bass/Bass 2.qvpreset", true, 5},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (handler->stepPreset (c.forward, path (c.current), folder()), c.expected) << c.current;
        EXPECT_EQ (handler->presetListPosition, c.expected - 1) << c.current;
    }
}

TEST_F (PresetListTest, PathOutsideTheListContinuesFromTheLastStep)
{
    const auto outside = path ("loose.qvpreset");

    EXPECT_EQ (handler->stepPreset (true, outside, folder()), 1); // from -1 in a new editor
    EXPECT_EQ (handler->stepPreset (true, outside, folder()), 2);
    EXPECT_EQ (handler->stepPreset (false, outside, folder()), 1);
    EXPECT_EQ (handler->stepPreset (false, outside, folder()), 5);
}

// A fresh start (a new Standalone or plug-in instance) has no current preset: the arrows
// still lead into the list, "next" from its start and "previous" from its end, and a click
// loads what it reached. That holds also when earlier steps had reached the middle of the
// list (a preset since removed leaves no current preset).
TEST_F (PresetListTest, WithNoCurrentPresetNextGivesTheFirstAndPreviousTheLast)
{
    processor.presetLocation.setValue (folder());
    writePreset (scratch, "Arp/Up.qvpreset", 0.25f, "Up");
    writePreset (scratch, "bass/Bass 10.qvpreset", 0.5f, "Bass 10");

    const struct
    {
        bool forward;
        int expected;
        const char* loaded;
    } cases[] = {
        {true, 1, "Arp/Up.qvpreset"},
        {false, 5, "bass/Bass 10.qvpreset"},
    };

    for (const auto& c : cases)
    {
        const auto middle = path ("Arp/Nested/Inner.qvpreset");

        handler->stepPreset (true, middle, folder());
        EXPECT_EQ (handler->stepPreset (c.forward, {}, folder()), c.expected) << c.loaded;

        handler->stepPreset (true, middle, folder());
        processor.presetPath = {};
        handler->presetArrowClicked (c.forward);
        EXPECT_EQ (processor.presetPath, path (c.loaded)) << c.loaded;
    }
}

TEST_F (PresetListTest, ArrowLoadsTheNextPreset)
{
    processor.presetLocation.setValue (folder());
    writePreset (scratch, "bass/Bass 2.qvpreset", 0.25f, "Second bass");
    processor.presetPath = path ("bass/acid.QVPRESET");

    handler->presetArrowClicked (true);

    EXPECT_EQ (processor.presetPath, path ("bass/Bass 2.qvpreset"));
    EXPECT_EQ (processor.presetName.toString(), "Second bass");
}

TEST_F (PresetListTest, FolderLinkLoopsAreListedOnce)
{
    const auto outside = ScratchFolder();
    outside.file ("Far/Away.qvpreset");

    // A link to the preset folder, one to its own category, one to a category listed later,
    // and one out of the tree into a folder that links to itself.
    scratch.get().createSymbolicLink (scratch.get().getChildFile ("bass/up"), true);
    scratch.get().getChildFile ("bass").createSymbolicLink (scratch.get().getChildFile ("bass/self"), true);
    scratch.get().getChildFile ("bass").createSymbolicLink (scratch.get().getChildFile ("Arp/ToBass"), true);
    outside.get().createSymbolicLink (scratch.get().getChildFile ("Outside"), true);
    outside.get().getChildFile ("Far").createSymbolicLink (outside.get().getChildFile ("Far/again"), true);

    // Following any of them would list forever (or until the depth limit, many times over).
    const auto menu = handler->buildPresetMenu (folder());

    EXPECT_EQ (describeMenu (menu), "Arp[Up=1,Nested[Inner=2]],bass[acid=3,Bass 2=4,Bass 10=5],Outside[Far[Away=6]]");
}

TEST_F (PresetListTest, DeepFoldersStopAtTheDepthLimit)
{
    juce::String relative;
    for (int level = 1; level <= Trellix_PluginMenuPresetHandler::maximumFolderDepth + 4; ++level)
        relative += "Level" + juce::String (level) + "/";
    scratch.file (relative + "Deep.qvpreset");

    handler->buildPresetMenu (folder());

    EXPECT_EQ (handler->presetPaths.size(), 5);
}
} // namespace
