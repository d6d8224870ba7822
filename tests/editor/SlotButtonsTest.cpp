// The slot buttons A..H in the editor's window, with real mouse events: a click asks for the
// slot, which blinks until it plays and is lit from then on; the right button's menu copies,
// pastes and clears slots, and Undo takes paste and clear back (a switch it leaves alone).
#include "EditorTestSupport.h"

#include "editor/PatternSlotButtons.h"
#include "engine/SlotContents.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

// A press and release of `button` (left or right) in the middle of `c`, through the window.
void clickOn (juce::ComponentPeer& peer, juce::Component& root, juce::Component& c, bool right = false)
{
    static juce::int64 clock = juce::Time::currentTimeMillis();
    clock += 1000;
    const auto at = root.getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat());
    const auto pressed = juce::ModifierKeys (right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
    for (bool down : {false, true, false})
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, down ? pressed : juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clock);
}

PatternSlotButtons& slotButtons (OpenEditor& editor)
{
    auto* buttons = findById<PatternSlotButtons> (*editor, "pattern_slots");
    EXPECT_NE (buttons, nullptr);
    return *buttons;
}

// A processor whose editor each test opens on the desktop, once it has set up what it needs.
class SlotButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
    }

    TrellixAudioProcessor processor;
};

TEST_F (SlotButtons, AClickQueuesTheSlotWhichBlinksUntilItPlays)
{
    ProcessorDriver driver (processor);
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    auto& buttons = slotButtons (editor);
    processor.undoManager->clearUndoHistory();

    double ppq = 0.0;
    driver.play (2048, 512, ppq);
    clickOn (peer, *editor, buttons.getButton (2));
    EXPECT_EQ (processor.parameters->getParameter (ids::pattern)->convertFrom0to1 (processor.parameters->getParameter (ids::pattern)->getValue()), 2.0f);

    // Waiting for the next bar: C blinks, A stays lit.
    driver.play (512, 512, ppq);
    ASSERT_EQ (processor.getEngine().getSlotSwitcher().queuedSlot(), 2);
    int litPhases = 0, darkPhases = 0;
    for (int i = 0; i < 6; ++i)
    {
        buttons.refresh();
        (buttons.getButton (2).getToggleState() ? litPhases : darkPhases)++;
        EXPECT_TRUE (buttons.getButton (0).getToggleState());
    }
    EXPECT_EQ (litPhases, 3);
    EXPECT_EQ (darkPhases, 3);

    // Past the bar line C plays: lit steadily, A dark; the switch left nothing to undo.
    driver.play ((juce::int64)(44100 * 2.2), 512, ppq);
    ASSERT_EQ (processor.getEngine().getSlotSwitcher().playingSlot(), 2);
    for (int i = 0; i < 3; ++i)
    {
        buttons.refresh();
        EXPECT_TRUE (buttons.getButton (2).getToggleState());
        EXPECT_FALSE (buttons.getButton (0).getToggleState());
    }
    pumpMessages (100);
    EXPECT_FALSE (processor.undoManager->canUndo());
}

