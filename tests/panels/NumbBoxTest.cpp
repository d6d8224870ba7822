/*
 * Checks the step number box and the set-all number box against the parameter tree and a user's
 * mouse. Host values reach a step box through its attachment and change its label text, while a
 * drag over the label writes the value back inside one host gesture. A double-click restores the
 * default, and hover changes the label's outline colour. The set-all box reports its slider to the
 * listener it was given and rewrites its text only when the shown number changes. Tests that send
 * mouse events go through a TestWindow and are skipped when no display opens.
 */
#include "PanelTestSupport.h"

#include "panels/GuiElement_NumbBox.h"
#include "panels/GuiElement_SetAllNumbBox.h"

using namespace trellix::test;

namespace
{
// One expected label text for a box kind and a value in the parameter's own units.
struct TextCase
{
    int kind;
    float value;
    const char* text;
};

// Velocity is shown as a three-digit number out of 127, so 0.79 (about 100.3) shows as V-100 and
// 0.504 (about 64.0) as V-064; gate and probability show a percentage, so gate 0.05 shows as
// G-005%.
const TextCase textCases[] = {
    {GuiElement_NumbBox::velocity, 0.0f, "V-000"},     {GuiElement_NumbBox::velocity, 1.0f, "V-127"},
    {GuiElement_NumbBox::velocity, 0.79f, "V-100"},    {GuiElement_NumbBox::velocity, 0.504f, "V-064"},
    {GuiElement_NumbBox::gate, 0.5f, "G-050%"},        {GuiElement_NumbBox::gate, 0.05f, "G-005%"},
    {GuiElement_NumbBox::probability, 1.0f, "P-100%"}, {GuiElement_NumbBox::probability, 0.0f, "P-000%"},
};

// Indexed by the box kind, so the kinds' values must follow this order.
const char* const kindWords[] = {"velo", "gate", "prob"};

juce::String stepParameter (int step, int kind)
{
    return "grid3_row1_step" + juce::String (step) + kindWords[kind];
}
} // namespace

using NumbBoxTest = PanelTest;

// The value reaches the box from the host through its attachment, and the text follows.
TEST_F (NumbBoxTest, ShowsEachKindsTextForAHostValue)
{
    for (const auto& c : textCases)
    {
        // A fresh box for each case, so no text is left over from the case before.
        GuiElement_NumbBox box (c.kind, 3, tree());
        box.setSize (60, 20);
        setFromHost (stepParameter (3, c.kind), c.value);
        EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() == c.text; }, 1000))
            << c.text << " shown as " << box.getLabel().getText();
    }
}

TEST_F (NumbBoxTest, DraggingOverTheLabelChangesTheValueWithOneHostGesture)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    GuiElement_NumbBox box (GuiElement_NumbBox::gate, 7, tree());
    TestWindow window (box, 60, 22);
    ParameterRecorder recorder (parameter (stepParameter (7, GuiElement_NumbBox::gate)));
    const float before = valueOf (stepParameter (7, GuiElement_NumbBox::gate));

    // Eight moves from the middle of the label to 30 pixels above the window; dragging upwards
    // raises the value.
    window.drag ({30, 11}, {30, -30}, &box.getLabel()); // upwards over the text

    EXPECT_GT (valueOf (stepParameter (7, GuiElement_NumbBox::gate)), before + 0.05f);
    // All eight moves belong to one gesture, started and ended once.
    EXPECT_EQ (recorder.gestureStarts, 1);
    EXPECT_EQ (recorder.gestureEnds, 1);
    EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() != GuiElement_NumbBox::textFor (1, before); }, 1000));
}

TEST_F (NumbBoxTest, DoubleClickReturnsToTheParametersDefault)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    GuiElement_NumbBox box (GuiElement_NumbBox::velocity, 12, tree());
    TestWindow window (box, 60, 22);
    setFromHost (stepParameter (12, GuiElement_NumbBox::velocity), 0.2f);

    window.doubleClick ({30, 11}, &box);

    EXPECT_NEAR (valueOf (stepParameter (12, GuiElement_NumbBox::velocity)), 0.79f, 1e-6f);
    EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() == "V-100"; }, 1000));
}

TEST_F (NumbBoxTest, HoverBrightensTheOutlineAndLeavingRestoresIt)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    const juce::Colour resting (0xff999999);
    for (int which = 0; which < 2; ++which)
    {
        GuiElement_NumbBox stepBox (GuiElement_NumbBox::probability, 1, tree());
        // With no listener, this box only changes its own look.
        GuiElement_SetAllNumbBox setAllBox (nullptr);
        juce::Component& box = which == 0 ? (juce::Component&)stepBox : setAllBox;
        juce::Label& label = which == 0 ? stepBox.getLabel() : setAllBox.getLabel();
        TestWindow window (box, 60, 22);

        window.moveTo ({30, 11}, &box);
        EXPECT_EQ (label.findColour (juce::Label::outlineColourId), resting.brighter (0.99f)) << which;
        // x = 200 is past the 60-pixel window, so the pointer leaves the box.
        window.moveTo ({200, 11}, &box);
        EXPECT_EQ (label.findColour (juce::Label::outlineColourId), resting) << which;
    }
}

TEST_F (NumbBoxTest, SetAllBoxShowsItsValueAndRewritesOnlyWhenTheNumberChanges)
{
    RecordingListener editor;
    GuiElement_SetAllNumbBox box (&editor);
    EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() == "SetAll-000"; }, 1000));

    box.getSlider().setValue (1.0);
    EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() == "SetAll-100"; }, 1000));
    ASSERT_FALSE (editor.sliderChanges.empty());
    EXPECT_EQ (editor.sliderChanges.back().componentID, "setallknob");

    // The same shown number is not written again, whatever the label holds meanwhile.
    box.getLabel().setText ("marker", juce::dontSendNotification);
    // 0.999 shows the same number as 1.0, so the label keeps the marker.
    box.getSlider().setValue (0.999);
    pumpMessages (100);
    EXPECT_EQ (box.getLabel().getText(), "marker");

    box.getSlider().setValue (0.42);
    EXPECT_TRUE (pumpUntil ([&] { return box.getLabel().getText() == "SetAll-042"; }, 1000));
}

TEST_F (NumbBoxTest, SetAllBoxIsDraggedThroughItsLabel)
{
    TRELLIX_SKIP_WITHOUT_DISPLAY();
    RecordingListener editor;
    GuiElement_SetAllNumbBox box (&editor);
    TestWindow window (box, 80, 22);
    // A screen reader names it by its title.
    EXPECT_EQ (accessibleTitle (box.getSlider()), "Set-all value");

    // The drag starts over the label, yet it moves the slider, and the listener is told.
    window.drag ({40, 11}, {40, -60}, &box.getLabel());

    EXPECT_GT (box.getSlider().getValue(), 0.1);
    EXPECT_FALSE (editor.sliderChanges.empty());
}
