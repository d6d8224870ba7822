/*
 * Tests the sequencer row's controls: the direction button strip, the speed, step size and start
 * step menus, the set-all buttons and the randomise/reset button pairs. Clicks and drags go
 * through a test window and host changes through setFromHost. Each display is checked either after
 * one explicit timer tick or by pumping messages until it matches. The direction strip must light
 * exactly one button, which litDirection checks, and GestureCounter listens on the parameter
 * itself to count begin and end gestures. The button panels only report their IDs to a
 * RecordingListener and must leave every parameter value as it was.
 */
#include "PanelTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_PanelMenu.h"
#include "panels/Trellix_Row1_RndRstPanel.h"
#include "panels/Trellix_SeqDirPanel.h"
#include "panels/Trellix_SetAllKnobsButtons.h"

#include <vector>

using namespace trellix::test;
namespace ids = trellix::ids;

namespace
{
// The index of the one lit direction button, or -1 when none or several are lit.
int litDirection (Trellix_SeqDirPanel& panel)
{
    // A second lit button returns -1 straight away, so -1 covers both no button and several
    // buttons.
    int lit = -1;
    for (int i = 0; i < Trellix_SeqDirPanel::numDirections; ++i)
        if (panel.getButton (i).getToggleState())
        {
            if (lit >= 0)
                return -1;
            lit = i;
        }
    return lit;
}

// Counts the change gestures the host is told about.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // Only gestures are counted, so value changes are ignored.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    int begins = 0;
    int ends = 0;
};

// One tick of the 100 ms display timer and the update it asks for: whatever the machine's
// load, this is all that lies between a change and the lit button.
bool litAfterOneTick (Trellix_SeqDirPanel& panel, int direction)
{
    // The tick comes first so that the update it asks for is pending when handleUpdateNowIfNeeded
    // runs it.
    panel.timerCallback();
    panel.handleUpdateNowIfNeeded();
    return litDirection (panel) == direction;
}
} // namespace

using RowPanelTest = PanelTest;

TEST_F (RowPanelTest, ClickingADirectionsAreaWritesItAndLightsThatButtonAlone)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    Trellix_SeqDirPanel panel (tree(), 1);
    TestWindow window (panel, 200, 30);
    // Before any click, direction 0 must be the only lit button.
    ASSERT_TRUE (litAfterOneTick (panel, 0));

    GestureCounter gestures;
    // The listener is removed before the end of the test because it is a local that the parameter
    // would otherwise keep pointing to.
    parameter (ids::seqDirection).addListener (&gestures);
    // The order mixes far jumps with returns to 0, so each click must move the light and not just
    // add one.
    for (int direction : {3, 5, 0, 1, 4, 2})
    {
        window.click (panel.getButton (direction).getBounds().getCentre().toFloat(), &panel);
        // The value written is the clicked button's index.
        EXPECT_EQ (valueOf (ids::seqDirection), (float)direction);
        EXPECT_TRUE (litAfterOneTick (panel, direction)) << direction;
    }

    // A drag over the buttons moves the direction along and is one gesture.
    window.drag (panel.getButton (0).getBounds().getCentre().toFloat(), panel.getButton (5).getBounds().getCentre().toFloat(), &panel, 12);
    EXPECT_EQ (valueOf (ids::seqDirection), 5.0f);
    EXPECT_TRUE (litAfterOneTick (panel, 5));

    parameter (ids::seqDirection).removeListener (&gestures);
    // Six clicks and one drag make seven gestures, each begun and ended once.
    EXPECT_EQ (gestures.begins, 7);
    EXPECT_EQ (gestures.ends, 7);
}

TEST_F (RowPanelTest, AHostChangeOfTheDirectionLightsItsButtonAlone)
{
    // Host changes need no window, so this test runs without a display.
    Trellix_SeqDirPanel panel (tree(), 1);
    panel.setSize (200, 30);
    for (int direction : {3, 0, 5})
    {
        setFromHost (ids::seqDirection, (float)direction);
        EXPECT_TRUE (litAfterOneTick (panel, direction)) << direction;
    }

    // And the timer does it on its own.
    setFromHost (ids::seqDirection, 4.0f);
    // Without an explicit tick, the panel's own timer must light button 4 within a second.
    EXPECT_TRUE (pumpUntil ([&] { return litDirection (panel) == 4; }, 1000));
}

