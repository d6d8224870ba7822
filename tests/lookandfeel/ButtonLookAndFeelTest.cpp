/*
 * Renders the drawing of several custom button look-and-feels into images and checks the pixels.
 * The checks cover fill by toggle state, hover frames, how narrow a button may be before its text
 * disappears, glyph orientation, and an LED's margin. TestButton binds a TextButton to one
 * look-and-feel and renders only its background or only its text. The tests compare pixel colours,
 * count ink inside rectangles, and compare renders against rotated or mirrored renders of related
 * glyphs using the render helpers.
 */
#include "RenderHelpers.h"
#include "lookandfeel/QvCLAF_UndoRedoButton.h"
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"
#include "lookandfeel/Trellix_CLAF_FlatButton2.h"
#include "lookandfeel/Trellix_CLAF_MenuButton.h"
#include "lookandfeel/Trellix_CLAF_RndRstButton.h"
#include "lookandfeel/Trellix_CLAF_SetAllKnobButton.h"
#include "lookandfeel/Trellix_CLAF_TieMuteButton.h"
#include "lookandfeel/Trellix_StepLed.h"

namespace
{
// Each test declares its look-and-feel before its TestButtons, so the look-and-feel outlives them.
// The destructor detaches it, so the button never keeps a pointer to it.
struct TestButton
{
    TestButton (juce::LookAndFeel& laf, int w, int h, const juce::String& text = {})
    {
        button.setButtonText (text);
        button.setLookAndFeel (&laf);
        button.setBounds (0, 0, w, h);
    }
    ~TestButton() { button.setLookAndFeel (nullptr); }

    // Passes an empty background colour, so each look-and-feel must take its colours from the
    // button or its own settings.
    juce::Image background (bool hovered, bool down = false)
    {
        return render::with (button.getWidth(), button.getHeight(),
                             [&] (juce::Graphics& g) { button.getLookAndFeel().drawButtonBackground (g, button, {}, hovered, down); });
    }

    // Text is drawn neither highlighted nor down.
    juce::Image text()
    {
        return render::with (button.getWidth(), button.getHeight(),
                             [&] (juce::Graphics& g) { button.getLookAndFeel().drawButtonText (g, button, false, false); });
    }

    juce::TextButton button;
};
} // namespace

TEST_F (LookAndFeelTest, TieAndMuteButtonsFillByToggleStateAndFrameByHoverAndWidth)
{
    Trellix_CLAF_TieMuteButton laf;
    // The expected fill of an untoggled button, hovered or not.
    const auto darkFill = juce::Colour (0xff303030).brighter (0.05f);

    struct Case
    {
        int width;
        bool toggled;
        bool hovered;
        juce::uint32 centre;
        juce::uint32 edge;
    };
    // Toggled buttons fill with translucent white. Hover adds a frame at the edge pixel: black at
    // 80% on the white fill, and white at 80% on the dark fill.
    const Case cases[] = {
        {40, true, false, 0xddffffff, 0xddffffff},
        {40, false, false, darkFill.getARGB(), darkFill.getARGB()},
        // the frame is int(0.03 w) thick: one pixel at 40 wide, none below 34 wide
        {40, true, true, 0xddffffff, juce::Colour (0xddffffff).overlaidWith (juce::Colours::black.withAlpha (0.8f)).getARGB()},
        {40, false, true, darkFill.getARGB(), darkFill.overlaidWith (juce::Colours::white.withAlpha (0.8f)).getARGB()},
        {33, true, true, 0xddffffff, 0xddffffff},
    };

    for (const auto& c : cases)
    {
        TestButton b (laf, c.width, 20);
        b.button.setToggleState (c.toggled, juce::dontSendNotification);
        const auto image = b.background (c.hovered);
        // The centre is sampled at half the width in the 20-pixel-high button; x = 0 is where any
        // frame lies.
        const auto centre = image.getPixelAt (c.width / 2, 10);
        const auto edge = image.getPixelAt (0, 10);
        // Semi-transparent pixels are stored premultiplied, so allow a little rounding.
        EXPECT_TRUE (render::near (centre, juce::Colour (c.centre), 3)) << c.width << " " << c.toggled << " " << c.hovered;
        EXPECT_TRUE (render::near (edge, juce::Colour (c.edge), 3)) << c.width << " " << c.toggled << " " << c.hovered;
    }
}

