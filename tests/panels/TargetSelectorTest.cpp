/*
 * Tests the four-button set-all target selector through its listener and lit buttons. A selector
 * with no listener ends up with button 0 alone lit. A click on a button's centre reports that
 * index under the ID "setalltarget" and lights that button alone. A drag across buttons reports
 * each one it passes. A value set on the slider from outside lights the matching button.
 */
#include "PanelTestSupport.h"

#include "panels/Trellix_SetAllVeloGateProb_TargetParamSelectButton.h"

#include <set>

using namespace trellix::test;

namespace
{
using Selector = Trellix_SetAllVeloGateProb_TargetParamSelectButton;

// The index of the one lit button, or -1 when none or several are lit.
int litButton (Selector& s)
{
    // Stays -1 when nothing is lit; a second lit button returns -1 at once, so only exactly one
    // lit button yields an index.
    int lit = -1;
    for (int i = 0; i < Selector::numTargets; ++i)
        if (s.getButton (i).getToggleState())
        {
            if (lit >= 0)
                return -1;
            lit = i;
        }
    return lit;
}

// What the editor takes as the target.
int targetOf (double value)
{
    // Narrowed to float, then truncated toward zero: (double)2.01f gives 2.
    return (int)(float)value;
}

juce::Point<float> centreOfButton (Selector& s, int index)
{
    return s.getButton (index).getBounds().getCentre().toFloat();
}
} // namespace

using TargetSelectorTest = PanelTest;

TEST_F (TargetSelectorTest, StartsWithNoTargetLit)
{
    Selector selector (nullptr);
    selector.setSize (160, 24);
    // The check is that button 0 alone ends up lit.
    EXPECT_TRUE (pumpUntil ([&] { return litButton (selector) == 0; }, 1000));
}

TEST_F (TargetSelectorTest, ClickingAButtonsAreaChoosesItsTargetAndLightsItAlone)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    RecordingListener editor;
    Selector selector (&editor);
    TestWindow window (selector, 160, 24);
    // A screen reader names it by its title.
    EXPECT_EQ (accessibleTitle (selector.getSlider()), "Set-all target");

    // Out of order, so each click moves the light away from some other button.
    for (int index : {2, 1, 3, 0})
    {
        window.click (centreOfButton (selector, index), &selector);
        ASSERT_FALSE (editor.sliderChanges.empty());
        EXPECT_EQ (editor.sliderChanges.back().componentID, "setalltarget");
        EXPECT_EQ (targetOf (editor.sliderChanges.back().value), index);
        EXPECT_TRUE (pumpUntil ([&] { return litButton (selector) == index; }, 1000)) << index;
    }
}

TEST_F (TargetSelectorTest, DraggingFromVToPPassesGAndEndsOnP)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    RecordingListener editor;
    Selector selector (&editor);
    TestWindow window (selector, 160, 24);

    window.drag (centreOfButton (selector, 1), centreOfButton (selector, 3), &selector, 20);

    std::set<int> seen;
    for (const auto& change : editor.sliderChanges)
    {
        seen.insert (targetOf (change.value));
        // A value below 1 must be exactly 0; any other is its target plus 0.01, as 3.01 for target
        // 3.
        EXPECT_NEAR (change.value - targetOf (change.value), change.value < 1.0 ? 0.0 : 0.01, 1e-6) << change.value;
    }
    // Dragging from button 1 to button 3 must also report 2 on the way; the set ignores repeats
    // and order.
    EXPECT_EQ (seen, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE (pumpUntil ([&] { return litButton (selector) == 3; }, 1000));
}

TEST_F (TargetSelectorTest, AValueSetFromOutsideIsShown)
{
    Selector selector (nullptr);
    selector.setSize (160, 24);
    pumpMessages (150);
    selector.getSlider().setValue ((double)2.01f);
    EXPECT_TRUE (pumpUntil ([&] { return litButton (selector) == 2; }, 1000));
}
