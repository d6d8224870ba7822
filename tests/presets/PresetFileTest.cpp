// Loading and saving preset files, "Initialize All Param Values" and the preset folder.
#include "PresetTestSupport.h"

#include "presets/PresetFile.h"
#include "presets/SettingsFile.h"

#include <csignal>
#include <sys/resource.h>

using namespace trellix::test;

namespace
{
// Each test gets a fresh scratch folder for the presets it writes and lists.
class PresetFileTest : public HandlerFixture
{
protected:
    // Lists the scratch folder first so presetPaths holds the file, then loads by id, which is the
    // list index plus one: with [A, B] listed, B has index 1 and id 2. A file missing from the
    // list gives index -1 and so id 0, which names no preset.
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
    // Parameter 50 reads back the 0.75 that writePreset stored, so loading set the values as well
    // as the name and path.
    EXPECT_FLOAT_EQ (processor.getValueByIndex (50), 0.75f);
}

TEST_F (PresetFileTest, VanishedFileChangesNothingEmptiesThePathAndSaysSo)
{
    // The file is listed and then deleted, so its id is still valid when the load finds nothing on
    // disk.
    const auto file = writePreset (scratch, "Cat/A.qvpreset", 0.25f, "Gone");
    handler->buildPresetMenu (scratch.get().getFullPathName());
    file.deleteFile();
    processor.presetPath = "/somewhere/else.qvpreset";
    const auto before = stateText();

    // The load leaves the sound as it was, clears the current path, and reports the file's path
    // with "no longer exists".
    handler->loadPresetById (1);

    EXPECT_EQ (processor.presetPath, juce::String());
    EXPECT_EQ (stateText(), before);
    ASSERT_EQ (log->messages.size(), 1u);
    EXPECT_TRUE (log->messages[0].text.contains (file.getFullPathName()) && log->messages[0].text.contains ("no longer exists"))
        << log->messages[0].text;
}

// A file that cannot be loaded changes no sound and does not become the current preset, so
// the next "Save" still writes over the preset that was current; the user is told which file
// and why.
TEST_F (PresetFileTest, RefusedFilesChangeNothingAndAreNamedWithTheReason)
{
    // A second processor provides a valid preset text ("good", named "Foreign") and a copy whose
    // root tag is renamed, as another plug-in's state would read.
    TrellixAudioProcessor other;
    other.presetName.setValue ("Foreign");
    auto foreign = other.buildStateXml();
    foreign.setTagName ("OTHERPLUGIN");
    const auto good = other.buildStateXml().toString();

    // The contents are kept as std::string so bytes that are not valid UTF-8 can be spliced in.
    auto bytes = [] (const juce::String& text) { return text.toStdString(); };
    auto malformed = bytes (good);
    malformed.replace (malformed.find ("Foreign"), 1, "\xc3\x28"); // a lead byte without its follower

    const auto notAPreset = "is not a preset";
    // Every case must be refused with a warning naming the file and the reason given here: empty
    // or non-XML text, a foreign root tag, a document type with an entity declaration in front of
    // the good body, a text cut short, bad UTF-8, and a preset name that alone makes the file
    // exceed maximumPresetFileSize.
    const struct
    {
        std::string contents;
        const char* reason;
    } cases[] = {
        {"", notAPreset},
        {"not xml at all", notAPreset},
        {bytes (foreign.toString()), "another plug-in (OTHERPLUGIN)"},
        {"<!DOCTYPE TRELLIXFREE [<!ENTITY a \"b\">]>" + bytes (good.fromFirstOccurrenceOf ("?>", false, false)), notAPreset},
        {bytes (good.substring (0, 120)), notAPreset}, // cut off inside the start tag
        {malformed, notAPreset},
        {bytes (good.replace ("presetName=\"Foreign\"",
                              "presetName=\"" + juce::String::repeatedString ("x", (int)trellix::maximumPresetFileSize) + "\"")),
         "larger than 1 MB"},
    };

    // A good preset is made current before each case, so a refusal can be seen to keep it current.
    const auto current = writePreset (scratch, "Cat/Current.qvpreset", 0.5f, "Current");

    for (const auto& c : cases)
    {
        // The file is deleted and created again before the bytes are appended, so it holds exactly
        // this case's contents, none at all for the empty case.
        const auto file = scratch.file ("Cat/Bad.qvpreset");
        file.deleteFile();
        file.create();
        file.appendData (c.contents.data(), c.contents.size());

        // Reloading Current each round keeps one case's outcome out of the next; clearing the
        // messages after it leaves only the bad load's message to check.
        loadAfterListing ("Cat/Current.qvpreset");
        const auto before = stateText();
        log->messages.clear();

        loadAfterListing ("Cat/Bad.qvpreset");

        // The first 60 bytes of the contents identify the case in failure output.
        const auto context = c.contents.substr (0, 60);
        EXPECT_EQ (stateText(), before) << context;
        EXPECT_EQ (processor.presetPath, current.getFullPathName()) << context;
        EXPECT_EQ (processor.presetName.toString(), "Current") << context;
        ASSERT_EQ (log->messages.size(), 1u) << context;
        const auto& message = log->messages[0];
        EXPECT_EQ (message.icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (message.associated, &editor);
        EXPECT_TRUE (message.text.contains (file.getFullPathName())) << message.text;
        EXPECT_TRUE (message.text.contains (c.reason)) << context << "\n" << message.text;
    }
}

TEST_F (PresetFileTest, SaveAsNamesTheFile)
{
    // A chosen name without the extension gets ".qvpreset"; an extension already present in any
    // letter case is kept; another extension stays and ".qvpreset" is added after it. The preset
    // name is the file name without ".qvpreset".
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
        // A name that needs no question is written at once, and the call returns true.
        ASSERT_TRUE (handler->savePresetAsFile (scratch.get().getChildFile (c.chosen)));
        const auto written = scratch.get().getChildFile (c.written);

        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_EQ (processor.presetPath, written.getFullPathName());
        EXPECT_EQ (processor.presetName.toString(), c.name);

        const auto element = trellix::readPresetFile (written);
        ASSERT_NE (element, nullptr);
        // The file holds exactly the processor's current state XML.
        EXPECT_EQ (element->toString(), processor.buildStateXml().toString());
    }
}

TEST_F (PresetFileTest, SaveAsAsksForAFileAndCancelChangesNothing)
{
    scratch.file ("Cat/keep.txt");
    processor.presetLocation.setValue (scratch.get().getFullPathName());

    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::saveAsId);
    ASSERT_EQ (log->choosers.size(), 1u);
    const auto& request = log->choosers[0].request;
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.pattern, "*.qvpreset");
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                                  juce::FileBrowserComponent::warnAboutOverwriting);

    // An empty File stands for a cancelled dialog: no path is set, nothing is added beside
    // keep.txt in Cat, and no question is asked.
    log->choosers[0].onChosen (juce::File());
    EXPECT_EQ (processor.presetPath, juce::String());
    EXPECT_EQ (scratch.get().getChildFile ("Cat").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (log->questions.empty());

    // The same chooser callback still works afterwards, and "Picked" is saved with the extension
    // added.
    log->choosers[0].onChosen (scratch.get().getChildFile ("Cat/Picked"));
    EXPECT_TRUE (scratch.get().getChildFile ("Cat/Picked.qvpreset").existsAsFile());
}

