// The direction selector, the set-all target selector and the octave selectors as a hand
// uses them, in the editor's window: every pixel of a button picks that button, and a
// reopened window shows the target the set-all box writes to.
#include "EditorTestSupport.h"

#include "engine/ParameterIds.h"
#include "panels/Trellix_RowControlPanel.h"
#include "panels/Trellix_Row1PanelMain.h"
#include "panels/Trellix_SeqDirPanel.h"
#include "panels/Trellix_SetAllVeloGateProbPanel.h"
#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_KnobUnitAndStepBehaveUnit.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

bool noDisplay()
{
    return juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

Trellix_Row1PanelMain& row1Panel (OpenEditor& editor)
{
    return editor->getMainPanel().getModePanel()->getRow1Panel();
}

// The one lit button of a strip, or -1 when none or several are lit.
template <typename ButtonOf> int litButton (int numButtons, ButtonOf button)
{
    int lit = -1;
    for (int i = 0; i < numButtons; ++i)
        if (button (i).getToggleState())
        {
            if (lit >= 0)
                return -1;
            lit = i;
        }
    return lit;
}

// A click at a point of `c`, sent through the window. Each click carries a time a second after the one before, so clicks close together never
// count as a double-click (which returns the direction to its default).
void clickAt (juce::ComponentPeer& peer, juce::Component& editorRoot, juce::Component& c, juce::Point<float> p)
{
    static juce::int64 clock = juce::Time::currentTimeMillis();
    clock += 1000;
    const auto at = editorRoot.getLocalPoint (&c, p);
    for (bool down : {false, true, false})
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                               down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clock);
}

// One pixel inside the left and the right edge of a button, half way down.
std::array<juce::Point<float>, 2> insideEdges (juce::Component& button)
{
    const auto b = button.getBounds();
    const float y = (float)b.getCentreY();
    return {juce::Point<float> ((float)b.getX() + 1.0f, y), juce::Point<float> ((float)b.getRight() - 2.0f, y)};
}

float parameterValue (TrellixAudioProcessor& processor, const juce::String& id)
{
    auto& p = *processor.parameters->getParameter (id);
    return p.convertFrom0to1 (p.getValue());
}

float directionValue (TrellixAudioProcessor& processor)
{
    return parameterValue (processor, ids::seqDirection);
}

// The x ranges of an octave selector's three cells as drawn: the runs of light pixels along
// its top row (the selected cell is filled, the others outlined, on a dark ground).
std::vector<juce::Range<int>> drawnCells (juce::Component& selector)
{
    const auto image = selector.createComponentSnapshot (selector.getLocalBounds(), true, 1.0f);
    std::vector<juce::Range<int>> cells;
    int start = -1;
    for (int x = 0; x <= image.getWidth(); ++x)
    {
        const bool light = x < image.getWidth() && image.getPixelAt (x, 0).getBrightness() > 0.45f;
        if (light && start < 0)
            start = x;
        else if (!light && start >= 0)
            cells.push_back ({std::exchange (start, -1), x});
    }
    return cells;
}
} // namespace

