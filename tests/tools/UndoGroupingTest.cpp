// Undo grouping against the real message loop. Changes are separated by real time with wide
// margins around the 50 ms pause (bursts 5 ms apart, pauses of a second, and waits that poll
// for the step to be recorded and closed), so a loaded machine does not make them flake.
// Where a test needs the grouping tick at a set moment, it calls the tick directly.
#include "ToolsTestSupport.h"

#include "editor/RandomizeHandler.h"
#include "editor/SetAllOperations.h"
#include "editor/TrellixAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// Knobs with ranges other than 0..1 as well, where the value goes through a conversion.
const int octKnob = ids::stepParameterIndex (3, ids::kindOct);
const int veloKnob = ids::stepParameterIndex (9, ids::kindVelo);
const int transposeKnob = 123; // "grid3_row1_tp", 0..24
const int stepSizeKnob = 117;  // "grid3_row1_seqstepsize", 0..14

struct UndoGroupingTest : ::testing::Test
{
    TrellixAudioProcessor processor;
    SetAllOperations tools{processor};
    RandomizeHandler randomizer{processor, 77};

    void SetUp() override
    {
        // A state away from the defaults, so every tool changes something; its own
        // changes are not part of the history the tests look at.
        fillAll (processor, 0.3f, 1.0f);
        startUndoHistoryHere (processor);
    }

    bool waitForSteps (int steps) { return waitForClosedUndoStep (processor, steps); }

    // The history holds exactly one step, which takes the state from `before` to `after`
    // and back.
    void expectSingleUndoStep (const ParameterValues& before, const ParameterValues& after)
    {
        ASSERT_TRUE (waitForSteps (1));
        EXPECT_EQ (undoStepCount (processor), 1);

        EXPECT_TRUE (tools.undo());
        EXPECT_EQ (snapshot (processor), before);
        EXPECT_FALSE (tools.canUndo());

        EXPECT_TRUE (tools.redo());
        EXPECT_EQ (snapshot (processor), after);
    }

    float value (int index) const { return processor.getValueByIndex (index); }
};

TEST_F (UndoGroupingTest, ABurstOfChangesIsOneUndoStep)
{
    const auto before = snapshot (processor);

    for (float v : {0.41f, 0.52f, 0.63f, 0.74f, 0.85f})
    {
        processor.setParameterByIndex (octKnob, v);
        processor.setParameterByIndex (transposeKnob, 1.0f - v);
        pumpMessages (5);
    }
    const auto after = snapshot (processor);

    expectSingleUndoStep (before, after);
}

// One knob, a second later another: two steps, undone last first. The undo's own value
// changes must not be recorded as a new step (which would end the redo history), also for
// knobs whose range is not 0..1.
TEST_F (UndoGroupingTest, ChangesAfterAPauseAreSeparateStepsUndoneLastFirst)
{
    const auto start = snapshot (processor);

    processor.setParameterByIndex (octKnob, 0.123457f);
    processor.setParameterByIndex (stepSizeKnob, 0.777777f);
    const auto afterFirst = snapshot (processor);

    pumpMessages (1000);
    processor.setParameterByIndex (transposeKnob, 0.910111f);
    processor.setParameterByIndex (octKnob, 0.654321f);
    ASSERT_TRUE (waitForSteps (2));
    const auto afterSecond = snapshot (processor);
    EXPECT_EQ (undoStepCount (processor), 2);

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), afterFirst);
    pumpMessages (250); // the undone values must not come back as a new step
    EXPECT_TRUE (tools.canRedo());

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), start);
    pumpMessages (250);
    EXPECT_FALSE (tools.canUndo());

    EXPECT_TRUE (tools.redo());
    EXPECT_EQ (snapshot (processor), afterFirst);
    pumpMessages (250);
    EXPECT_TRUE (tools.redo());
    EXPECT_EQ (snapshot (processor), afterSecond);
    EXPECT_FALSE (tools.canRedo());
}

// The grouping tick called directly after a pause spent without the message loop: the step
// it closes holds every change made before it, and the next change opens a new one.
TEST_F (UndoGroupingTest, TheStepAGroupingTickClosesHoldsEveryEarlierChange)
{
    const auto start = snapshot (processor);

    processor.setParameterByIndex (octKnob, 0.41f);
    juce::Thread::sleep (100);
    processor.timerCallback (TrellixAudioProcessor::undoGroupingTimerId);
    EXPECT_EQ (undoStepCount (processor), 1);
    EXPECT_EQ (processor.undoManager->getNumActionsInCurrentTransaction(), 0);
    const auto afterFirst = snapshot (processor);

    processor.setParameterByIndex (veloKnob, 0.52f);
    juce::Thread::sleep (100);
    processor.timerCallback (TrellixAudioProcessor::undoGroupingTimerId);
    EXPECT_EQ (undoStepCount (processor), 2);

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), afterFirst);
    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), start);
}