// The dialog opens where a saved preset is found again in the menu and with the arrows.
TEST_F (PresetFileTest, SaveAsOpensInTheCurrentPresetsCategory)
{
    for (auto path : {"Bass/A.qvpreset", "arp/B.qvpreset", "arp/Deep/C.qvpreset"})
        scratch.file (path);
    scratch.get().getChildFile ("Zeta").createDirectory();
    ScratchFolder elsewhere, empty;

    // With no current preset, or one outside the preset folder, the dialog opens in the first
    // category in menu order: "arp" sorts before "Bass" and "Zeta" because name order ignores
    // letter case. A current preset in the folder opens its own folder, nested ones included. A
    // folder with no category opens itself.
    const struct
    {
        juce::File presetFolder;
        juce::String currentPreset;
        juce::File expected;
    } cases[] = {
        {scratch.get(), {}, scratch.get().getChildFile ("arp")}, // none: the first category in menu order
        {scratch.get(), scratch.get().getChildFile ("Bass/A.qvpreset").getFullPathName(), scratch.get().getChildFile ("Bass")},
        {scratch.get(), scratch.get().getChildFile ("arp/Deep/C.qvpreset").getFullPathName(), scratch.get().getChildFile ("arp/Deep")},
        {scratch.get(), elsewhere.get().getChildFile ("Out.qvpreset").getFullPathName(), scratch.get().getChildFile ("arp")},
        {empty.get(), {}, empty.get()}, // no category yet
    };

    for (const auto& c : cases)
    {
        // The log is cleared each round so index 0 is this round's chooser.
        log->choosers.clear();
        processor.presetLocation.setValue (c.presetFolder.getFullPathName());
        processor.presetPath = c.currentPreset;

        handler->savePresetAs();

        ASSERT_EQ (log->choosers.size(), 1u);
        EXPECT_EQ (log->choosers[0].request.initialLocation, c.expected) << c.currentPreset;
    }
}

