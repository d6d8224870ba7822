// Which component ID starts which editor action, and that a click really starts it.
#include "EditorTestSupport.h"
#include "engine/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
using A = EditorButtonCommand::Action;

// Each row pairs a component ID with the command expected from it. A default-constructed command
// is the "no action" answer, so the rows after the marker check that unknown IDs, case changes,
// out-of-range step or button numbers, zero-padded numbers and unknown suffixes all yield nothing.
TEST (EditorButtonCommandTable, EveryComponentIdMapsToItsAction)
{
    const struct
    {
        // Kept as a raw C string so the empty ID row can be written as "" like the others.
        const char* id;
        EditorButtonCommand expected;
    } table[] = {
        {"undo", {A::undo, 0}},
        {"redo", {A::redo, 0}},
        {"midipanic", {A::panic, 0}},
        {"seqmode2_rndrstrow_note_rnd", {A::randomizeRow, 0}},
        {"seqmode2_rndrstrow_oct_rnd", {A::randomizeRow, 1}},
        {"seqmode2_rndrstrow_velo_rnd", {A::randomizeRow, 2}},
        {"seqmode2_rndrstrow_gate_rnd", {A::randomizeRow, 3}},
        {"seqmode2_rndrstrow_prob_rnd", {A::randomizeRow, 4}},
        {"seqmode2_rndrstrow_tie_rnd", {A::randomizeRow, 5}},
        {"seqmode2_rndrstrow_mute_rnd", {A::randomizeRow, 6}},
        {"seqmode2_rndrstrow_note_rst", {A::resetRow, 0}},
        {"seqmode2_rndrstrow_gate_rst", {A::resetRow, 3}},
        {"seqmode2_rndrstrow_mute_rst", {A::resetRow, 6}},
        {"seqmode2_rndrststep_step1_rnd", {A::randomizeStep, 1}},
        {"seqmode2_rndrststep_step10_rnd", {A::randomizeStep, 10}},
        {"seqmode2_rndrststep_step16_rst", {A::resetStep, 16}},
        {"seqmode2_rndrststep_step7_rst", {A::resetStep, 7}},
        {"setall_row1_button0", {A::setAllKnobs, 0}},
        {"setall_row1_button6", {A::setAllKnobs, 6}},
        {"plugin_menu", {A::pluginMenu, 0}},
        {"button_preset", {A::presetMenu, 0}},
        {"button_preset_left", {A::previousPreset, 0}},
        {"button_preset_right", {A::nextPreset, 0}},
        // Not in the table: nothing happens.
        {"", {}},
        {"Undo", {}},
        {"grid3_row1_step3tie", {}},
        {"grid3_row1_step3mute", {}},
        {"seqmode2_rndrstrow_swing_rnd", {}},
        {"seqmode2_rndrststep_step0_rnd", {}},
        {"seqmode2_rndrststep_step17_rst", {}},
        {"seqmode2_rndrststep_step05_rst", {}},
        {"seqmode2_rndrststep_step_rst", {}},
        {"seqmode2_rndrststep_step5_xyz", {}},
        {"setall_row1_button7", {}},
        {"setall_row1_button", {}},
        {"setall_row1_button-1", {}},
        {"setalltarget", {}},
    };

    for (const auto& row : table)
    {
        const auto got = EditorButtonCommand::forComponentId (row.id);
        // The message prints the action as an int along with the number, so a failing row names
        // its ID and the command it actually got.
        EXPECT_TRUE (got == row.expected) << "\"" << row.id << "\" gave action " << (int)got.action << " number " << got.number;
    }
}

// Each test gets a fresh processor and editor. The members are built in declaration order, so the
// processor exists before OpenEditor takes a reference to it, and it is destroyed after the editor
// closes.
class EditorDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts the test with an empty history, so a later canUndo() check reflects only what the
        // test's own clicks did.
        processor.undoManager->clearUndoHistory();
    }

    // Snapshots every parameter by index, so a whole-state comparison shows whether any click
    // changed any parameter.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < trellix::ids::numParameters; ++i)
            v.push_back (processor.getValueByIndex (i));
        return v;
    }

    TrellixAudioProcessor processor;
    OpenEditor editor{processor};
};

TEST_F (EditorDispatchTest, PanicClickRaisesTheEnginesFlag)
{
    // Searches the editor's real child tree, so this also checks that the panel created a button
    // with this ID.
    auto* panic = findById<juce::Button> (*editor, "midipanic");
    ASSERT_NE (panic, nullptr);
    ASSERT_FALSE (processor.getEngine().panicRequested.load());
    editor->buttonClicked (panic);
    EXPECT_TRUE (processor.getEngine().panicRequested.load());
}

TEST_F (EditorDispatchTest, ToggleBoundToAParameterAndUnknownIdsStartNothing)
{
    // The snapshot is taken before any click, so the later equality covers both clicks together.
    const auto before = values();
    // The step's Tie toggle, as the panel made it (it carries no action ID).
    std::function<juce::Button*(juce::Component&)> findTie = [&] (juce::Component& c) -> juce::Button*
    {
        // Matched by title rather than ID, because the toggle's own ID (such as
        // grid3_row1_step3tie) maps to no action in the table above.
        if (auto* b = dynamic_cast<juce::Button*> (&c); b != nullptr && b->getTitle() == "Step 3 tie")
            return b;
        for (auto* child : c.getChildren())
            if (auto* found = findTie (*child))
                return found;
        return nullptr;
    };
    auto* tie = findTie (*editor);
    ASSERT_NE (tie, nullptr);
    juce::TextButton stranger;
    // Step 17 lies outside 1..16, so this button must be ignored even though its prefix and suffix
    // match.
    stranger.setComponentID ("seqmode2_rndrststep_step17_rnd");

    for (auto* b : {tie, (juce::Button*)&stranger})
        editor->buttonClicked (b);
    // Gives any change posted to the message loop time to land before the state is compared.
    pumpMessages (100);

    EXPECT_EQ (values(), before);
    EXPECT_FALSE (processor.getEngine().panicRequested.load());
    EXPECT_FALSE (processor.undoManager->canUndo());
}