TEST (SelectorClicks, AClickAnywhereOnAButtonPicksThatButton)
{
    if (noDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();

    for (auto [w, h] : {std::pair{1126, 432}, {563, 216}})
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        editor->setSize (w, h);
        pumpMessages (50);

        // Left edges of buttons 1, 2, ..., 0, then the right edges in the same order: every
        // click picks another button than the one lit, so a click that does nothing shows.
        auto& directions = row1Panel (editor).getRowControlPanel().getDirectionSelector();
        for (int edge = 0; edge < 2; ++edge)
            for (int k = 1; k <= Trellix_SeqDirPanel::numDirections; ++k)
            {
                const int i = k % Trellix_SeqDirPanel::numDirections;
                const auto p = insideEdges (directions.getButton (i))[(size_t)edge];
                ASSERT_NE (directionValue (processor), (float)i);
                clickAt (peer, *editor, directions, p);
                EXPECT_EQ (directionValue (processor), (float)i) << "direction button " << i << " at x " << p.x;
                directions.timerCallback();
                directions.handleUpdateNowIfNeeded();
                EXPECT_EQ (litButton (Trellix_SeqDirPanel::numDirections, [&] (int b) -> juce::Button& { return directions.getButton (b); }), i);
            }

        auto& targets = row1Panel (editor).getSetAllPanel().getTargetSelector();
        for (int edge = 0; edge < 2; ++edge)
            for (int k = 1; k <= Trellix_SetAllVeloGateProb_TargetParamSelectButton::numTargets; ++k)
            {
                const int i = k % Trellix_SetAllVeloGateProb_TargetParamSelectButton::numTargets;
                const auto p = insideEdges (targets.getButton (i))[(size_t)edge];
                ASSERT_NE (processor.setAllTarget.load(), i);
                clickAt (peer, *editor, targets, p);
                EXPECT_EQ (processor.setAllTarget.load(), i) << "target button " << i << " at x " << p.x;
                targets.timerCallback();
                targets.handleUpdateNowIfNeeded();
                EXPECT_EQ (litButton (Trellix_SetAllVeloGateProb_TargetParamSelectButton::numTargets,
                                      [&] (int b) -> juce::Button& { return targets.getButton (b); }),
                           i);
            }
    }
}

// The target outlives the window; the selector of a new window lights it, so the box never
// rewrites a row while the screen says it writes nothing.
TEST (SelectorClicks, AReopenedWindowShowsTheSetAllTargetInEffect)
{
    if (noDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TrellixAudioProcessor processor;
    auto litTarget = [] (OpenEditor& e)
    {
        auto& targets = row1Panel (e).getSetAllPanel().getTargetSelector();
        return litButton (Trellix_SetAllVeloGateProb_TargetParamSelectButton::numTargets,
                          [&] (int b) -> juce::Button& { return targets.getButton (b); });
    };

    {
        OpenEditor first (processor);
        auto& peer = first.showOnDesktop();
        auto& targets = row1Panel (first).getSetAllPanel().getTargetSelector();
        clickAt (peer, *first, targets, targets.getButton (2).getBounds().getCentre().toFloat());
        ASSERT_EQ (processor.setAllTarget.load(), 2);
    }

    OpenEditor second (processor);
    second.showOnDesktop();
    pumpMessages (250);
    EXPECT_EQ (litTarget (second), 2);
    EXPECT_EQ (processor.setAllTarget.load(), 2);
    EXPECT_EQ ((int)(float)row1Panel (second).getSetAllPanel().getTargetSelector().getSlider().getValue(), 2);
}

// The octave selector's cells: a click one pixel inside either edge of a cell picks it.
TEST (SelectorClicks, AClickAnywhereOnAnOctaveCellPicksThatCell)
{
    if (noDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TrellixAudioProcessor processor;
    OpenEditor editor (processor);
    auto& peer = editor.showOnDesktop();
    const juce::String octaveOfStep3 = "grid3_row1_step3oct";

    for (auto [w, h] : {std::pair{1126, 432}, {563, 216}})
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        editor->setSize (w, h);
        pumpMessages (50);

        auto& selector = row1Panel (editor).getRowUnit().getColumn (2).getBehaveUnit().getOctaveSelector();
        const auto cells = drawnCells (selector);
        ASSERT_EQ (cells.size(), 3u);
        const float y = (float)selector.getHeight() / 2.0f;
        // Each click goes to the cell after the one picked, first one pixel inside the left
        // edges, then inside the right ones: every click changes the octave.
        for (int edge = 0; edge < 2; ++edge)
            for (int k = 0; k < 3; ++k)
            {
                const int i = ((int)parameterValue (processor, octaveOfStep3) + 1) % 3;
                const auto& cell = cells[(size_t)i];
                const int x = edge == 0 ? cell.getStart() + 1 : cell.getEnd() - 2;
                clickAt (peer, *editor, selector, {(float)x, y});
                EXPECT_EQ (parameterValue (processor, octaveOfStep3), (float)i) << "cell " << i << " at x " << x;
            }
    }
}