// A file put directly in the preset folder would never be listed: the user category is
// offered instead, and what is saved there shows in the menu.
TEST_F (PresetFileTest, SaveAsAtTheTopLevelOffersTheUserCategory)
{
    scratch.file ("Bass/A.qvpreset");
    processor.presetLocation.setValue (scratch.get().getFullPathName());
    const auto inUser = scratch.get().getChildFile ("User/Loose.qvpreset");

    // The same save is declined once and then accepted. Each time the call returns false because
    // it asks first, and nothing is written before the answer. Only the accepted answer writes
    // User/Loose.qvpreset, and a file at the top level is never written.
    for (bool accept : {false, true})
    {
        log->questions.clear();
        EXPECT_FALSE (handler->savePresetAsFile (scratch.get().getChildFile ("Loose")));

        ASSERT_EQ (log->questions.size(), 1u);
        const auto& question = log->questions[0].question;
        EXPECT_TRUE (question.message.contains (inUser.getFullPathName())) << question.message;
        EXPECT_EQ (question.confirmText, "Save in User");
        EXPECT_FALSE (scratch.get().getChildFile ("Loose.qvpreset").exists());
        EXPECT_FALSE (inUser.exists());

        log->questions[0].onAnswer (accept);

        EXPECT_EQ (inUser.existsAsFile(), accept);
        EXPECT_FALSE (scratch.get().getChildFile ("Loose.qvpreset").exists());
    }

    // The accepted round made the User file current, under its file name, and the listing shows
    // User after Bass with the next id, 2.
    EXPECT_EQ (processor.presetPath, inUser.getFullPathName());
    EXPECT_EQ (processor.presetName.toString(), "Loose");
    EXPECT_EQ (describeMenu (handler->buildPresetMenu (scratch.get().getFullPathName())), "Bass[A=1],User[Loose=2]");
}

// The dialog asks before replacing the file the user picked, but the extension is added
// after it: a name typed without it must not replace "<name>.qvpreset" unasked.
TEST_F (PresetFileTest, SaveAsAsksBeforeReplacingAFileTheDialogDidNotAskAbout)
{
    const auto existing = writePreset (scratch, "Bass/Acid Line.qvpreset", 0.25f, "Acid Line");
    juce::MemoryBlock original;
    // The original bytes are kept so that unchanged() can tell whether anything was written over
    // the file.
    existing.loadFileAsData (original);
    const auto unchanged = [&]
    {
        juce::MemoryBlock now;
        existing.loadFileAsData (now);
        return now == original;
    };
    processor.presetPath = "/presets/Current.qvpreset";

    // "Bass/Acid Line" becomes "Bass/Acid Line.qvpreset", which already exists, so the call asks
    // before writing and returns false. Its question names the file, is attached to the editor,
    // and does not let Return confirm.
    EXPECT_FALSE (handler->savePresetAsFile (scratch.get().getChildFile ("Bass/Acid Line")));
    ASSERT_EQ (log->questions.size(), 1u);
    const auto& question = log->questions[0];
    EXPECT_TRUE (question.question.message.contains (existing.getFullPathName())) << question.question.message;
    EXPECT_EQ (question.question.confirmText, "Replace");
    EXPECT_FALSE (question.question.returnConfirms);
    EXPECT_EQ (question.associated, &editor);
    EXPECT_TRUE (unchanged());

    // Declining writes nothing and keeps the earlier current path.
    question.onAnswer (false);
    EXPECT_TRUE (unchanged());
    EXPECT_EQ (processor.presetPath, "/presets/Current.qvpreset");

    // Accepting writes the current state over the file and makes it the current preset.
    question.onAnswer (true);
    EXPECT_EQ (processor.presetPath, existing.getFullPathName());
    const auto saved = trellix::readPresetFile (existing);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->toString(), processor.buildStateXml().toString());

    // The dialog itself asked about a name typed with the extension, and a new name needs no question.
    for (auto name : {"Bass/Acid Line.qvpreset", "Bass/Brand New"})
        EXPECT_TRUE (handler->savePresetAsFile (scratch.get().getChildFile (name))) << name;
    EXPECT_EQ (log->questions.size(), 1u);
}

TEST_F (PresetFileTest, SaveWithoutCurrentPresetAsksForAFile)
{
    // With no current preset path, Save falls back to the Save as chooser.
    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::saveId);

    ASSERT_EQ (log->choosers.size(), 1u);
    EXPECT_EQ (log->choosers[0].request.title, "save preset as...");
}

