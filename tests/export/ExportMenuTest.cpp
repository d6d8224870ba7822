// "Export MIDI..." in the plug-in menu: through the launcher seam, and through the real dialog.
#include "ExportTestSupport.h"
#include "XTestPointer.h"

#include "export/MidiExport.h"
#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// The menu's items, their order and IDs: tests/presets/PluginMenuTest.
TEST (ExportMenu, WritesThePatternOfTheMomentAtTheHostTempo)
{
    ScratchDir dir;
    TrellixAudioProcessor processor;
    hostPlaysAt (processor, 90.0);
    setParameter (processor, ids::seqDirection, 3);
    setParameter (processor, ids::midiChannel, 2);
    for (int s = 1; s <= 16; ++s)
        setParameter (processor, ids::stepPrefix + juce::String (s) + "note", (float)s / 16.0f);

    auto log = std::make_shared<LauncherLog>();
    juce::Component window;
    auto handler = std::make_unique<PluginMenu> (processor, window, std::make_unique<RecordingLauncher> (log));

    // The launcher seam means handleMenuResult opens no dialog. The RecordingLauncher only appends
    // the request to the log, so the test inspects the request and later calls its onChosen
    // callback by hand as the user's answer.
    handler->handleMenuResult (100000018); // 8 bars
    ASSERT_EQ (log->choosers.size(), 1u);
    const auto& request = log->choosers[0].request;
    EXPECT_EQ (request.initialLocation.getParentDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (request.initialLocation.hasFileExtension ("mid"));
    EXPECT_NE (request.flags & juce::FileBrowserComponent::saveMode, 0);
    EXPECT_TRUE (request.pattern.contains ("*.mid"));

    // What was chosen in the menu is exported, whatever changes while the dialog is open.
    const auto chosenState = processor.buildStateXml();
    // The pattern is changed after the state snapshot, so the byte comparison below can only pass
    // if the export uses the state from when the menu item was picked, not the state when the
    // dialog answers.
    setParameter (processor, ids::seqDirection, 0);

    // The name is given without an extension; the written file is groove.mid, so ".mid" is
    // appended by the export.
    log->choosers[0].onChosen (dir.file ("groove"));
    const auto written = dir.file ("groove.mid");
    ASSERT_TRUE (written.existsAsFile());

    trellix::RenderSettings expected;
    expected.bars = 8;
    expected.bpm = 90.0;
    EXPECT_EQ (bytesOf (written), trellix::renderPatternMidiFile (&chosenState, expected));
    const auto parsed = parseMidiFile (written);
    // Eight bars of four quarters at 960 ticks per quarter is 8 * 4 * 960 = 30720 ticks to the
    // end-of-track event.
    EXPECT_EQ (parsed.endTick, 8 * 4 * 960);
    EXPECT_NEAR (parsed.tempoBpm, 90.0, 1.0e-3);
    ASSERT_FALSE (parsed.notes.empty());
    // The midiChannel parameter was set to 2 above, and the framework's reader reports the notes
    // on channel 3.
    EXPECT_EQ (parsed.notes[0].channel, 3);
    EXPECT_TRUE (log->messages.empty());

    // The same name typed again without the extension: the dialog never saw "groove.mid",
    // so the user is asked before it is replaced; Cancel leaves it byte for byte.
    const auto firstExport = bytesOf (written);
    setParameter (processor, ids::seqDirection, 1);
    // The first export left groove.mid in place, so choosing "groove" again now targets an
    // existing file that the dialog's own overwrite check never saw.
    handler->handleMenuResult (100000015);
    log->choosers.back().onChosen (dir.file ("groove"));
    ASSERT_EQ (log->questions.size(), 1u);
    EXPECT_TRUE (log->questions[0].question.message.contains (written.getFullPathName()));
    EXPECT_EQ (log->questions[0].associated, &window);
    EXPECT_EQ (bytesOf (written), firstExport);
    // Answering No must leave the file unchanged, checked again below, and must not start a write.
    log->questions[0].onAnswer (false);
    EXPECT_EQ (bytesOf (written), firstExport);

    handler->handleMenuResult (100000015);
    log->choosers.back().onChosen (dir.file ("groove"));
    ASSERT_EQ (log->questions.size(), 2u);
    log->questions[1].onAnswer (true);
    trellix::RenderSettings oneBar;
    oneBar.bars = 1;
    oneBar.bpm = 90.0;
    // This snapshot has the direction set to 1, and the file written after Yes must equal a
    // one-bar render of it at the same 90 BPM host tempo.
    const auto backwardsState = processor.buildStateXml();
    EXPECT_EQ (bytesOf (written), trellix::renderPatternMidiFile (&backwardsState, oneBar));

    // A name the dialog itself asked about (with the extension) is not asked about again.
    handler->handleMenuResult (100000015);
    // The chooser returns the full name with ".mid", so the export asks no question of its own;
    // the question count stays at two.
    log->choosers.back().onChosen (written);
    EXPECT_EQ (log->questions.size(), 2u);

    // Cancelled: nothing.
    handler->handleMenuResult (100000015);
    // A default juce::File stands for a cancelled dialog; the folder must still hold only
    // groove.mid and no message is shown.
    log->choosers.back().onChosen (juce::File());
    EXPECT_EQ (dir.names(), juce::StringArray ({"groove.mid"}));
    EXPECT_TRUE (log->messages.empty());

    // A file that cannot be written: the user is told, nothing is left.
    handler->handleMenuResult (100000015);
    log->choosers.back().onChosen (juce::File ("/proc/trellix-export-test.mid"));
    ASSERT_EQ (log->messages.size(), 1u);
    EXPECT_EQ (log->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (log->messages[0].text.contains ("/proc/trellix-export-test.mid"));
    EXPECT_TRUE (log->messages[0].text.contains ("The file could not be written")); // and why
    EXPECT_EQ (log->messages[0].associated, &window);
    EXPECT_FALSE (juce::File ("/proc/trellix-export-test.mid").exists());

    // An answer that comes after the editor closed does nothing.
    handler->handleMenuResult (100000016);
    // The callback is copied before the handler is destroyed, so calling it afterwards models a
    // dialog answer that arrives after the editor has closed.
    auto late = log->choosers.back().onChosen;
    handler.reset();
    late (dir.file ("late.mid"));
    EXPECT_FALSE (dir.file ("late.mid").exists());
}

// Scans the desktop's top-level components and returns the first FileChooserDialogBox, or nullptr
// while none is open.
juce::Component* findDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            return box;
    return nullptr;
}

// Depth-first search. Each child is tested before its own children, so the first match in
// pre-order is returned, or nullptr if nothing matches anywhere under root.
template <typename Type> Type* findChild (juce::Component& root, const std::function<bool (Type&)>& matches)
{
    for (auto* child : root.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && matches (*typed))
            return typed;
        if (auto* found = findChild<Type> (*child, matches))
            return found;
    }
    return nullptr;
}

