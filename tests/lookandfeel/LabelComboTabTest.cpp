/*
 * Checks the note display label, the maker label, combo boxes, popup menu items and tab buttons by
 * painting them into images and comparing exact pixel colours, pixel counts or two renders.
 * NoteDisplay and SettingsTabs each own their look-and-feel next to the component it draws. The
 * look-and-feel is declared first, so it is built before and destroyed after the component, and
 * the destructors detach it first. Some tests call a look-and-feel's draw method directly through
 * render::with to pass exact areas or to skip child components. The last test reads the colours
 * the set gives its members without drawing.
 */
#include "RenderHelpers.h"
#include "lookandfeel/QvCLAF_CompanyLabel.h"
#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"
#include "lookandfeel/Trellix_CLAF_NoteDispLabel2.h"
#include "lookandfeel/Trellix_CLAF_TabPanel.h"
#include "lookandfeel/Trellix_LookAndFeelSet.h"

namespace
{
// A note display as the settings pages show it: 50 x 20, white text; its look-and-feel is
// taken off again when it goes.
struct NoteDisplay
{
    NoteDisplay()
    {
        label.setLookAndFeel (&laf);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setBounds (0, 0, 50, 20);
    }
    ~NoteDisplay() { label.setLookAndFeel (nullptr); }

    // Declared before label so it outlives the label that points to it.
    Trellix_CLAF_NoteDispLabel2 laf;
    juce::Label label{"noteDisp"};
};

// The mode panel's two pages as tabs at the bottom, drawn by the look-and-feel set's tabs.
struct SettingsTabs
{
    // With tabs at the bottom, the bar takes the bottom tabBarDepth rows. For example, depth 30 in
    // a 200-high component puts the bar at rows 170 to 199, as the tests below assume.
    SettingsTabs (int tabBarDepth, int width, int height)
    {
        tabs.setLookAndFeel (&set.tabPanel);
        // Passing true makes the TabbedComponent own and delete these content components.
        tabs.addTab ("SEQ Settings", juce::Colour (0xffd1d1d1), new juce::Component(), true);
        tabs.addTab ("Midi", juce::Colour (0xffd1d1d1), new juce::Component(), true);
        tabs.setTabBarDepth (tabBarDepth);
        tabs.setBounds (0, 0, width, height);
    }
    ~SettingsTabs() { tabs.setLookAndFeel (nullptr); }

    // Declared before tabs so the tab look-and-feel outlives the component using it.
    Trellix_LookAndFeelSet set;
    juce::TabbedComponent tabs{juce::TabbedButtonBar::TabsAtBottom};
};
} // namespace

// From the cases, the octave is note / 12 and the name comes from note % 12. For example, 61 gives
// 61 / 12 = 5 and 61 % 12 = 1, so "C#5", and 127 gives 10 and 7, so "G10".
TEST (NoteDisplay, ShowsTheNoteNameAndOctaveOfTheMidiNoteNumber)
{
    Trellix_CLAF_NoteDispLabel2 laf;
    const std::pair<int, const char*> cases[] = {{0, "C0"}, {11, "B0"}, {60, "C5"}, {61, "C#5"}, {70, "A#5"}, {127, "G10"}};
    for (const auto& [note, text] : cases)
        EXPECT_EQ (laf.noteText (note), text) << note;
}

TEST_F (LookAndFeelTest, TheNoteDisplayDrawsAFrameAFieldAndTheNoteOfItsTextValue)
{
    NoteDisplay display;
    auto& label = display.label;

    // The number goes into the label's text value; the look-and-feel turns it into the note name
    // it draws.
    label.getTextValue() = 60;
    const auto c5 = render::component (label);
    // The top-left corner is part of the black frame.
    EXPECT_EQ (c5.getPixelAt (0, 0).getARGB(), 0xff000000u);
    EXPECT_EQ (c5.getPixelAt (2, 10).getARGB(), 0xff000000u); // dx = max(1, int(0.06 w)) = 3
    // Just inside the frame, x = 4 lies in the field, whose colour is exactly 0xff424242.
    EXPECT_EQ (c5.getPixelAt (4, 10).getARGB(), 0xff424242u);

    label.getTextValue() = 61;
    EXPECT_GT (render::countDifferences (c5, render::component (label)), 0);

    // Only the text differs from an empty field.
    label.getTextValue() = 72;
    const auto c6 = render::component (label);
    int brightPixels = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x)
            if (c6.getPixelAt (x, y).getRed() > 0x80)
                ++brightPixels;
    EXPECT_GT (brightPixels, 10);
}

