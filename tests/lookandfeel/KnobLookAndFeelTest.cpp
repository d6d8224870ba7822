/*
 * Checks the knob and slider look-and-feels by painting real juce::Slider components into
 * transparent images and counting inked or differing pixels, and checks the static valueText
 * functions directly. RotaryKnob builds a rotary slider with no text box, attaches the given
 * look-and-feel and detaches it again in its destructor. The TEST_F cases run under
 * LookAndFeelTest, which installs the default look-and-feel for fonts before drawing. The plain
 * TEST cases draw nothing.
 */
#include "RenderHelpers.h"
#include "lookandfeel/Trellix_CLAF_CtrlSlider.h"
#include "lookandfeel/Trellix_CLAF_FlatNormalKnob.h"
#include "lookandfeel/Trellix_CLAF_Knob4.h"
#include "lookandfeel/Trellix_CLAF_LfoDepthKnob.h"
#include "lookandfeel/Trellix_CLAF_OctSlider.h"
#include "lookandfeel/Trellix_LookAndFeelSet.h"

namespace
{
// One expected valueText result: which knob kind's function to call, the slider name, the value
// and the exact string. An empty string means that kind writes no text for that name.
struct KnobTextCase
{
    bool lfoDepthKnob;
    const char* name;
    double value;
    const char* text;
};

// Traced from the rows: knobRange and ch show value + 1 ("5Oct" at 4.0, "16" at 15.0), and swing
// shows a zero-padded percent ("007%" at 0.07). The depth knob shows goct and tp as signed offsets
// from a centre that reads "----" (2.0 and 12.0). Names outside a kind's own set give "".
const KnobTextCase knobTextCases[] = {
    {false, "knobRange", 0.0, "1Oct"},
    {false, "knobRange", 4.0, "5Oct"},
    {false, "ch", 0.0, "1"},
    {false, "ch", 15.0, "16"},
    {false, "swing", 0.5, "050%"},
    {false, "swing", 0.07, "007%"},
    {false, "swing", 1.0, "100%"},
    {false, "goct", 2.0, ""}, // a name of the other knob kind
    {true, "goct", 0.0, "-2Oct"},
    {true, "goct", 1.5, "-1Oct"},
    {true, "goct", 2.0, "----"},
    {true, "goct", 3.0, "+1Oct"},
    {true, "goct", 4.0, "+2Oct"},
    {true, "tp", 0.0, "-12st"},
    {true, "tp", 11.0, "-1st"},
    {true, "tp", 12.0, "----"},
    {true, "tp", 13.0, "+1st"},
    {true, "tp", 24.0, "+12st"},
    {true, "ch", 3.0, ""},
    {true, "", 3.0, ""},
};

// A 60 x 60 rotary slider drawn only by the given look-and-feel. The look-and-feel must outlive
// the knob, since the slider keeps a pointer to it until the destructor clears it.
struct RotaryKnob
{
    RotaryKnob (juce::LookAndFeel& laf, const juce::String& name, double min, double max, double value, int w = 60, int h = 60)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // With no text box, every pixel in the slider's bounds comes from the look-and-feel's own
        // drawing, including any value text.
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (min, max);
        slider.setValue (value, juce::dontSendNotification);
        slider.setName (name);
        slider.setLookAndFeel (&laf);
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);
        slider.setBounds (0, 0, w, h);
    }
    ~RotaryKnob() { slider.setLookAndFeel (nullptr); }

    juce::Image draw() { return render::component (slider); }

    juce::Slider slider;
};

// The middle of a flat knob, where its value text goes and no ring or pointer reaches.
const juce::Rectangle<int> knobCentre (22, 24, 16, 12);
} // namespace

// Calls the static valueText functions without drawing, so it needs no fixture.
TEST (FlatKnobText, DependsOnTheKnobKindNameAndValue)
{
    for (const auto& c : knobTextCases)
    {
        const auto text = c.lfoDepthKnob ? Trellix_CLAF_LfoDepthKnob::valueText (c.name, c.value)
                                         : Trellix_CLAF_FlatNormalKnob::valueText (c.name, c.value);
        // Streaming the name and value names the failing row among the many cases.
        EXPECT_EQ (text, c.text) << c.name << " at " << c.value;
    }
}

TEST_F (LookAndFeelTest, FlatKnobsWriteTheirTextInTheMiddleOnlyForKnownNamesWhileEnabled)
{
    Trellix_CLAF_FlatNormalKnob normal;
    Trellix_CLAF_LfoDepthKnob depth;

    struct Case
    {
        juce::LookAndFeel& laf;
        const char* name;
        bool enabled;
        bool expectText;
    };
    // Text is expected only for a name the kind knows (ch and knobRange for the normal knob, tp
    // for the depth knob) and only while enabled. An unknown name, the other kind's name or a
    // disabled slider must leave the centre empty.
    const Case cases[] = {
        {normal, "ch", true, true}, {normal, "knobRange", true, true}, {normal, "other", true, false},    {normal, "ch", false, false},
        {depth, "tp", true, true},  {depth, "tp", false, false},       {depth, "knobRange", true, false},
    };

    for (const auto& c : cases)
    {
        // The same range 0 to 24 and value 3 are used for every case, so only the look-and-feel,
        // name and enabled state vary.
        RotaryKnob knob (c.laf, c.name, 0.0, 24.0, 3.0);
        knob.slider.setEnabled (c.enabled);
        // Counts inked pixels only inside knobCentre, where the ring and pointer never reach, so
        // any ink there is value text.
        const int inked = render::countNonTransparent (knob.draw(), knobCentre);
        EXPECT_EQ (inked > 0, c.expectText) << c.name << (c.enabled ? " enabled" : " disabled");
    }
}

