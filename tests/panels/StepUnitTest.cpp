/*
 * Exercises one row of sixteen step columns against the processor's parameter tree. Step
 * parameters are named grid3_row1_step<n><kind> and are set as if by the host; the test then polls
 * until the row's displays follow. Clicks and drags go through a TestWindow and are checked
 * against parameter values, host gestures and the RecordingListener handed to the row. Tests that
 * need a real display skip without one. IDs and titles count steps from 1, while getColumn and
 * setStepLed take indices from 0.
 */
#include "PanelTestSupport.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"

#include <atomic>
#include <set>
#include <thread>

using namespace trellix::test;

namespace
{
constexpr int rowWidth = 960;
constexpr int rowHeight = 330;

// For example, stepID (4, "note") gives "grid3_row1_step4note"; step is 1-based.
juce::String stepID (int step, const char* kind)
{
    return "grid3_row1_step" + juce::String (step) + kind;
}

} // namespace

class StepUnitTest : public PanelTest
{
protected:
    // Replaces any earlier row, so references taken from a previous call dangle afterwards.
    Trellix_GuiElement_Row1Unit& makeRow()
    {
        row = std::make_unique<Trellix_GuiElement_Row1Unit> (tree(), &editor, &processor.knobRangeSteps);
        row->setSize (rowWidth, rowHeight);
        return *row;
    }

    // Both map the 1-based step to getColumn's 0-based index, so step 1 is column 0.
    Trellix_GuiElement_KnobUnit& knobUnit (int step) { return row->getColumn (step - 1).getKnobUnit(); }
    Trellix_GuiElement_Row1_StepBehaveUnit& behaveUnit (int step) { return row->getColumn (step - 1).getBehaveUnit(); }

    // Collects the steps whose LED toggle is on; an empty set means no LED is lit.
    std::set<int> litSteps()
    {
        std::set<int> lit;
        for (int step = 1; step <= 16; ++step)
            if (knobUnit (step).getLed().getToggleState())
                lit.insert (step);
        return lit;
    }

    // editor is the listener handed to the row. It is declared before row, so it is built first
    // and destroyed after the row.
    RecordingListener editor;
    std::unique_ptr<Trellix_GuiElement_Row1Unit> row;
};

TEST_F (StepUnitTest, NoteDisplayShowsTheKnobsNoteNumberOverTheKnobRange)
{
    makeRow();
    // Knob range 1.0 spans 24 semitones from 36: a value of 0.5 gives 36 + 12 = 48, and 0.3 gives
    // 36 + 7.2, shown as 43.
    setFromHost ("grid3_row1_knobrange", 1.0f); // two octaves above note 36
    const std::pair<float, const char*> cases[] = {{0.5f, "48"}, {1.0f, "60"}, {0.0f, "36"}, {0.3f, "43"}};
    for (const auto& [value, text] : cases)
    {
        setFromHost (stepID (4, "note"), value);
        EXPECT_TRUE (pumpUntil ([&, t = text] { return knobUnit (4).getNoteDisplay().getText() == t; }, 1000))
            << value << " shown as " << knobUnit (4).getNoteDisplay().getText();
    }
}

TEST_F (StepUnitTest, ANewKnobRangeRewritesEveryNoteDisplay)
{
    makeRow();
    for (int step = 1; step <= 16; ++step)
        setFromHost (stepID (step, "note"), 0.5f);
    setFromHost ("grid3_row1_knobrange", 0.0f); // one octave
    // Range 0 is one octave, so 0.5 gives 36 + 6 = 42. Only step 16 is waited for before the range
    // changes.
    ASSERT_TRUE (pumpUntil ([&] { return knobUnit (16).getNoteDisplay().getText() == "42"; }, 1000));

    // Four octaves turn 0.5 into 36 + 24 = 60 on every step. Only the range moved, so each display
    // has to be rewritten from the range alone.
    setFromHost ("grid3_row1_knobrange", 3.0f); // four octaves, no knob touched
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            for (int step = 1; step <= 16; ++step)
                if (knobUnit (step).getNoteDisplay().getText() != "60")
                    return false;
            return true;
        },
        500));
}