// The settings' displays hold the name itself: a name draws as that name, not as note 0.
TEST_F (LookAndFeelTest, TheNoteDisplayDrawsANameItHoldsAsItIs)
{
    NoteDisplay display;
    auto& label = display.label;
    // Sets the label's text value to a string or number and renders the label.
    const auto drawn = [&] (const juce::var& value)
    {
        label.getTextValue() = value;
        return render::component (label);
    };

    // A held name draws the same as its note number. "Off" must differ from note 0, which would
    // draw "C0".
    EXPECT_EQ (render::countDifferences (drawn ("C5"), drawn (60)), 0);
    EXPECT_EQ (render::countDifferences (drawn ("A#5"), drawn (70)), 0);
    EXPECT_GT (render::countDifferences (drawn ("Off"), drawn (0)), 0);
}

TEST_F (LookAndFeelTest, ANoteDisplayBeingEditedShowsOnlyItsFrameAndField)
{
    NoteDisplay display;
    auto& label = display.label;
    label.getTextValue() = 60;
    label.setEditable (true);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    // Calls drawLabel directly because painting the whole component would also paint the editor
    // child over the label.
    const auto image = render::with (50, 20, [&] (juce::Graphics& g) { display.laf.drawLabel (g, label); });
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x)
        {
            // The field spans x 3 to 46 and y 2 to 17. The 3-pixel side frame follows the dx rule
            // noted in the test above, and every pixel outside the field must be frame black.
            const bool inField = x >= 3 && x < 47 && y >= 2 && y < 18;
            EXPECT_EQ (image.getPixelAt (x, y).getARGB(), inField ? 0xff424242u : 0xff000000u) << x << "," << y;
        }

    // Closes the editor and discards its contents before the label is destroyed.
    label.hideEditor (true);
}

TEST_F (LookAndFeelTest, TheMakerLabelAlwaysShowsTheMakerName)
{
    QvCLAF_CompanyLabel laf;
    juce::Label label;
    label.setLookAndFeel (&laf);
    label.setBounds (0, 0, 120, 24);

    // With no text set, the label already draws more than 50 inked pixels, so the maker name does
    // not come from the label text.
    const auto empty = render::component (label);
    EXPECT_GT (render::countNonTransparent (empty), 50);
    label.setText ("Something else", juce::dontSendNotification);
    EXPECT_EQ (render::countDifferences (empty, render::component (label)), 0);
    label.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, ADisabledComboBoxFadesOnlyItsArrow)
{
    Trellix_LookAndFeelSet set;
    juce::ComboBox box;
    box.setBounds (0, 0, 100, 24);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::black);

    // The cast gives both list elements the same pointer type, so flatComboBox2 must be usable as
    // a Trellix_CLAF_FlatComboBox.
    for (Trellix_CLAF_FlatComboBox* laf : {&set.flatComboBox, static_cast<Trellix_CLAF_FlatComboBox*> (&set.flatComboBox2)})
    {
        auto draw = [&] (bool enabled)
        {
            box.setEnabled (enabled);
            // The button area passed is x 76, y 0, 24 x 24, the rightmost 24 columns of the
            // 100-pixel box.
            return render::with (100, 24, [&] (juce::Graphics& g) { laf->drawComboBox (g, 100, 24, false, 76, 0, 24, 24, box); });
        };
        const auto enabled = draw (true);
        const auto disabled = draw (false);

        // The arrow's middle: (76 + 0.5 * 24, 0.5 * 24).
        EXPECT_EQ (enabled.getPixelAt (88, 12).getARGB(), 0xff000000u);
        // Only the arrow's colour changes when disabled. The field pixel at x 30 and the whole
        // 76-column area left of the button must match exactly.
        EXPECT_NE (disabled.getPixelAt (88, 12).getARGB(), 0xff000000u);
        EXPECT_EQ (enabled.getPixelAt (30, 12).getARGB(), disabled.getPixelAt (30, 12).getARGB());
        // Everything left of the arrow's button area is drawn the same.
        const juce::Rectangle<int> field (0, 0, 76, 24);
        EXPECT_EQ (render::countDifferences (enabled.getClippedImage (field), disabled.getClippedImage (field)), 0);
        // All 100 * 24 = 2400 pixels are opaque, so the box fills its full area in both states.
        EXPECT_EQ (render::countNonTransparent (enabled), 100 * 24);
    }

    // The light box keeps a darker bottom row.
    box.setEnabled (true);
    const auto light =
        render::with (100, 24, [&] (juce::Graphics& g) { set.flatComboBox.drawComboBox (g, 100, 24, false, 76, 0, 24, 24, box); });
    // The light box fills with its background 0xff9f9f9f. Only its bottom row, row 23, uses that
    // colour darkened by 0.5.
    EXPECT_EQ (light.getPixelAt (30, 10).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (light.getPixelAt (30, 23).getARGB(), juce::Colour (0xff9f9f9f).darker (0.5f).getARGB());
}