// A restarted juce::Timer can fire well before its period (or not restart at all when the
// period is unchanged), so a drag with changes 30 ms apart would be cut into pieces if the
// tick trusted the timer. A tick that comes before 50 ms of quiet closes nothing.
TEST_F (UndoGroupingTest, AnEarlyGroupingTickDoesNotSplitABurst)
{
    const auto start = snapshot (processor);

    processor.setParameterByIndex (octKnob, 0.41f);
    processor.timerCallback (TrellixAudioProcessor::undoGroupingTimerId);
    processor.setParameterByIndex (veloKnob, 0.52f);
    juce::Thread::sleep (100);
    processor.timerCallback (TrellixAudioProcessor::undoGroupingTimerId);

    EXPECT_EQ (undoStepCount (processor), 1);
    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), start);
}

TEST_F (UndoGroupingTest, AChangeAfterUndoRedoIsUndoneAlone)
{
    processor.setParameterByIndex (veloKnob, 0.11f);
    ASSERT_TRUE (waitForSteps (1));
    processor.setParameterByIndex (octKnob, 0.22f);
    ASSERT_TRUE (waitForSteps (2));

    EXPECT_TRUE (tools.undo());
    EXPECT_TRUE (tools.redo());
    const auto afterRedo = snapshot (processor);
    pumpMessages (250);

    processor.setParameterByIndex (transposeKnob, 0.33f);
    ASSERT_TRUE (waitForSteps (3));

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), afterRedo);
}

TEST_F (UndoGroupingTest, ANewChangeAfterUndoEndsTheRedoHistory)
{
    processor.setParameterByIndex (veloKnob, 0.11f);
    ASSERT_TRUE (waitForSteps (1));
    processor.setParameterByIndex (octKnob, 0.22f);
    ASSERT_TRUE (waitForSteps (2));

    EXPECT_TRUE (tools.undo());
    pumpMessages (250);
    EXPECT_TRUE (tools.canRedo());

    processor.setParameterByIndex (transposeKnob, 0.33f);
    ASSERT_TRUE (waitForSteps (2));
    EXPECT_FALSE (tools.canRedo());

    const auto afterChange = snapshot (processor);
    EXPECT_FALSE (tools.redo());
    EXPECT_EQ (snapshot (processor), afterChange);
    EXPECT_FLOAT_EQ (value (octKnob), 0.3f);
}

// Undo pressed right after a change, before its step has closed: the change is what gets
// undone, not the step before it.
TEST_F (UndoGroupingTest, UndoRightAfterAChangeTakesThatChangeBack)
{
    processor.setParameterByIndex (veloKnob, 0.11f);
    ASSERT_TRUE (waitForSteps (1));
    const auto afterFirst = snapshot (processor);

    processor.setParameterByIndex (octKnob, 0.22f);
    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), afterFirst);

    pumpMessages (250);
    EXPECT_TRUE (tools.redo());
    EXPECT_FLOAT_EQ (value (octKnob), 0.22f);
}

TEST_F (UndoGroupingTest, UndoAndRedoWithNothingToTakeDoNothing)
{
    const auto before = snapshot (processor);

    EXPECT_FALSE (tools.undo());
    EXPECT_FALSE (tools.redo());
    pumpMessages (150);

    EXPECT_EQ (snapshot (processor), before);
    EXPECT_FALSE (tools.canUndo());
    EXPECT_FALSE (tools.canRedo());
}

TEST_F (UndoGroupingTest, OnePressOfAnyToolIsOneUndoStep)
{
    struct Case
    {
        std::string name;
        std::function<void()> press;
    };

    std::vector<Case> cases;
    for (int button = 0; button < SetAllOperations::numSetAllButtons; ++button)
        cases.push_back ({"set-all button " + std::to_string (button), [this, button] { tools.setAllKnobs (button); }});
    for (int target = 1; target <= 3; ++target)
        cases.push_back ({"number box, target " + std::to_string (target), [this, target]
                          {
                              processor.setAllTarget = target;
                              tools.setAllFromNumberBox (0.61f);
                          }});
    for (int kind = 0; kind < ids::numStepKinds; ++kind)
    {
        cases.push_back ({"randomise kind " + std::to_string (kind), [this, kind] { randomizer.randomizeRowParameter (kind); }});
        cases.push_back ({"reset kind " + std::to_string (kind), [this, kind] { randomizer.resetRowParameter (kind); }});
    }
    cases.push_back ({"randomise step 5", [this] { randomizer.randomizeStep (5); }});
    cases.push_back ({"reset step 16", [this] { randomizer.resetStep (16); }});
    cases.push_back ({"initialise all", [this] { processor.initializeAllParameters(); }});

    // No tool touches the random seed.
    processor.getRandomSeed().set (4242);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Distinct notes, so that rotating changes them.
        for (int step = 1; step <= ids::numSteps; ++step)
            processor.setParameterByIndex (ids::stepParameterIndex (step, ids::kindNote), 0.05f * (float)step);
        startUndoHistoryHere (processor);
        const auto before = snapshot (processor);

        c.press();
        const auto after = snapshot (processor);
        ASSERT_NE (after, before);

        EXPECT_EQ (processor.getRandomSeed().get(), 4242u);
        expectSingleUndoStep (before, after);
        EXPECT_EQ (processor.getRandomSeed().get(), 4242u);
    }
}