TEST_F (StepUnitTest, StepLedLightsExactlyOneStepAndIgnoresIndicesOutsideTheRow)
{
    makeRow();
    // setStepLed takes a 0-based index, so 6 lights step 7.
    row->setStepLed (6, true);
    EXPECT_EQ (litSteps(), (std::set<int>{7}));

    // -1, 16 and 100 fall outside indices 0 to 15; switching them on and off has to leave step 7
    // as the only lit step.
    for (int outside : {-1, 16, 100})
    {
        row->setStepLed (outside, true);
        row->setStepLed (outside, false);
    }
    EXPECT_EQ (litSteps(), (std::set<int>{7}));

    row->setStepLed (6, false);
    // With step 7 switched off, index 0 is expected to light step 1 alone.
    row->setStepLed (0, true);
    EXPECT_EQ (litSteps(), (std::set<int>{1}));
}

TEST_F (StepUnitTest, RandomiseAndResetButtonsCarryTheirIDsAndOnlyReport)
{
    makeRow();
    for (int step = 1; step <= 16; ++step)
    {
        auto& pair = behaveUnit (step).getRndRstPair();
        EXPECT_EQ (pair.getRandomiseButton().getComponentID(), "seqmode2_rndrststep_step" + juce::String (step) + "_rnd");
        EXPECT_EQ (pair.getResetButton().getComponentID(), "seqmode2_rndrststep_step" + juce::String (step) + "_rst");
    }

    TRELLIX_SKIP_WITHOUT_DISPLAY();
    TestWindow window (*row, rowWidth, rowHeight);
    // A snapshot of every parameter value; after the clicks and some message pumping it has to be
    // unchanged, so the two buttons only report to the listener.
    const auto before = allParameterValues (processor);
    auto& pair = behaveUnit (5).getRndRstPair();
    window.click (pair.getRandomiseButton().getLocalBounds().getCentre().toFloat(), &pair.getRandomiseButton());
    window.click (pair.getResetButton().getLocalBounds().getCentre().toFloat(), &pair.getResetButton());

    // The listener records the button IDs in click order.
    EXPECT_EQ (editor.clicks, juce::StringArray ({"seqmode2_rndrststep_step5_rnd", "seqmode2_rndrststep_step5_rst"}));
    pumpMessages (50);
    EXPECT_EQ (allParameterValues (processor), before);
}

TEST_F (StepUnitTest, TieAndMuteFollowClicksAndTheHost)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    makeRow();
    TestWindow window (*row, rowWidth, rowHeight);

    // Both toggles of step 9 go through the same cycle: a click on, a click off, then a host write
    // of 1.0 that the button has to pick up.
    for (auto [kind, toggle] : {std::pair<const char*, juce::TextButton*>{"tie", &behaveUnit (9).getTieButton()},
                                std::pair<const char*, juce::TextButton*>{"mute", &behaveUnit (9).getMuteButton()}})
    {
        const auto centre = toggle->getLocalBounds().getCentre().toFloat();
        window.click (centre, toggle);
        EXPECT_EQ (valueOf (stepID (9, kind)), 1.0f) << kind;
        window.click (centre, toggle);
        EXPECT_EQ (valueOf (stepID (9, kind)), 0.0f) << kind;

        setFromHost (stepID (9, kind), 1.0f);
        EXPECT_TRUE (pumpUntil ([t = toggle] { return t->getToggleState(); }, 1000)) << kind;
    }
}

TEST_F (StepUnitTest, DraggingANoteKnobGivesTheHostOneGestureAndDoubleClickResetsIt)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    makeRow();
    TestWindow window (*row, rowWidth, rowHeight);
    auto& knob = knobUnit (11).getKnob();
    ParameterRecorder recorder (parameter (stepID (11, "note")));

    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // Dragging 60 pixels upward has to raise the note value above 0.1 within a single host
    // gesture; the double-click afterwards resets it to 0.0.
    window.drag (centre, centre.translated (0.0f, -60.0f), &knob);
    EXPECT_GT (valueOf (stepID (11, "note")), 0.1f);
    EXPECT_EQ (recorder.gestureStarts, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);

    window.doubleClick (centre, &knob);
    EXPECT_EQ (valueOf (stepID (11, "note")), 0.0f);
}