TEST_F (LookAndFeelTest, PerStepRandomizeButtonsLiftUnderTheMouseAndTakeTheOnColourWhilePressed)
{
    Trellix_CLAF_RndRstButton laf;
    TestButton b (laf, 30, 16);
    b.button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    b.button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));

    // The centre shows buttonColour when not hovered, and that colour contrasted then brightened
    // by 0.15 under the mouse.
    EXPECT_EQ (b.background (false).getPixelAt (15, 8).getARGB(), 0xff303030u);
    EXPECT_EQ (b.background (true).getPixelAt (15, 8).getARGB(), juce::Colour (0xff303030).contrasting (0.15f).brighter (0.15f).getARGB());

    // Both the button's state and the down argument say pressed, and that yields the on colour.
    b.button.setState (juce::Button::buttonDown);
    EXPECT_EQ (b.background (true, true).getPixelAt (15, 8).getARGB(), 0xffd0d0d0u);
}

TEST_F (LookAndFeelTest, ButtonTextNeedsAtLeastOnePixelOfWidthBetweenTheIndents)
{
    TRELLIX_CustomLookAndFeel custom;
    Trellix_CLAF_FlatButton2 flat;
    Trellix_CLAF_TieMuteButton tieMute;

    for (juce::LookAndFeel* laf : std::initializer_list<juce::LookAndFeel*>{&custom, &flat, &tieMute})
    {
        // With "W", an 8-pixel button draws no text while a 9-pixel one draws some, whichever
        // look-and-feel it uses.
        TestButton narrow (*laf, 8, 20, "W");
        TestButton wider (*laf, 9, 20, "W");
        narrow.button.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
        wider.button.setColour (juce::TextButton::textColourOffId, juce::Colours::black);
        // The text colour is set on both the buttons and the look-and-feel, so the text is black
        // whichever one the look-and-feel reads.
        laf->setColour (juce::TextButton::textColourOffId, juce::Colours::black);
        EXPECT_EQ (render::countNonTransparent (narrow.text()), 0);
        EXPECT_GT (render::countNonTransparent (wider.text()), 0);
    }
}

TEST_F (LookAndFeelTest, ASetAllButtonWithAnUnknownNameShowsOnlyItsHoverFrame)
{
    Trellix_CLAF_SetAllKnobButton laf;
    TestButton b (laf, 30, 30);
    b.button.setName ("sideways");

    const auto hovered = render::with (30, 30,
                                       [&] (juce::Graphics& g)
                                       {
                                           laf.drawButtonBackground (g, b.button, {}, true, false);
                                           laf.drawButtonText (g, b.button, true, false);
                                       });
    // Hovered, the edge carries the dark translucent frame and the interior from 1 to 28 stays
    // empty, so no glyph is drawn for the unknown name.
    EXPECT_TRUE (render::near (hovered.getPixelAt (0, 15), juce::Colour (0x66121212)));
    EXPECT_EQ (render::countNonTransparent (hovered, {1, 1, 28, 28}), 0);
    // Not hovered, the whole background is transparent.
    EXPECT_EQ (render::countNonTransparent (b.background (false)), 0);

    // "up" is a name that does draw a glyph inside the interior.
    b.button.setName ("up");
    EXPECT_GT (render::countNonTransparent (b.text(), {1, 1, 28, 28}), 0);
}

TEST_F (LookAndFeelTest, SetAllGlyphsAreTurnedAboutTheButtonCentre)
{
    Trellix_CLAF_SetAllKnobButton laf;

    // Each glyph is rendered in a fresh 40 × 40 button.
    auto glyph = [&] (const char* name)
    {
        TestButton b (laf, 40, 40);
        b.button.setName (name);
        return b.text();
    };

    // name, the name whose glyph it turns, clockwise quarter turns
    const std::tuple<const char*, const char*, int> cases[] = {{"max", "min", 2}, {"right", "up", 1}, {"left", "up", 3}};
    for (const auto& [name, reference, quarterTurns] : cases)
    {
        const auto image = glyph (name);
        EXPECT_GT (render::countNonTransparent (image), 20) << name;
        // The reference glyph is turned by the given clockwise quarter turns; at most 4 pixels may
        // differ, allowing a one-pixel shift and using the helper's tolerance of 160.
        EXPECT_LE (render::countDifferencesAllowingOnePixelShift (image, render::transformed (glyph (reference), quarterTurns), 160), 4)
            << name;
    }

    // A wrong turn is told apart.
    EXPECT_GT (render::countDifferencesAllowingOnePixelShift (glyph ("right"), render::transformed (glyph ("up"), 3), 160), 20);

    // "down" is the upward triangle turned over but justified to the top of its area, so it
    // is placed differently from "up" turned over.
    const auto down = glyph ("down");
    EXPECT_GT (render::countDifferencesAllowingOnePixelShift (down, render::transformed (glyph ("up"), 2), 160), 20);
    // More ink in the top 20 rows than in the bottom 20 shows "down" sits at the top of its area.
    EXPECT_GT (render::countNonTransparent (down, {0, 0, 40, 20}), render::countNonTransparent (down, {0, 20, 40, 20}));
}