TEST_F (LookAndFeelTest, PopupMenuSeparatorsAreTwoRowsAndInactiveTickedItemsStayOpaque)
{
    Trellix_LookAndFeelSet set;
    auto& laf = set.flatComboBox;
    const juce::Rectangle<int> area (0, 0, 120, 10);

    // The separator flag is set, so no text is drawn, only separator rows.
    const auto separator = render::with (
        120, 10, [&] (juce::Graphics& g) { laf.drawPopupMenuItem (g, area, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    // r.height / 2 - 1 = 4 rows are skipped.
    EXPECT_EQ (separator.getPixelAt (60, 4).getARGB(), 0x33000000u);
    // The separator is two rows, 4 and 5, with different alphas. Each row inks 110 of the 120
    // columns, giving 2 * 110 pixels in total.
    EXPECT_EQ (separator.getPixelAt (60, 5).getARGB(), 0x44000000u);
    EXPECT_EQ (render::countNonTransparent (separator), 2 * 110);

    // Draws a 200 x 24 item with the text "Dorian", varying only the active and ticked flags.
    auto item = [&] (bool active, bool ticked)
    {
        return render::with (
            200, 24,
            [&] (juce::Graphics& g) {
                laf.drawPopupMenuItem (g, {0, 0, 200, 24}, false, active, false, ticked, false, "Dorian", {}, nullptr, nullptr);
            });
    };
    // Returns the highest alpha in the image, used to tell opaque text from faded text.
    auto darkest = [] (const juce::Image& image)
    {
        int maxAlpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                maxAlpha = std::max (maxAlpha, (int)image.getPixelAt (x, y).getAlpha());
        return maxAlpha;
    };

    EXPECT_EQ (darkest (item (true, false)), 255);
    // An inactive ticked item still reaches full alpha. An inactive unticked item stays below
    // alpha 100.
    EXPECT_EQ (darkest (item (false, true)), 255);
    EXPECT_LT (darkest (item (false, false)), 100);
    // No tick mark: ticked and unticked active items look the same.
    EXPECT_EQ (render::countDifferences (item (true, false), item (true, true)), 0);
}

TEST_F (LookAndFeelTest, TheSeqSettingsTabHasSmallerTextThanTheMidiTab)
{
    // A 30-deep bar in a 300 x 200 component puts the tab bar at rows 170 to 199.
    SettingsTabs settingsTabs (30, 300, 200);
    auto& tabs = settingsTabs.tabs;

    const auto image = render::component (tabs);
    // More than 1000 inked pixels in the bar's rows shows the bar is drawn.
    EXPECT_GT (render::countNonTransparent (image, {0, 170, 300, 30}), 1000);

    // The front tab's text is dark, the other tab's light.
    auto* front = tabs.getTabbedButtonBar().getTabButton (0);
    auto* back = tabs.getTabbedButtonBar().getTabButton (1);
    auto darkestIn = [&] (juce::Rectangle<int> r)
    {
        float lowest = 1.0f;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                lowest = std::min (lowest, image.getPixelAt (x, y).getBrightness());
        return lowest;
    };
    auto lightestIn = [&] (juce::Rectangle<int> r)
    {
        float highest = 0.0f;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                highest = std::max (highest, image.getPixelAt (x, y).getBrightness());
        return highest;
    };
    // Button bounds are relative to the bar, so shifting by 170 moves them into the image.
    // Shrinking by 6 and 8 keeps the sample away from the button edges.
    const auto frontArea = front->getBoundsInParent().translated (0, 170).reduced (6, 8);
    const auto backArea = back->getBoundsInParent().translated (0, 170).reduced (6, 8);
    // The front tab's darkest pixel is below brightness 0.3. The back tab's lightest pixel is
    // above 0.6.
    EXPECT_LT (darkestIn (frontArea), 0.3f);
    EXPECT_GT (lightestIn (backArea), 0.6f);
}

// The tab text is drawn at 0.35 of the text area's depth for "SEQ Settings" and 0.52 for
// any other tab: the inked rows of each drawn text span what its glyphs at that font height
// span.
TEST_F (LookAndFeelTest, TabTextIsDrawnAtItsShareOfTheTabDepth)
{
    // A deep 80-pixel bar makes the text large enough that a 1.5-row tolerance on its inked height
    // is meaningful.
    SettingsTabs settingsTabs (80, 900, 300);
    auto& tabs = settingsTabs.tabs;

    const std::pair<int, float> cases[] = {{0, 0.35f}, {1, 0.52f}};
    for (const auto& [tab, share] : cases)
    {
        auto* button = tabs.getTabbedButtonBar().getTabButton (tab);
        const auto text = button->getButtonText();
        // The share is taken of the text area's height, not of the whole button.
        const float depth = (float)button->getTextArea().getHeight();

        const auto image =
            render::with (button->getWidth(), button->getHeight(),
                          [&] (juce::Graphics& g) { settingsTabs.set.tabPanel.drawTabButtonText (*button, g, false, false); });
        // top starts past the last row and bottom at -1, so an image with no ink fails the
        // assertion below instead of giving a negative height.
        int top = image.getHeight(), bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            if (render::countNonTransparent (image, {0, y, image.getWidth(), 1}) > 0)
            {
                top = std::min (top, y);
                bottom = y;
            }
        ASSERT_GE (bottom, top) << text;

        juce::GlyphArrangement glyphs;
        // Lays out the same text in "Robot Bold" at share * depth. The height of the outline
        // bounds is the ink height the drawn rows should span.
        glyphs.addLineOfText (juce::Font ("Robot Bold", share * depth, juce::Font::bold), text, 0.0f, 0.0f);
        juce::Path outlines;
        glyphs.createPath (outlines);
        const float inkHeight = outlines.getBounds().getHeight();
        // The 1.5 tolerance allows for anti-aliased edge rows and the rounding of glyphs to pixel
        // rows.
        EXPECT_NEAR ((float)(bottom - top + 1), inkHeight, 1.5f) << text;
    }
}

// Reads colours only, so it runs without the fixture and without drawing.
TEST (LookAndFeelSet, GivesItsMembersTheirColours)
{
    Trellix_LookAndFeelSet set;
    const std::tuple<juce::LookAndFeel*, int, juce::uint32> cases[] = {
        {&set.rndRstButton, juce::TextButton::buttonColourId, 0xff252525},
        {&set.rndRstButton, juce::TextButton::textColourOnId, 0xff121212},
        {&set.flatComboBox, juce::PopupMenu::backgroundColourId, 0xfedddddd},
        {&set.flatComboBox, juce::ComboBox::backgroundColourId, 0xff9f9f9f},
        {&set.flatComboBox2, juce::PopupMenu::highlightedBackgroundColourId, 0x77000000},
        {&set.flatComboBox2, juce::ComboBox::textColourId, 0xffdddddd},
        {&set.flatComboBox2, juce::ComboBox::buttonColourId, 0xff303030},
        {&set.tabPanel, juce::TabbedComponent::outlineColourId, 0xffd1d1d1},
        {&set.tabPanel, juce::TabbedButtonBar::frontTextColourId, 0xff252525},
        {&set.ctrlSlider, juce::Slider::thumbColourId, 0x00000000},
        {&set.ctrlSlider, juce::Slider::rotarySliderOutlineColourId, 0x00000000},
        {&set.flatButton2, juce::TextButton::buttonOnColourId, 0xffd5d5d5},
        {&set.flatButton2, juce::TextButton::textColourOffId, 0xff656565},
    };
    for (const auto& [laf, id, argb] : cases)
        EXPECT_EQ (laf->findColour (id).getARGB(), argb) << std::hex << id;

    // Members without settings keep LookAndFeel_V3's colours.
    juce::LookAndFeel_V3 v3;
    // menuButton must report the same button colour as a plain LookAndFeel_V3.
    EXPECT_EQ (set.menuButton.findColour (juce::TextButton::buttonColourId), v3.findColour (juce::TextButton::buttonColourId));
}