TEST_F (LookAndFeelTest, ADisabledFlatKnobShowsItsRingButNoPointer)
{
    Trellix_CLAF_FlatNormalKnob normal;
    Trellix_CLAF_LfoDepthKnob depth;

    // Runs the same checks on both flat knob kinds; the casts give the initializer list one
    // element type.
    for (juce::LookAndFeel* laf : {static_cast<juce::LookAndFeel*> (&normal), static_cast<juce::LookAndFeel*> (&depth)})
    {
        // Values 0.1 and 0.9 put the pointer at opposite ends of the rotary arc, so enabled images
        // must differ.
        RotaryKnob low (*laf, "unnamed", 0.0, 1.0, 0.1);
        RotaryKnob high (*laf, "unnamed", 0.0, 1.0, 0.9);

        // Enabled, the pointer follows the value.
        EXPECT_GT (render::countDifferences (low.draw(), high.draw()), 0);

        low.slider.setEnabled (false);
        high.slider.setEnabled (false);
        const auto disabledLow = low.draw();
        // Identical disabled images at different values show that nothing value-dependent, such as
        // the pointer, is drawn once disabled.
        EXPECT_EQ (render::countDifferences (disabledLow, high.draw()), 0);
        // More than 100 inked pixels shows the ring is still drawn while disabled.
        EXPECT_GT (render::countNonTransparent (disabledLow), 100); // the ring
    }
}

TEST_F (LookAndFeelTest, TheStepKnobPointerFollowsTheValueAndTheCaptionSitsUnderTheKnob)
{
    Trellix_CLAF_Knob4 laf;
    // The 50 x 80 bounds leave 20 rows under a 50 x 60 knob area for the caption taken from the
    // slider name.
    RotaryKnob low (laf, "7", 0.0, 1.0, 0.0, 50, 80);
    RotaryKnob high (laf, "7", 0.0, 1.0, 1.0, 50, 80);
    const auto lowImage = low.draw();
    EXPECT_GT (render::countDifferences (lowImage, high.draw()), 0);

    // The caption is the only difference a name makes, and it lies in the bottom quarter.
    RotaryKnob unnamed (laf, "", 0.0, 1.0, 0.0, 50, 80);
    const auto unnamedImage = unnamed.draw();
    const juce::Rectangle<int> knobArea (0, 0, 50, 60);
    EXPECT_GT (render::countDifferences (lowImage, unnamedImage), 10);
    // Clipped to the top 60 rows, the named and unnamed images match, so the caption lies only in
    // rows 60 to 79.
    EXPECT_EQ (render::countDifferences (lowImage.getClippedImage (knobArea), unnamedImage.getClippedImage (knobArea)), 0);

    // Even a tiny step knob draws.
    RotaryKnob tiny (laf, "16", 0.0, 1.0, 0.5, 8, 10);
    // An 8 x 10 knob must still produce some ink rather than nothing.
    EXPECT_GT (render::countNonTransparent (tiny.draw()), 0);
}

TEST_F (LookAndFeelTest, TheOctaveSelectorFillsExactlyTheCellOfItsValue)
{
    Trellix_CLAF_OctSlider laf;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // Range 0 to 3 with step 1 gives four values over three cells. The cases expect value 3 to
    // fill the last cell, the same as value 2.
    slider.setRange (0.0, 3.0, 1.0);
    slider.setLookAndFeel (&laf);
    slider.setBounds (0, 0, 90, 20);

    // Sample columns inside each of the three cells of the 90-pixel-wide slider, each about 30
    // pixels wide.
    const int cellCentres[] = {12, 45, 78};
    const std::pair<double, int> cases[] = {{0.0, 0}, {1.0, 1}, {2.0, 2}, {3.0, 2}};

    for (const auto& [value, filledCell] : cases)
    {
        slider.setValue (value, juce::dontSendNotification);
        const auto image = render::component (slider);
        for (int cell = 0; cell < 3; ++cell)
        {
            // Row 10 is the vertical middle of the 20-pixel-high slider. The filled cell must be
            // exactly 0xffcccccc there, and every other cell fully transparent.
            const auto centre = image.getPixelAt (cellCentres[cell], 10);
            if (cell == filledCell)
                EXPECT_EQ (centre.getARGB(), 0xffccccccu) << "value " << value;
            else
                EXPECT_EQ (centre.getAlpha(), 0) << "value " << value << " cell " << cell;
        }
    }
    // Detaches before the local look-and-feel is destroyed.
    slider.setLookAndFeel (nullptr);
}

// For both linear styles, the set's control slider must leave all 80 x 30 pixels transparent.
TEST_F (LookAndFeelTest, TheControlSliderOfTheSetDrawsNothing)
{
    Trellix_LookAndFeelSet set;
    for (auto style : {juce::Slider::LinearHorizontal, juce::Slider::LinearVertical})
    {
        juce::Slider slider (style, juce::Slider::NoTextBox);
        slider.setRange (0.0, 10.0);
        slider.setValue (4.0);
        slider.setLookAndFeel (&set.ctrlSlider);
        slider.setBounds (0, 0, 80, 30);
        EXPECT_EQ (render::countNonTransparent (render::component (slider)), 0);
        slider.setLookAndFeel (nullptr);
    }
}
