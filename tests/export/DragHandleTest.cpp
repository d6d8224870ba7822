// The header's MIDI handle dragged with the real pointer onto another program's window.
#include "ExportTestSupport.h"
#include "XTestPointer.h"

#include "editor/PatternDragHandle.h"
#include "editor/TrellixAudioProcessorEditor.h"
#include "presets/PresetTestSupport.h"
#include "support/MessagePump.h"

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;
    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

TEST (DragHandle, DropsAFourBarFileOfThePatternOntoATrack)
{
    XTestPointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "no X display with XTEST";
    ScratchDir dir;

    TrellixAudioProcessor processor;
    hostPlaysAt (processor, 90.0); // the file follows the host's tempo, not the default
    setParameter (processor, ids::seqDirection, 1);
    setParameter (processor, ids::seqSpeed, 2);
    processor.presetName.setValue ("Drag Me");

    auto editor = std::make_unique<TrellixAudioProcessorEditor> (processor, std::make_unique<RecordingLauncher> (std::make_shared<LauncherLog>()));
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The track: a window of another program below the editor.
    const juce::Rectangle<int> track (200, 560, 500, 300);
    const auto result = dir.file ("drop-result.txt");
    struct KilledAtEnd : juce::ChildProcess
    {
        ~KilledAtEnd() { kill(); } // never left waiting after a failed drop
    } dropTarget;
    ASSERT_TRUE (dropTarget.start (juce::StringArray{TRELLIX_DROP_TARGET_PATH, juce::String (track.getX()), juce::String (track.getY()),
                                                     juce::String (track.getWidth()), juce::String (track.getHeight()),
                                                     result.getFullPathName()},
                                   0));
    ASSERT_TRUE (pumpUntil ([&] { return result.existsAsFile(); }, 20000)) << "the drop target did not show";

    auto* handle = dynamic_cast<PatternDragHandle*> (findById (*editor, "midi_drag"));
    ASSERT_NE (handle, nullptr);
    const auto from = handle->getScreenBounds().getCentre();
    const auto to = track.getCentre();

    pointer.moveTo (from.x, from.y);
    pumpMessages (100);
    pointer.setLeftButton (true);
    pumpMessages (100);
    for (int i = 1; i <= 20; ++i)
    {
        const auto p = from + (to - from) * i / 20;
        pointer.moveTo (p.x, p.y);
        pumpMessages (30);
    }
    // Small moves over the track, as a hand makes (the drag reports each position), until
    // the track says the drag has entered it: only then does a release drop the file.
    int wiggle = 0;
    const bool entered = pumpUntil (
        [&]
        {
            pointer.moveTo (to.x + ++wiggle % 2, to.y);
            pumpMessages (40);
            return result.loadFileAsString().contains ("entered");
        },
        20000);
    pointer.setLeftButton (false);
    ASSERT_TRUE (entered) << "the drag never reached the track";

    ASSERT_TRUE (pumpUntil ([&] { return !dropTarget.isRunning(); }, 20000)) << "nothing was dropped";
    juce::StringArray lines;
    lines.addLines (result.loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 2) << result.loadFileAsString();
    EXPECT_EQ (lines[0], "dropped");

    const juce::File dropped (lines[1]);
    EXPECT_EQ (dropped.getFileName(), "Drag Me.mid");
    EXPECT_TRUE (dropped.isAChildOf (PatternDragHandle::userCacheFolder()));

    // Four bars at the host's 90 BPM, holding what the processor plays in a host (the tests'
    // own block-by-block capture).
    trellix::RenderSettings played;
    played.bars = 4;
    played.bpm = 90.0;
    const auto parsed = parseMidiFile (dropped);
    ASSERT_TRUE (parsed.readOk);
    EXPECT_NEAR (parsed.tempoBpm, 90.0, 1.0e-3);
    EXPECT_EQ (parsed.endTick, 4 * 4 * 960);
    EXPECT_EQ (parsed.notes, captureNotes (processor.buildStateXml(), played));

    // The track may keep referring to the dropped file: closing the editor leaves it.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    EXPECT_TRUE (dropped.existsAsFile());
    dropped.getParentDirectory().deleteRecursively();
}
} // namespace
