// One Undo per gesture: drags made the way a hand makes them (small moves with pauses far
// longer than the 50 ms that close a step of changes made without a gesture) through the
// editor's window, then the real Undo button.
#include "EditorTestSupport.h"

#include "engine/ParameterIds.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

using Values = std::array<float, ids::numParameters>;

bool noDisplay()
{
    return juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

juce::Slider* findSliderTitled (juce::Component& root, const juce::String& title)
{
    if (auto* s = dynamic_cast<juce::Slider*> (&root); s != nullptr && s->getTitle() == title)
        return s;
    for (auto* child : root.getChildren())
        if (auto* found = findSliderTitled (*child, title))
            return found;
    return nullptr;
}

class UndoByGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (noDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        processor.setAllTarget = 1; // the set-all box writes velocities
        editor = std::make_unique<OpenEditor> (processor);
        peer = &(*editor).showOnDesktop();
        processor.undoManager->beginNewTransaction();
        processor.undoManager->clearUndoHistory();
    }

    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    Values values() const
    {
        Values v{};
        for (int i = 0; i < ids::numParameters; ++i)
            v[(size_t)i] = processor.getValueByIndex (i);
        return v;
    }

    // The centre of a control, in the window's coordinates.
    juce::Point<float> centreOf (const juce::String& title)
    {
        auto* slider = findSliderTitled (**editor, title);
        EXPECT_NE (slider, nullptr) << title;
        if (slider == nullptr)
            return {};
        // A number box's slider is twice the box and clipped to it: its centre is the box's.
        return (*editor)->getLocalArea (slider, slider->getLocalBounds()).getCentre().toFloat();
    }

    // A mouse event through the window's peer. The button state is also recorded where the
    // window system's own events record it, so the framework takes its reports of the real
    // pointer (a tooltip window appearing under it, say) for what they are while the
    // button is down, and does not let go of the drag.
    void mouse (juce::Point<float> p, bool buttonDown)
    {
        juce::ModifierKeys::currentModifiers =
            buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        sendMouse (*peer, p, buttonDown);
    }

    // Moves to `p` and presses there. The screen's real pointer is kept off the window: the
    // framework puts it back into a control after some drags (the number boxes' velocity
    // mode), and any report of the real pointer over the window, arriving in the middle of
    // the next drag, would let go of the mouse there.
    void pressAt (juce::Point<float> p)
    {
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (2, 2));
        pumpMessages (60);
        mouse (p, false);
        mouse (p, true);
    }

    void releaseAt (juce::Point<float> p)
    {
        mouse (p, false);
        pumpMessages (60);
    }

    // Presses on the control, makes `moves` small moves of `step` pixels with `pauseMs` of
    // stillness after each (the message loop runs meanwhile), and lets go.
    void drag (const juce::String& title, juce::Point<float> step, int moves, int pauseMs)
    {
        auto at = centreOf (title);
        pressAt (at);
        pumpMessages (pauseMs);
        for (int i = 0; i < moves; ++i)
        {
            at += step;
            mouse (at, true);
            pumpMessages (pauseMs);
        }
        releaseAt (at);
    }

    // A click on the window's Undo button, once the window shows it enabled.
    void pressUndo()
    {
        (*editor)->timerCallback (TrellixAudioProcessorEditor::undoRedoTimerId);
        auto* undo = findById<juce::Button> (**editor, "undo");
        ASSERT_NE (undo, nullptr);
        ASSERT_TRUE (undo->isEnabled()) << "nothing to undo";
        click (*peer, (*editor)->getLocalArea (undo, undo->getLocalBounds()).getCentre().toFloat());
    }

    bool canUndo() const { return processor.undoManager->canUndo(); }

    TrellixAudioProcessor processor;
    std::unique_ptr<OpenEditor> editor;
    juce::ComponentPeer* peer = nullptr;
};

const juce::Point<float> up{0.0f, -3.0f};
const juce::Point<float> right{6.0f, 0.0f};

TEST_F (UndoByGestureTest, TwentyMovesAPauseApartAreUndoneByOneUndo)
{
    const auto before = values();
    drag ("Step 1 note", up, 20, 150);
    ASSERT_NE (values(), before);

    pressUndo();
    EXPECT_EQ (values(), before);
    EXPECT_FALSE (canUndo());
}