// A new random seed is an undo step of its own, even right after an edit still open.
TEST_F (UndoGroupingTest, ANewRandomSeedIsAnUndoStepOfItsOwn)
{
    auto& seed = processor.getRandomSeed();
    const auto firstSeed = seed.get();
    const auto before = snapshot (processor);

    processor.setParameterByIndex (veloKnob, 0.9f);
    const auto edited = snapshot (processor);
    juce::Random random (5);
    seed.pickNew (random);
    const auto newSeed = seed.get();
    ASSERT_NE (newSeed, firstSeed);
    EXPECT_GE (newSeed, 1u);
    EXPECT_LE (newSeed, RandomSeedStore::largestPicked);
    ASSERT_TRUE (waitForSteps (2));

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (seed.get(), firstSeed);
    EXPECT_EQ (snapshot (processor), edited);
    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (snapshot (processor), before);

    EXPECT_TRUE (tools.redo());
    EXPECT_EQ (seed.get(), firstSeed);
    EXPECT_TRUE (tools.redo());
    EXPECT_EQ (seed.get(), newSeed);
    EXPECT_EQ (processor.getEngine().getRandomSeed(), newSeed);
}

// Changes outside any gesture that never pause for the grouping interval still end a step
// after about a second.
TEST_F (UndoGroupingTest, ChangesWithoutAPauseAreCutIntoStepsOfAboutASecond)
{
    for (int n = 0; n < 250; ++n)
    {
        processor.setParameterByIndex (veloKnob, 0.01f + 0.02f * (float)(n % 40));
        pumpMessages (10);
    }
    ASSERT_TRUE (waitForSteps (2));
    EXPECT_GE (undoStepCount (processor), 2);
}

// A host automates one knob without pause on its own thread while the user makes two edits
// a second apart: two Undos take back exactly those edits, and the automated knob keeps
// what the host sent last.
TEST (UndoUnderHostAutomation, TwoUndosTakeBackTheUsersTwoEditsOnly)
{
    TrellixAudioProcessor processor;
    SetAllOperations tools{processor};
    auto* automated = processor.getParameterByIndex (transposeKnob);

    std::atomic<bool> automating{true};
    std::thread host (
        [&]
        {
            for (int n = 0; automating; ++n)
            {
                automated->setValueNotifyingHost ((float)(n % 97) / 96.0f);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    // Everything but the automated knob.
    auto userValues = [&]
    {
        auto values = snapshot (processor);
        values[(size_t)transposeKnob] = 0.0f;
        return values;
    };

    pumpMessages (200);
    const auto start = userValues();
    processor.setParameterByIndex (octKnob, 0.7f);
    pumpMessages (1000);
    const auto afterFirst = userValues();
    processor.setParameterByIndex (veloKnob, 0.2f);
    pumpMessages (300);

    automating = false;
    host.join();
    const float lastAutomated = automated->getValue();

    ASSERT_TRUE (waitForClosedUndoStep (processor, 2));
    EXPECT_EQ (undoStepCount (processor), 2);

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (userValues(), afterFirst);
    EXPECT_EQ (automated->getValue(), lastAutomated);

    EXPECT_TRUE (tools.undo());
    EXPECT_EQ (userValues(), start);
    EXPECT_EQ (automated->getValue(), lastAutomated);
    EXPECT_FALSE (tools.canUndo());
}

// The history and the set-all target live in the processor, not in the window.
TEST (UndoAcrossEditors, HistoryAndSetAllTargetOutliveTheEditor)
{
    TrellixAudioProcessor processor;
    fillAll (processor, 0.3f, 1.0f);
    startUndoHistoryHere (processor);
    const auto before = snapshot (processor);

    auto openEditor = [&] {
        return std::unique_ptr<TrellixAudioProcessorEditor> (dynamic_cast<TrellixAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    };
    auto closeEditor = [&] (std::unique_ptr<TrellixAudioProcessorEditor>& editor)
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    };

    auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    editor->setSetAllTargetFromSelector (2.01);
    editor->setAllKnobs (SetAllOperations::setAllMax);
    ASSERT_TRUE (waitForClosedUndoStep (processor, 1));
    const auto afterPress = snapshot (processor);
    closeEditor (editor);

    editor = openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (processor.setAllTarget.load(), 2);
    EXPECT_TRUE (editor->canUndo());

    editor->setAllFromNumberBox (0.42f);
    for (int step = 1; step <= ids::numSteps; ++step)
        EXPECT_FLOAT_EQ (processor.getValueByIndex (ids::stepParameterIndex (step, ids::kindGate)), 0.42f);
    ASSERT_TRUE (waitForClosedUndoStep (processor, 2));

    EXPECT_TRUE (editor->undo());
    EXPECT_EQ (snapshot (processor), afterPress);
    EXPECT_TRUE (editor->undo());
    EXPECT_EQ (snapshot (processor), before);
    closeEditor (editor);
}
} // namespace