TEST_F (StepUnitTest, DraggingTheOctaveSelectorGivesOnlyWholePositionsUpToTwo)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    makeRow();
    TestWindow window (*row, rowWidth, rowHeight);
    auto& octave = behaveUnit (3).getOctaveSelector().getSlider();
    RecordingListener seen;
    octave.addListener (&seen);

    const auto middle = octave.getLocalBounds().getCentre().toFloat();
    // Drags 200 pixels right of the middle and then 200 pixels left, past both ends, so the value
    // ends at 2 and then at 0.
    window.drag (middle, middle.translated (200.0f, 0.0f), &octave, 30);
    EXPECT_EQ (valueOf (stepID (3, "oct")), 2.0f);
    window.drag (middle, middle.translated (-200.0f, 0.0f), &octave, 30);
    EXPECT_EQ (valueOf (stepID (3, "oct")), 0.0f);

    std::set<double> values;
    for (const auto& change : seen.sliderChanges)
        values.insert (change.value);
    // Every value the slider reported during both drags has to be whole: only 0, 1 and 2 appear,
    // with no fractional positions between them.
    EXPECT_EQ (values, (std::set<double>{0.0, 1.0, 2.0}));
    octave.removeListener (&seen);
}

TEST_F (StepUnitTest, HoveringOverANoteKnobLightensItsUnit)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    makeRow();
    TestWindow window (*row, rowWidth, rowHeight);
    auto& unit = knobUnit (2);
    // Pixel (1, 1) of the unit's rendering is taken as its background: 0xffd1d1d1 normally,
    // 0xffdfdfdf while highlighted.
    auto colourOfUnit = [&] { return renderOf (unit).getPixelAt (1, 1); };
    ASSERT_EQ (colourOfUnit(), juce::Colour (0xffd1d1d1));

    window.moveTo (unit.getKnob().getLocalBounds().getCentre().toFloat(), &unit.getKnob());
    EXPECT_TRUE (pumpUntil ([&] { return unit.isHighlighted(); }, 1000));
    pumpMessages (20);
    EXPECT_EQ (colourOfUnit(), juce::Colour (0xffdfdfdf));
    EXPECT_FALSE (knobUnit (3).isHighlighted());

    // The point (-20, -20) lies outside the row, so moving there has to clear the highlight.
    window.moveTo ({-20.0f, -20.0f});
    EXPECT_TRUE (pumpUntil ([&] { return !unit.isHighlighted(); }, 1000));
    pumpMessages (20);
    EXPECT_EQ (colourOfUnit(), juce::Colour (0xffd1d1d1));
}

TEST_F (StepUnitTest, EveryControlOfEveryStepHasATitleOfItsOwnNamingItsStep)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY(); // the accessibility layer only reports what is on screen
    makeRow();
    TestWindow window (*row, rowWidth, rowHeight);
    juce::StringArray titles;
    for (int step = 1; step <= 16; ++step)
    {
        auto& behave = behaveUnit (step);
        juce::Component* const controls[] = {&knobUnit (step).getKnob(),
                                             &behave.getOctaveSelector().getSlider(),
                                             &behave.getNumbBox (GuiElement_NumbBox::velocity).getSlider(),
                                             &behave.getNumbBox (GuiElement_NumbBox::gate).getSlider(),
                                             &behave.getNumbBox (GuiElement_NumbBox::probability).getSlider(),
                                             &behave.getTieButton(),
                                             &behave.getMuteButton(),
                                             &behave.getRndRstPair().getRandomiseButton(),
                                             &behave.getRndRstPair().getResetButton()};
        for (auto* control : controls)
        {
            // What a screen reader says: the control's own title, with its step's number in it.
            const auto title = accessibleTitle (*control);
            // Each title has to equal the control's own title and contain the step number as a
            // whole word, so step 1 does not match inside "11". It also has to be unique over all
            // 16 × 9 = 144 controls.
            EXPECT_EQ (title, control->getTitle());
            EXPECT_TRUE (title.containsWholeWord (juce::String (step))) << title << " in step " << step;
            EXPECT_FALSE (titles.contains (title)) << title << " twice";
            titles.add (title);
        }
    }
}

// A host automating from its own thread while the row is shown: once the host stops, the
// row shows the host's last values; and the row can go while the host is still writing.
TEST_F (StepUnitTest, ShowsTheHostsLastValuesAndGoesSafelyWhileTheHostAutomates)
{
    auto stepsAndOthers = [this] (juce::Random& random)
    {
        // Half the time this picks an index from 3 to 114 (16 × 7 = 112 values starting at 3);
        // otherwise it picks any index in the processor's list.
        return random.nextBool() ? 3 + random.nextInt (16 * 7) : random.nextInt (processor.parameterIndexList.size());
    };
    // The helper gets how to build the row, how to delete it, the row's size, the index picker,
    // and a check that reports which step controls still differ from their parameters.
    showThenDeleteWhileTheHostWrites (processor, {[this]() -> juce::Component& { return makeRow(); }, [this] { row.reset(); }, rowWidth,
                                                  rowHeight, 150, stepsAndOthers,
                                                  [this] { return stepControlsDifferingFromParameters (*row, processor); }});
}