TEST (ExportMenu, TheRealFileDialogWritesTheFile)
{
    if (juce::File ("/usr/bin/zenity").exists() || juce::File ("/usr/bin/kdialog").exists())
        GTEST_SKIP() << "a desktop file dialog program is installed; the framework's own dialog is not used";

    XTestPointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with XTEST";

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // The dialog opens in the documents folder, so that folder must exist. The target is deleted
    // so the wait below can only succeed on a fresh write.
    ASSERT_TRUE (documents.createDirectory().wasOk());
    const auto target = documents.getChildFile ("from the dialog.mid");
    target.deleteFile();

    TrellixAudioProcessor processor;
    juce::Component window;
    window.setBounds (10, 10, 200, 100);
    // The owning window is put on the desktop and shown, like a real editor, before the menu item
    // opens the dialog.
    window.addToDesktop (0);
    window.setVisible (true);

    {
        PluginMenu handler (processor, window); // the system's launcher
        handler.handleMenuResult (100000016);                       // 2 bars

        ASSERT_TRUE (pumpUntil ([] { return findDialog() != nullptr && findDialog()->isShowing(); }, 10000));
        auto& dialog = *findDialog();
        pumpMessages (300);

        // The first visible TextEditor in the dialog is taken as the file-name field. Passing true
        // to setText sends a change notification, so the dialog reacts to the name as if it were
        // typed.
        auto* name = findChild<juce::TextEditor> (dialog, [] (juce::TextEditor& t) { return t.isShowing(); });
        ASSERT_NE (name, nullptr);
        EXPECT_EQ (name->getText(), "Preset.mid"); // the preset's name, in the documents folder
        name->setText ("from the dialog", true);

        auto* save = findChild<juce::TextButton> (dialog, [] (juce::TextButton& b) { return b.getButtonText() == "Save"; });
        ASSERT_NE (save, nullptr);
        // A real pointer press and release at the Save button's screen centre. Messages are pumped
        // between steps so each event is delivered before the next.
        const auto centre = save->getScreenBounds().getCentre();
        pointer.moveTo (centre.x, centre.y);
        pumpMessages (100);
        pointer.setLeftButton (true);
        pumpMessages (50);
        pointer.setLeftButton (false);

        // The file is written after the click is handled, so the test waits for it instead of
        // checking at once.
        ASSERT_TRUE (pumpUntil ([&] { return target.existsAsFile(); }, 10000));
    }

    const auto parsed = parseMidiFile (target);
    EXPECT_TRUE (parsed.readOk);
    // Two bars is 2 * 4 * 960 = 7680 ticks.
    EXPECT_EQ (parsed.endTick, 2 * 4 * 960);
    EXPECT_FALSE (parsed.notes.empty());
    window.removeFromDesktop();
    target.deleteFile();
}
} // namespace