// The request a click makes outlives a loop's jump; a second click on the slot asked for
// keeps it asked for, and a click on the playing slot cancels it, also when a Pattern Key
// asked for the slot (the "Pattern" parameter then still holds the playing one).
TEST_F (SlotButtons, ASecondClickKeepsTheRequestAClickOnThePlayingSlotCancelsIt)
{
    ProcessorDriver driver (processor);
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    auto& buttons = slotButtons (editor);
    const auto& switcher = processor.getEngine().getSlotSwitcher();
    auto blinks = [&] (int slot)
    {
        int lit = 0;
        for (int i = 0; i < 4; ++i)
        {
            buttons.refresh();
            lit += buttons.getButton (slot).getToggleState() ? 1 : 0;
        }
        return lit == 2;
    };

    // All in bar 2 of a loop over bars 1-2 ("Next Bar": the switch waits for bar 3).
    double ppq = 0.0;
    while (ppq < 4.2)
        driver.play (512, 512, ppq);
    clickOn (peer, *editor, buttons.getButton (2));
    driver.play (512, 512, ppq);
    clickOn (peer, *editor, buttons.getButton (2));
    driver.play (512, 512, ppq);
    EXPECT_EQ (switcher.queuedSlot(), 2) << "a second click let go of the slot";
    EXPECT_TRUE (blinks (2));

    clickOn (peer, *editor, buttons.getButton (0));
    driver.play (512, 512, ppq);
    EXPECT_EQ (switcher.queuedSlot(), -1) << "a click on the playing slot left the switch waiting";
    EXPECT_FALSE (blinks (2));

    // A Pattern Key asks for D, which the click on A cancels; asked for by a key again and
    // replaced by E from another key, a click on D asks for D again.
    processor.getEngine().getSlotSwitcher().request (3);
    driver.play (512, 512, ppq);
    ASSERT_EQ (switcher.queuedSlot(), 3);
    clickOn (peer, *editor, buttons.getButton (0));
    driver.play (512, 512, ppq);
    EXPECT_EQ (switcher.queuedSlot(), -1);
    EXPECT_FALSE (blinks (3));

    clickOn (peer, *editor, buttons.getButton (3));
    processor.getEngine().getSlotSwitcher().request (4);
    driver.play (512, 512, ppq);
    clickOn (peer, *editor, buttons.getButton (3));
    driver.play (512, 512, ppq);
    EXPECT_EQ (switcher.queuedSlot(), 3);

    // D, asked for in the loop's last bar, plays from its jump back: from the first step
    // after it (the test's jump, between two blocks, comes a little before the bar line, and
    // the step clock keeps its timeline across it).
    while (ppq < 7.9)
        driver.play (512, 512, ppq);
    ASSERT_EQ (switcher.playingSlot(), 0);
    ppq = 0.0;
    while (ppq < 0.3)
        driver.play (512, 512, ppq);
    EXPECT_EQ (switcher.playingSlot(), 3);
    EXPECT_EQ (switcher.queuedSlot(), -1);
    pumpMessages (100);
    buttons.refresh();
    EXPECT_TRUE (buttons.getButton (3).getToggleState());
    EXPECT_FALSE (blinks (3) || blinks (4));
}

TEST_F (SlotButtons, TheRightButtonsMenuCopiesPastesAndClearsUndoably)
{
    auto& slots = processor.getEngine().getPatternSlots();
    const int velo1 = ids::stepParameterIndex (1, ids::kindVelo);
    processor.setParameterByIndex (velo1, 0.2f); // slot A, which the parameters show
    const auto a = slots.pattern (0);
    processor.undoManager->clearUndoHistory();

    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    auto& buttons = slotButtons (editor);
    auto& menus = editor.launcher->menus;

    auto choose = [&] (int slot, int item)
    {
        clickOn (peer, *editor, buttons.getButton (slot), true);
        ASSERT_FALSE (menus.empty());
        EXPECT_EQ (menus.back().target, &buttons.getButton (slot));
        menus.back().answer (item);
    };

    // Before anything is copied, Paste is there but disabled.
    clickOn (peer, *editor, buttons.getButton (3), true);
    ASSERT_EQ (menus.size(), 1u);
    juce::PopupMenu::MenuItemIterator items (menus[0].menu);
    juce::StringArray texts;
    bool pasteEnabled = true;
    while (items.next())
    {
        texts.add (items.getItem().text);
        if (items.getItem().text == "Paste")
            pasteEnabled = items.getItem().isEnabled;
    }
    EXPECT_EQ (texts.joinIntoString (","), "Copy,Paste,Clear");
    EXPECT_FALSE (pasteEnabled);
    EXPECT_EQ (processor.getEngine().getSlotSwitcher().playingSlot(), 0) << "a right click asked for a switch";

    choose (0, PatternSlotButtons::copyId);
    choose (3, PatternSlotButtons::pasteId);
    EXPECT_EQ (slots.pattern (3), a);
    processor.undoManager->undo();
    EXPECT_EQ (slots.pattern (3), SlotContents::defaults());
    processor.undoManager->redo();
    EXPECT_EQ (slots.pattern (3), a);

    // Clearing the slot the parameters show clears them too; Undo brings both back.
    choose (0, PatternSlotButtons::clearId);
    EXPECT_EQ (slots.pattern (0), SlotContents::defaults());
    EXPECT_FLOAT_EQ (processor.getValueByIndex (velo1), processor.getDefaultByIndex (velo1));
    processor.undoManager->undo();
    EXPECT_EQ (slots.pattern (0), a);
    EXPECT_NEAR (processor.getValueByIndex (velo1), 0.2f, 1.0e-6f);
}
} // namespace