TEST_F (LookAndFeelTest, MenuButtonsDrawQAndRAsMirroredTrianglesOfTheArrowFace)
{
    Trellix_CLAF_MenuButton laf;

    // 22 x 23 and 11 x 12 are the preset arrows at the editor's default and smallest sizes,
    // where the text box between the indents is far narrower than the font is high.
    for (auto [w, h] : {std::pair{40, 30}, {22, 23}, {11, 12}})
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        TestButton right (laf, w, h, "Q");
        TestButton left (laf, w, h, "R");
        const auto rightImage = right.text();
        EXPECT_GT (render::countNonTransparent (rightImage), w * h / 20);
        // "R" mirrored left to right must match "Q" to within 6 pixels.
        EXPECT_LE (render::countDifferences (rightImage, render::transformed (left.text(), 0, true), 40), 6);

        // A right-pointing triangle has its base on the left: more ink there than at the tip.
        const auto leftInk = render::countNonTransparent (rightImage, {0, 0, w / 2, h});
        const auto rightInk = render::countNonTransparent (rightImage, {w / 2, 0, w - w / 2, h});
        // The left half must hold over a quarter more ink than the right; a right half of 100
        // pixels needs a left half above 125.
        EXPECT_GT (leftInk, rightInk + rightInk / 4) << leftInk << " vs " << rightInk;
    }

    // Any other text is ordinary lettering.
    TestButton menu (laf, 40, 30, "Menu");
    EXPECT_GT (render::countNonTransparent (menu.text()), 20);
}

TEST_F (LookAndFeelTest, TheUndoIconIsTheRedoIconMirrored)
{
    QvCLAF_UndoRedoButton laf;
    TestButton undo (laf, 60, 50);
    TestButton redo (laf, 60, 50);
    // With no component ID, the button must draw exactly what "redo" draws.
    TestButton other (laf, 60, 50);
    undo.button.setComponentID ("undo");
    redo.button.setComponentID ("redo");
    for (auto* b : {&undo, &redo, &other})
        b->button.setColour (juce::TextButton::textColourOffId, juce::Colours::black);

    const auto redoImage = redo.text();
    EXPECT_GT (render::countNonTransparent (redoImage), 100);
    EXPECT_EQ (render::countDifferences (redoImage, other.text()), 0);
    EXPECT_GT (render::countDifferences (redoImage, undo.text()), 100);
    // Mirroring redo left to right gives undo to within 8 pixels.
    EXPECT_LE (render::countDifferences (render::transformed (redoImage, 0, true), undo.text(), 40), 8);

    // Nothing below the icon when there is no caption; nothing at all as background.
    EXPECT_EQ (render::countNonTransparent (redoImage, {0, 30, 60, 20}), 0);
    EXPECT_EQ (render::countNonTransparent (redo.background (true, true)), 0);
}

TEST_F (LookAndFeelTest, AStepLedKeepsAMarginAroundItsLight)
{
    Trellix_StepLed laf;
    TestButton led (laf, 100, 40);
    led.button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0000ff));
    led.button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000));
    led.button.setToggleState (true, juce::dontSendNotification);

    const auto image = led.background (false);
    // The light spans x = 7..93 and y = 6..34.
    EXPECT_EQ (image.getPixelAt (5, 20).getARGB(), 0xff121212u);
    EXPECT_EQ (image.getPixelAt (94, 20).getARGB(), 0xff121212u);
    EXPECT_EQ (image.getPixelAt (50, 4).getARGB(), 0xff121212u);
    EXPECT_EQ (image.getPixelAt (50, 35).getARGB(), 0xff121212u);
    // Inside the light, the toggled button shows the red on colour.
    EXPECT_GT (image.getPixelAt (9, 20).getRed(), 0xf0);
    EXPECT_GT (image.getPixelAt (50, 8).getRed(), 0xf0);
    EXPECT_GT (image.getPixelAt (50, 20).getRed(), 0xf0);

    led.button.setToggleState (false, juce::dontSendNotification);
    // Untoggled, the light shows buttonColour, which is blue here.
    EXPECT_GT (led.background (false).getPixelAt (50, 20).getBlue(), 0xf0);
    // The LED draws no text.
    EXPECT_EQ (render::countNonTransparent (led.text()), 0);
}
