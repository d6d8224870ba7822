// Loading and saving preset files, "Initialize All Param Values" and the preset folder.
#include "PresetTestSupport.h"

#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"

#include <csignal>
#include <sys/resource.h>

using namespace trellix::test;

namespace
{
class PresetFileTest : public HandlerFixture
{
protected:
    juce::File loadAfterListing (const char* relativePath)
    {
        handler->buildPresetMenu (scratch.get().getFullPathName());
        const auto file = scratch.get().getChildFile (relativePath);
        handler->loadPresetById (handler->presetPaths.indexOf (file.getFullPathName()) + 1);
        return file;
    }

    ScratchFolder scratch;
};

TEST_F (PresetFileTest, LoadingSetsValuesNameAndPath)
{
    writePreset (scratch, "Cat/A.qvpreset", 0.25f, "First");
    writePreset (scratch, "Cat/B.qvpreset", 0.75f, "Stored name");

    const auto file = loadAfterListing ("Cat/B.qvpreset");

    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    EXPECT_EQ (processor.presetName.toString(), "Stored name");
    EXPECT_FLOAT_EQ (processor.getValueByIndex (50), 0.75f);
}

TEST_F (PresetFileTest, VanishedFileChangesNothingAndEmptiesThePath)
{
    const auto file = writePreset (scratch, "Cat/A.qvpreset", 0.25f, "Gone");
    handler->buildPresetMenu (scratch.get().getFullPathName());
    file.deleteFile();
    processor.presetPath = "/somewhere/else.qvpreset";
    const auto before = stateText();

    handler->loadPresetById (1);

    EXPECT_EQ (processor.presetPath, juce::String());
    EXPECT_EQ (stateText(), before);
}

TEST_F (PresetFileTest, BadFilesChangeNothingButBecomeCurrent)
{
    TrellixAudioProcessor other;
    other.presetName.setValue ("Foreign");
    auto foreign = other.buildStateXml();
    foreign.setTagName ("OTHERPLUGIN");
    const auto good = other.buildStateXml().toString();

    auto bytes = [] (const juce::String& text) { return text.toStdString(); };
    auto malformed = bytes (good);
    malformed.replace (malformed.find ("Foreign"), 1, "\xc3\x28"); // a lead byte without its follower

    const std::string cases[] = {
        "",
        "not xml at all",
        bytes (foreign.toString()),
        "<!DOCTYPE TRELLIXFREE [<!ENTITY a \"b\">]>" + bytes (good.fromFirstOccurrenceOf ("?>", false, false)),
        bytes (good.substring (0, 120)), // cut off inside the start tag
        malformed,
        bytes (good.replace ("presetName=\"Foreign\"",
                             "presetName=\"" + juce::String::repeatedString ("x", (int)trellix::maximumPresetFileSize) + "\"")),
    };

    for (const auto& contents : cases)
    {
        const auto file = scratch.file ("Cat/Bad.qvpreset");
        file.deleteFile();
        file.create();
        file.appendData (contents.data(), contents.size());

        const auto before = stateText();
        processor.presetPath = {};

        loadAfterListing ("Cat/Bad.qvpreset");

        EXPECT_EQ (stateText(), before) << contents.substr (0, 60);
        EXPECT_EQ (processor.presetPath, file.getFullPathName());
    }
}

TEST_F (PresetFileTest, SaveAsNamesTheFile)
{
    struct Case
    {
        const char* chosen;
        const char* written;
        const char* name;
    } cases[] = {
        {"My Beat", "My Beat.qvpreset", "My Beat"},
        {"LOUD.QVPRESET", "LOUD.QVPRESET", "LOUD"},
        {"notes.txt", "notes.txt.qvpreset", "notes.txt"},
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (handler->savePresetAsFile (scratch.get().getChildFile (c.chosen)));
        const auto written = scratch.get().getChildFile (c.written);

        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_EQ (processor.presetPath, written.getFullPathName());
        EXPECT_EQ (processor.presetName.toString(), c.name);

        const auto element = trellix::readPresetFile (written);
        ASSERT_NE (element, nullptr);
        EXPECT_EQ (element->toString(), processor.buildStateXml().toString());
    }
}

TEST_F (PresetFileTest, SaveAsAsksForAFileAndCancelChangesNothing)
{
    processor.presetLocation.setValue (scratch.get().getFullPathName());

    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::saveAsId);
    ASSERT_EQ (log->choosers.size(), 1u);
    const auto& request = log->choosers[0].request;
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.initialLocation, scratch.get());
    EXPECT_EQ (request.pattern, "*.qvpreset");
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                                  juce::FileBrowserComponent::warnAboutOverwriting);

    log->choosers[0].onChosen (juce::File());
    EXPECT_EQ (processor.presetPath, juce::String());
    EXPECT_EQ (scratch.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    log->choosers[0].onChosen (scratch.get().getChildFile ("Picked"));
    EXPECT_TRUE (scratch.get().getChildFile ("Picked.qvpreset").existsAsFile());
}