// Draws the row with a few steps set apart and step 7 playing. Set TRELLIX_RENDER_DIR to
// keep the picture as row1-unit.png.
TEST_F (StepUnitTest, DrawsLitAndUnlitLeds)
{
    makeRow();
    setFromHost ("grid3_row1_knobrange", 1.0f);
    const float notes[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (int step = 1; step <= 16; ++step)
    {
        // From step 1, notes[step % 4] cycles 0.25, 0.5, 1.0, 0.0, the octave cycles 1, 2, 0, and
        // velocity rises in sixteenths up to 1.0 at step 16.
        setFromHost (stepID (step, "note"), notes[step % 4]);
        setFromHost (stepID (step, "oct"), (float)(step % 3));
        setFromHost (stepID (step, "velo"), step / 16.0f);
    }
    setFromHost (stepID (3, "tie"), 1.0f);
    setFromHost (stepID (5, "mute"), 1.0f);
    // Index 6 lights step 7, the only LED expected to be bright below.
    row->setStepLed (6, true);
    pumpMessages (250);

    const auto image = renderOf (*row);
    // An empty or unset TRELLIX_RENDER_DIR skips the file. Otherwise any old row1-unit.png is
    // deleted first, because FileOutputStream writes onto the end of an existing file.
    if (auto dir = juce::SystemStats::getEnvironmentVariable ("TRELLIX_RENDER_DIR", {}); dir.isNotEmpty())
    {
        juce::File file = juce::File (dir).getChildFile ("row1-unit.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    auto ledCentre = [&] (int step)
    {
        auto& led = knobUnit (step).getLed();
        // The LED's centre is mapped into row coordinates, because the image is rendered from the
        // whole row.
        return image.getPixelAt (row->getLocalPoint (&led, led.getLocalBounds().getCentre()).x,
                                 row->getLocalPoint (&led, led.getLocalBounds().getCentre()).y);
    };
    // Lit means a brightness above 0.7. Steps 1, 6, 8 and 16, both neighbours of step 7 among
    // them, have to stay below 0.5.
    EXPECT_GT (ledCentre (7).getBrightness(), 0.7f);
    for (int step : {1, 6, 8, 16})
        EXPECT_LT (ledCentre (step).getBrightness(), 0.5f) << step;
}

// Positions worked out by hand from the layout fractions for one column of 60 x 330
// (JUCE's roundToInt sends halves to the even neighbour).
TEST_F (StepUnitTest, ColumnLayoutFollowsItsFractions)
{
    makeRow();
    row->setSize (1000, 330);
    // 1000 / 16 = 62.5 per column: column 1 starts at 62.5, rounded to the even 62, and column 3
    // starts at 187.5, rounded to 188.
    EXPECT_EQ (row->getColumn (1).getBounds(), juce::Rectangle<int> (62, 0, 62, 330));
    EXPECT_EQ (row->getColumn (3).getBounds(), juce::Rectangle<int> (188, 0, 62, 330));

    auto& column = row->getColumn (6);
    // Column 6 is resized on its own to 60 by 330, the size the expected child bounds were worked
    // out for.
    column.setSize (60, 330);
    auto& knob = column.getKnobUnit();
    auto& behave = column.getBehaveUnit();
    auto& pair = behave.getRndRstPair();
    using R = juce::Rectangle<int>;
    const std::pair<juce::Component*, R> cases[] = {
        {&knob, R (0, 0, 60, 135)},
        {&behave, R (6, 146, 48, 178)},
        {&knob.getKnob(), R (0, 22, 60, 60)},
        {&knob.getNoteDisplay(), R (7, 87, 46, 24)},
        {&knob.getLed(), R (11, 4, 37, 9)},
        {&behave.getOctaveSelector(), R (0, 0, 48, 19)},
        {&behave.getNumbBox (0), R (0, 25, 48, 21)},
        {&behave.getNumbBox (1), R (0, 51, 48, 21)},
        {&behave.getNumbBox (2), R (0, 77, 48, 21)},
        {&behave.getTieButton(), R (0, 106, 48, 20)},
        {&behave.getMuteButton(), R (0, 131, 48, 20)},
        {&pair, R (0, 157, 48, 19)},
        {&pair.getRandomiseButton(), R (0, 0, 23, 19)},
        {&pair.getResetButton(), R (25, 0, 23, 19)},
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getTitle();
}