// Three seconds between press and release, with pauses of a second: neither the
// pauses nor the length cut the step, for a control bound to one parameter and for the
// set-all box, which writes sixteen.
TEST_F (UndoByGestureTest, AThreeSecondDragIsUndoneByOneUndo)
{
    for (const char* title : {"Step 5 note", "Set-all value"})
    {
        SCOPED_TRACE (title);
        const auto before = values();
        drag (title, up * 4.0f, 2, 1000);
        ASSERT_NE (values(), before);

        pressUndo();
        EXPECT_EQ (values(), before);
        EXPECT_FALSE (canUndo());
    }
}

TEST_F (UndoByGestureTest, TwoSeparateDragsAreTwoUndoSteps)
{
    const auto before = values();
    drag ("Step 2 note", up, 4, 150);
    const auto afterFirst = values();
    ASSERT_NE (afterFirst, before);
    drag ("Step 9 velocity", up * 2.0f, 4, 150);
    ASSERT_NE (values(), afterFirst);

    pressUndo();
    EXPECT_EQ (values(), afterFirst);
    pressUndo();
    EXPECT_EQ (values(), before);
    EXPECT_FALSE (canUndo());
}

// Every control that begins and ends a change gesture: its drag, with pauses, is one step.
TEST_F (UndoByGestureTest, EachGestureControlsDragIsOneUndoStep)
{
    const std::pair<const char*, juce::Point<float>> controls[] = {
        {"Step 4 gate", up * 3.0f},  {"Step 6 probability", -up * 3.0f}, {"Step 7 octave", right},
        {"Direction", right * 2.0f}, {"Knob range", up * 20.0f},          {"Global octave", up * 20.0f},
        {"Transpose", up * 20.0f},   {"Set-all value", up * 3.0f},
    };

    for (const auto& [title, step] : controls)
    {
        SCOPED_TRACE (title);
        const auto before = values();
        drag (title, step, 4, 100);
        ASSERT_NE (values(), before);

        pressUndo();
        EXPECT_EQ (values(), before);
        EXPECT_FALSE (canUndo());
    }
}

// A VST3 host's controller sets parameters on the message thread while its transport is
// stopped. Such changes, before and during a drag, stay out of the user's step: Undo takes
// back the drag only, and the host's value stays.
TEST_F (UndoByGestureTest, HostChangesOnTheMessageThreadStayOutOfTheUsersStep)
{
    auto& transpose = *processor.parameters->getParameter (ids::transpose);
    transpose.setValueNotifyingHost (0.75f);
    pumpMessages (150);
    EXPECT_FALSE (canUndo());

    const auto before = values();
    auto at = centreOf ("Step 3 note");
    pressAt (at);
    for (float hostValue : {0.2f, 0.4f, 0.6f})
    {
        at += up * 2.0f;
        mouse (at, true);
        transpose.setValueNotifyingHost (hostValue);
        pumpMessages (150);
    }
    releaseAt (at);
    auto expected = before;
    expected[(size_t)processor.parameterIndexList.indexOf (ids::transpose)] = transpose.getValue();

    pressUndo();
    EXPECT_EQ (values(), expected);
    EXPECT_FALSE (canUndo());
}

// A window closed with the mouse still down takes the controls that would have ended the
// gesture: the step it held closes all the same, so a later change is undone on its own.
TEST_F (UndoByGestureTest, AWindowClosedMidDragClosesItsStep)
{
    const auto before = values();
    auto at = centreOf ("Step 1 note");
    pressAt (at);
    mouse (at + up * 5.0f, true);
    editor->close();
    const auto afterDrag = values();
    ASSERT_NE (afterDrag, before);

    processor.setParameterByIndex (ids::stepParameterIndex (12, ids::kindGate), 0.1f);
    ASSERT_TRUE (pumpUntil ([&] { return processor.undoManager->getNumActionsInCurrentTransaction() == 0; }, 3000));

    EXPECT_TRUE (processor.undoManager->undo());
    EXPECT_EQ (values(), afterDrag);
    EXPECT_TRUE (processor.undoManager->undo());
    EXPECT_EQ (values(), before);
}
} // namespace