TEST_F (RowPanelTest, MenusListTheirItemsAndWriteTheChosenItemIdLessOne)
{
    struct Case
    {
        int kind;
        const char* parameterID;
        int numItems;
        const char* first;
        const char* last;
    };
    // Each menu's items run from index 0 to numItems - 1; for example, step size has 15 items,
    // from "2 Step" at index 0 to "16 Step" at index 14.
    const Case cases[] = {
        {Trellix_PanelMenu::speed, ids::seqSpeed, 4, "1/32", "1/4"},
        {Trellix_PanelMenu::stepSize, ids::seqStepSize, 15, "2 Step", "16 Step"},
        {Trellix_PanelMenu::startStep, ids::seqStartStep, 16, "1", "16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterID);
        Trellix_PanelMenu panelMenu ("Menu", c.kind, tree());
        auto& menu = panelMenu.getMenu();
        ASSERT_EQ (menu.getNumItems(), c.numItems);
        EXPECT_EQ (menu.getItemText (0), c.first);
        // IDs start at 1, so index i has ID i + 1 and writes the value i.
        EXPECT_EQ (menu.getItemId (0), 1);
        EXPECT_EQ (menu.getItemText (c.numItems - 1), c.last);

        // A synchronous notification makes the write land before the next line reads the value.
        menu.setSelectedItemIndex (0, juce::sendNotificationSync);
        EXPECT_EQ (valueOf (c.parameterID), 0.0f);
        menu.setSelectedItemIndex (c.numItems - 1, juce::sendNotificationSync);
        EXPECT_EQ (valueOf (c.parameterID), (float)(c.numItems - 1));

        // The host's value k shows as the item with ID k + 1.
        setFromHost (c.parameterID, 2.0f);
        EXPECT_TRUE (pumpUntil ([&] { return menu.getSelectedId() == 3; }, 1000));
    }
}

TEST_F (RowPanelTest, ASpeedMatchingNoItemShowsTheNothingSelectedTextAndIsKept)
{
    Trellix_PanelMenu panelMenu ("Speed", Trellix_PanelMenu::speed, tree());
    auto& menu = panelMenu.getMenu();
    // The default value 1 is the second item, ID 2.
    EXPECT_EQ (menu.getText(), "1/16"); // the default, 1

    // Value 5 lies past the last speed value, 3, so no item matches.
    setFromHost (ids::seqSpeed, 5.0f);
    ASSERT_TRUE (pumpUntil ([&] { return menu.getSelectedId() == 0; }, 1000));
    EXPECT_EQ (menu.getText(), "");
    EXPECT_EQ (menu.getTextWhenNothingSelected(), "(Seq Speed)");
    // Showing no selection must not clamp or rewrite the host's value.
    EXPECT_EQ (valueOf (ids::seqSpeed), 5.0f); // showing it wrote nothing back

    setFromHost (ids::seqSpeed, 3.0f);
    // A matching value afterwards selects its item again.
    EXPECT_TRUE (pumpUntil ([&] { return menu.getText() == "1/4"; }, 1000));
}

TEST_F (RowPanelTest, SetAllButtonsCarryTheirNamesTooltipsAndIDs)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    struct Case
    {
        const char* name;
        const char* tooltip;
    };
    const Case cases[Trellix_SetAllKnobsButtons::numButtons] = {
        {"min", "Set All Knob Values Min"},  {"down", "Set All Knob Values -10%"},  {"left", "rotate step values left"},
        {"c", "Set All Knob Values Center"}, {"right", "rotate step values right"}, {"up", "Set All Knob Values +10%"},
        {"max", "Set All Knob Values Max"},
    };

    RecordingListener editor;
    Trellix_SetAllKnobsButtons buttons (&editor);
    TestWindow window (buttons, 280, 40);
    // A snapshot of all values, to prove that the clicks change none.
    const auto before = allParameterValues (processor);

    for (int k = 0; k < Trellix_SetAllKnobsButtons::numButtons; ++k)
    {
        auto& button = buttons.getButton (k);
        EXPECT_EQ (button.getName(), cases[k].name);
        EXPECT_EQ (button.getTooltip(), cases[k].tooltip);
        EXPECT_FALSE (button.getTitle().isEmpty());

        window.click (button.getBounds().getCentre().toFloat(), &buttons);
        // Each click adds exactly one ID, and the k-th ID is "setall_row1_button" followed by k.
        ASSERT_EQ (editor.clicks.size(), k + 1);
        EXPECT_EQ (editor.clicks[k], "setall_row1_button" + juce::String (k));
    }
    EXPECT_EQ (allParameterValues (processor), before);
}

TEST_F (RowPanelTest, RowRandomiseAndResetButtonsReportTheirIDsAndChangeNothing)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    const char* const kinds[Trellix_Row1_RndRstPanel::numPairs] = {"note", "oct", "velo", "gate", "prob", "tie", "mute"};
    const char* const valueNames[Trellix_Row1_RndRstPanel::numPairs] = {"note", "octave", "velocity", "gate", "probability", "tie", "mute"};

    RecordingListener editor;
    Trellix_Row1_RndRstPanel panel (&editor);
    TestWindow window (panel, 200, 80);
    const auto before = allParameterValues (processor);

    juce::StringArray expected, titles;
    for (int i = 0; i < Trellix_Row1_RndRstPanel::numPairs; ++i)
    {
        auto& pair = panel.getPair (i);
        // In each pair, randomise is clicked before reset, which matches the order of the expected
        // IDs.
        for (auto* button : {&pair.getRandomiseButton(), &pair.getResetButton()})
            window.click (button->getBounds().getCentre().toFloat(), &pair);
        // Titles that tell the fourteen buttons apart and name the value each one acts on.
        for (auto* button : {&pair.getRandomiseButton(), &pair.getResetButton()})
        {
            EXPECT_TRUE (button->getTitle().containsWholeWord (valueNames[i])) << button->getTitle();
            // Titles are collected across all pairs, so a duplicate anywhere fails.
            EXPECT_FALSE (titles.contains (button->getTitle())) << button->getTitle();
            titles.add (button->getTitle());
        }
        expected.add ("seqmode2_rndrstrow_" + juce::String (kinds[i]) + "_rnd");
        expected.add ("seqmode2_rndrstrow_" + juce::String (kinds[i]) + "_rst");
    }
    // Fourteen IDs, in click order.
    EXPECT_EQ (editor.clicks, expected);
    EXPECT_EQ (allParameterValues (processor), before);
}