TEST_F (PresetFileTest, SaveWithoutCurrentPresetAsksForAFile)
{
    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::saveId);

    ASSERT_EQ (log->choosers.size(), 1u);
    EXPECT_EQ (log->choosers[0].request.title, "save preset as...");
}

TEST_F (PresetFileTest, SaveAfterInitializeOverwritesTheLastPresetWithItsName)
{
    writePreset (scratch, "Cat/Groove.qvpreset", 0.75f, "Old name");
    const auto file = loadAfterListing ("Cat/Groove.qvpreset");
    const auto channel = processor.getValueByIndex (126);

    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::initializeId);
    EXPECT_EQ (processor.presetName.toString(), "init*");
    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    EXPECT_FLOAT_EQ (processor.getValueByIndex (3), processor.getDefaultByIndex (3));
    EXPECT_FLOAT_EQ (processor.getValueByIndex (125), processor.getDefaultByIndex (125));
    EXPECT_FLOAT_EQ (processor.getValueByIndex (126), channel);

    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::saveId);

    EXPECT_TRUE (log->choosers.empty());
    EXPECT_EQ (processor.presetName.toString(), "Groove");
    const auto saved = trellix::readPresetFile (file);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->toString(), processor.buildStateXml().toString());
}

// Makes every write beyond a few bytes fail, as a full disk would (also for root, whom
// folder permissions do not stop).
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (PresetFileTest, FailedSaveKeepsTheOldFileNameAndPath)
{
    writePreset (scratch, "Cat/Keep.qvpreset", 0.75f, "Keep");
    const auto file = loadAfterListing ("Cat/Keep.qvpreset");
    juce::MemoryBlock original;
    file.loadFileAsData (original);
    handler->initializeAllParamValues();

    {
        FileSizeLimit limit (64);
        handler->savePreset();
        EXPECT_FALSE (handler->savePresetAsFile (scratch.get().getChildFile ("Cat/New")));
    }

    juce::MemoryBlock after;
    file.loadFileAsData (after);
    EXPECT_EQ (after, original);
    EXPECT_EQ (processor.presetName.toString(), "init*");
    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    EXPECT_EQ (scratch.get().getChildFile ("Cat").getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST_F (PresetFileTest, ChoosingAFolderMakesItThePresetFolder)
{
    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::setPresetFolderId);
    ASSERT_EQ (log->choosers.size(), 1u);
    const auto& request = log->choosers[0].request;
    EXPECT_EQ (request.title, "select Preset Folder of Trellix_free");
    EXPECT_EQ (request.initialLocation, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);

    const auto before = processor.presetLocation.toString();
    log->choosers[0].onChosen (juce::File());
    EXPECT_EQ (processor.presetLocation.toString(), before);

    log->choosers[0].onChosen (scratch.get());
    EXPECT_EQ (processor.presetLocation.toString(), scratch.get().getFullPathName());
    const auto settings = SettingsFile (SettingsFile::getDefaultFile()).read();
    ASSERT_NE (settings.element, nullptr);
    EXPECT_EQ (settings.element->getStringAttribute ("presetLocation"), scratch.get().getFullPathName());
}
} // namespace