TEST_F (EditorDispatchTest, RowStepAndSetAllButtonsEditTheParameters)
{
    using namespace trellix::ids;
    // The value 0.25 only needs to differ from the default, so that the reset becomes visible.
    const int step3Velo = stepParameterIndex (3, kindVelo);
    processor.setParameterByIndex (step3Velo, 0.25f);

    juce::TextButton button;
    button.setComponentID ("seqmode2_rndrststep_step3_rst");
    editor->buttonClicked (&button);
    EXPECT_FLOAT_EQ (processor.getValueByIndex (step3Velo), processor.getDefaultByIndex (step3Velo));

    // The same button object is reused, and only its ID decides the command. The test expects
    // button 6 to drive every step's note parameter to 1.0 while the set-all target keeps its
    // starting value.
    button.setComponentID ("setall_row1_button6"); // maximum
    editor->buttonClicked (&button);
    for (int step = 1; step <= numSteps; ++step)
        EXPECT_FLOAT_EQ (processor.getValueByIndex (stepParameterIndex (step, kindNote)), 1.0f) << step;

    // Only step 9 is moved. A row reset must return that step to its default as well, not just the
    // step the earlier reset touched.
    processor.setParameterByIndex (stepParameterIndex (9, kindGate), 0.9f);
    button.setComponentID ("seqmode2_rndrstrow_gate_rst");
    editor->buttonClicked (&button);
    EXPECT_FLOAT_EQ (processor.getValueByIndex (stepParameterIndex (9, kindGate)),
                     processor.getDefaultByIndex (stepParameterIndex (9, kindGate)));
}

// The controls follow what the tools write: the step knobs stand at their maximum after the
// set-all maximum button, without any call into the panels.
TEST_F (EditorDispatchTest, ControlsFollowTheToolsChanges)
{
    juce::TextButton button;
    button.setComponentID ("setall_row1_button6");
    editor->buttonClicked (&button);
    // The knobs pick up the new values through the message loop, so the loop is pumped before the
    // knobs are read.
    pumpMessages (50);

    for (int step : {1, 9, 16})
    {
        auto* knob = findById<juce::Slider> (*editor, "step" + juce::String (step));
        ASSERT_NE (knob, nullptr) << step;
        EXPECT_DOUBLE_EQ (knob->getValue(), knob->getMaximum()) << step;
    }
}

TEST_F (EditorDispatchTest, UndoAndRedoButtonsWalkTheHistory)
{
    using namespace trellix::ids;
    const int index = stepParameterIndex (2, kindProb);
    const float original = processor.getValueByIndex (index);
    // This call is the only change in the history (SetUp cleared it), so one undo restores the
    // original value.
    processor.setParameterByIndex (index, 0.125f);

    auto* undoButton = findById<juce::Button> (*editor, "undo");
    auto* redoButton = findById<juce::Button> (*editor, "redo");
    editor->buttonClicked (undoButton);
    EXPECT_FLOAT_EQ (processor.getValueByIndex (index), original);
    editor->buttonClicked (undoButton); // nothing left: no change, no error
    EXPECT_FLOAT_EQ (processor.getValueByIndex (index), original);
    editor->buttonClicked (redoButton);
    EXPECT_FLOAT_EQ (processor.getValueByIndex (index), 0.125f);
}

TEST_F (EditorDispatchTest, SetAllSlidersReachTheTargetAndTheValues)
{
    using namespace trellix::ids;
    juce::Slider target, knob, other;
    target.setComponentID ("setalltarget");
    knob.setComponentID ("setallknob");
    other.setComponentID ("grid3_row1_step1velo");
    // The range and value copy what the selector uses. The test expects 2.01 to give target 2, and
    // the window test expects 3.01 to give 3.
    target.setRange (0.0, 3.01);
    knob.setRange (0.0, 1.0);

    target.setValue (2.01, juce::dontSendNotification);
    editor->sliderValueChanged (&target);
    EXPECT_EQ (processor.setAllTarget.load(), 2);

    // With the target at 2, the set-all knob writes its value into every step's gate parameter.
    // For example, 0.375 gives 0.375 in steps 1 through numSteps.
    knob.setValue (0.375, juce::dontSendNotification);
    editor->sliderValueChanged (&knob);
    for (int step = 1; step <= numSteps; ++step)
        EXPECT_FLOAT_EQ (processor.getValueByIndex (stepParameterIndex (step, kindGate)), 0.375f) << step;

    // A slider whose ID is not one of the set-all IDs must leave every parameter unchanged.
    const auto before = values();
    other.setValue (0.5, juce::dontSendNotification);
    editor->sliderValueChanged (&other);
    EXPECT_EQ (values(), before);
}
} // namespace