TEST_F (PresetFileTest, SaveAfterInitializeOverwritesTheLastPresetWithItsName)
{
    writePreset (scratch, "Cat/Groove.qvpreset", 0.75f, "Old name");
    const auto file = loadAfterListing ("Cat/Groove.qvpreset");
    // The value of parameter 126 is recorded so the test can check that initializing leaves it
    // alone.
    const auto channel = processor.getValueByIndex (126);

    // Initializing renames the preset "init*" but keeps its path, resets parameters 3 and 125 to
    // their defaults and keeps parameter 126.
    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::initializeId);
    EXPECT_EQ (processor.presetName.toString(), "init*");
    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    EXPECT_FLOAT_EQ (processor.getValueByIndex (3), processor.getDefaultByIndex (3));
    EXPECT_FLOAT_EQ (processor.getValueByIndex (125), processor.getDefaultByIndex (125));
    EXPECT_FLOAT_EQ (processor.getValueByIndex (126), channel);

    // Save then writes over the last preset without a chooser, and the name becomes the file name
    // "Groove", not the "Old name" stored in it.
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
    // Lowers the soft RLIMIT_FSIZE to the given byte count. SIGXFSZ is set to be ignored before
    // the limit is set, so a write past the limit fails instead of the signal stopping the
    // process; the destructor restores both.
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
    // The limits and signal handler in force before, restored on destruction.
    rlimit previous{};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (PresetFileTest, FailedSaveKeepsTheOldFileNameAndPathAndSaysWhy)
{
    writePreset (scratch, "Cat/Keep.qvpreset", 0.75f, "Keep");
    const auto file = loadAfterListing ("Cat/Keep.qvpreset");
    juce::MemoryBlock original;
    file.loadFileAsData (original);
    // Initializing leaves the name "init*" and the Keep path current, so the Save below writes
    // over Keep.qvpreset.
    handler->initializeAllParamValues();
    // scratch.file makes not-a-folder.txt a regular file, so the folders under it cannot be
    // created.
    const auto inFile = scratch.file ("Cat/not-a-folder.txt").getChildFile ("Sub/New.qvpreset");

    {
        // Within this block, with writes capped at 64 bytes, both the Save over Keep and the Save
        // as to Cat/New fail. The block ends before the third attempt, so that one fails only
        // because its folder cannot be made.
        FileSizeLimit limit (64);
        handler->savePreset();
        EXPECT_FALSE (handler->savePresetAsFile (scratch.get().getChildFile ("Cat/New")));
    }
    EXPECT_FALSE (handler->savePresetAsFile (inFile)); // its folder cannot be made

    juce::MemoryBlock after;
    file.loadFileAsData (after);
    // The failed save left Keep's bytes unchanged, and the name and path stay as they were before
    // it.
    EXPECT_EQ (after, original);
    EXPECT_EQ (processor.presetName.toString(), "init*");
    EXPECT_EQ (processor.presetPath, file.getFullPathName());
    // Cat still holds only Keep.qvpreset and not-a-folder.txt: the failed Save as left no partial
    // New.qvpreset behind.
    EXPECT_EQ (scratch.get().getChildFile ("Cat").getNumberOfChildFiles (juce::File::findFiles, "*"), 2);

    const struct
    {
        juce::File file;
        const char* reason;
        bool earlierFileKept;
    } expected[] = {
        {file, "could not be written", true},
        {scratch.get().getChildFile ("Cat/New.qvpreset"), "could not be written", false},
        {inFile, "could not be made", false},
    };
    // One warning per failure, in the order tried, each titled "Preset not saved" and naming the
    // file and reason; only the save over an existing file says that file is unchanged.
    ASSERT_EQ (log->messages.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& message = log->messages[i];
        EXPECT_EQ (message.icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (message.title, "Preset not saved");
        EXPECT_TRUE (message.text.contains (expected[i].file.getFullPathName())) << message.text;
        EXPECT_TRUE (message.text.contains (expected[i].reason)) << message.text;
        EXPECT_EQ (message.text.contains ("unchanged"), expected[i].earlierFileKept) << message.text;
    }
}

TEST_F (PresetFileTest, ChoosingAFolderMakesItThePresetFolder)
{
    // The folder chooser opens on the desktop and selects folders only.
    handler->handleMenuResult (Trellix_PluginMenuPresetHandler::setPresetFolderId);
    ASSERT_EQ (log->choosers.size(), 1u);
    const auto& request = log->choosers[0].request;
    EXPECT_EQ (request.title, "select Preset Folder of Trellix_free");
    EXPECT_EQ (request.initialLocation, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);

    const auto before = processor.presetLocation.toString();
    // An empty File, a cancelled dialog, leaves the location as it was.
    log->choosers[0].onChosen (juce::File());
    EXPECT_EQ (processor.presetLocation.toString(), before);

    log->choosers[0].onChosen (scratch.get());
    EXPECT_EQ (processor.presetLocation.toString(), scratch.get().getFullPathName());
    // The chosen folder is also stored in the settings file, which is read back here from its
    // default location.
    const auto settings = SettingsFile (SettingsFile::getDefaultFile()).read();
    ASSERT_NE (settings.element, nullptr);
    EXPECT_EQ (settings.element->getStringAttribute ("presetLocation"), scratch.get().getFullPathName());
}
} // namespace
