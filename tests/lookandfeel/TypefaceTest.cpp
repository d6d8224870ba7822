/*
 * Checks how TRELLIX_CustomLookAndFeel maps a requested font name to one of its embedded
 * typefaces. It also checks that text drawn while it is the desktop default uses those faces. In
 * the cases, the name alone picks the face, whatever the style flags. Matching is exact and
 * case-sensitive, and any unknown, empty or absent name resolves to Roboto Bold. The rendering
 * tests compare whole 200 x 40 images of the same text under different names. A final check
 * derives the alert window font heights from the button height.
 */
#include "RenderHelpers.h"
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"

namespace
{
struct TypefaceCase
{
    const char* requestedName; // nullptr: a font made without a name (the default sans-serif placeholder)
    int styleFlags;
    const char* family; // as declared in the embedded file
    const char* style;
};

// Lower-case and upper-case spellings of known names fall back to the bold face, so a lookup must
// match the name's exact case.
const TypefaceCase typefaceCases[] = {
    {"Robot Bold", juce::Font::bold, "Roboto", "Bold"},
    {"Robot Medium", juce::Font::bold, "Roboto", "Medium"},
    {"Robot Medium", juce::Font::italic, "Roboto", "Medium"},
    {"Robot Regular", juce::Font::bold, "Roboto", "Regular"},
    {"Robot Bold Italic", juce::Font::plain, "Roboto", "Bold Italic"},
    {"DSEG7ClassicMini Regular", juce::Font::bold, "DSEG7 Classic", "Bold"},
    {"DSEG14ClassicMini Regular", juce::Font::bold, "DSEG14 Classic Mini", "Regular"},
    {"Nevis", juce::Font::bold, "League Spartan", "Bold"},
    {"Arrows", juce::Font::bold, "Trellix Arrows", "Regular"},
    {"Arrows2", juce::Font::bold, "Trellix Arrows 2", "Regular"},
    {"Arrows3", juce::Font::bold, "Trellix Arrows 3", "Regular"},
    // Everything else falls back to the bold face.
    {"Robot Black", juce::Font::bold, "Roboto", "Bold"},
    {"robot medium", juce::Font::bold, "Roboto", "Bold"},
    {"ROBOT BOLD", juce::Font::plain, "Roboto", "Bold"},
    {"nevis", juce::Font::bold, "Roboto", "Bold"},
    {"Distant Galaxy", juce::Font::bold, "Roboto", "Bold"},
    {"DejaVu Sans", juce::Font::plain, "Roboto", "Bold"},
    {"", juce::Font::plain, "Roboto", "Bold"},
    {nullptr, juce::Font::plain, "Roboto", "Bold"},
};
} // namespace

TEST (TypefaceResolution, NamesSelectTheirEmbeddedFileExactlyAndEverythingElseFallsBackToRobotBold)
{
    TRELLIX_CustomLookAndFeel laf;

    for (const auto& c : typefaceCases)
    {
        // A null name builds a font with only a height, so it carries the default placeholder
        // name.
        const juce::Font font = c.requestedName != nullptr ? juce::Font (c.requestedName, 14.0f, c.styleFlags) : juce::Font (14.0f);
        const auto typeface = laf.getTypefaceForFont (font);
        // ASSERT stops before the null typeface would be dereferenced below.
        ASSERT_NE (typeface, nullptr) << (c.requestedName ? c.requestedName : "(default)");
        EXPECT_EQ (typeface->getName(), c.family) << (c.requestedName ? c.requestedName : "(default)");
        EXPECT_EQ (typeface->getStyle(), c.style) << (c.requestedName ? c.requestedName : "(default)");
    }
}

TEST (TypefaceResolution, EveryLookupCreatesAFreshTypeface)
{
    TRELLIX_CustomLookAndFeel laf;
    const juce::Font font ("Nevis", 10.0f, juce::Font::bold);
    // Both returned pointers live until the end of the comparison, so equal addresses could only
    // mean the same object was returned twice.
    EXPECT_NE (laf.getTypefaceForFont (font).get(), laf.getTypefaceForFont (font).get());
}

namespace
{
// Draws text in black, 30 high, bold and centred in 200 x 40, so only the resolved face changes
// between calls.
juce::Image renderText (const juce::String& typefaceName, const juce::String& text)
{
    return render::with (200, 40,
                         [&] (juce::Graphics& g)
                         {
                             g.setColour (juce::Colours::black);
                             g.setFont (juce::Font (typefaceName, 30.0f, juce::Font::bold));
                             g.drawText (text, 0, 0, 200, 40, juce::Justification::centred);
                         });
}
} // namespace

TEST_F (LookAndFeelTest, TextDrawnWhileTheDefaultIsInstalledUsesTheEmbeddedFaces)
{
    const auto bold = renderText ("Robot Bold", "Quorvane 123");
    EXPECT_GT (render::countNonTransparent (bold), 100);
    // "Robot Black" and an unknown name resolve to the same face as "Robot Bold", so their images
    // match pixel for pixel. "Robot Medium" and "Nevis" resolve to other files and must differ.
    EXPECT_EQ (render::countDifferences (bold, renderText ("Robot Black", "Quorvane 123")), 0);
    EXPECT_EQ (render::countDifferences (bold, renderText ("Some Unknown Face", "Quorvane 123")), 0);
    EXPECT_GT (render::countDifferences (bold, renderText ("Robot Medium", "Quorvane 123")), 0);
    EXPECT_GT (render::countDifferences (bold, renderText ("Nevis", "Quorvane 123")), 0);
}

TEST_F (LookAndFeelTest, ReinstallingADefaultLookAndFeelKeepsTheEmbeddedFaces)
{
    const auto before = renderText ("Nevis", "C#5");

    {
        // An editor closing and opening again: the desktop falls back to JUCE's default,
        // then a new default of ours is installed.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        // Emptying the cache after each default change forces the next lookup through whichever
        // default is installed.
        juce::Typeface::clearTypefaceCache();
        TRELLIX_CustomLookAndFeel reopened;
        juce::LookAndFeel::setDefaultLookAndFeel (&reopened);
        juce::Typeface::clearTypefaceCache();
        EXPECT_EQ (render::countDifferences (before, renderText ("Nevis", "C#5")), 0);
        // Restores the fixture's default before reopened is destroyed at the end of the block.
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }
}

TEST (AlertWindowFonts, AreRobotMediumScaledFromTheButtonHeight)
{
    TRELLIX_CustomLookAndFeel laf;
    // The 28-pixel button height is the base for the three fonts: title 0.4 * 28 = 11.2, message
    // 0.7 * 28 = 19.6 and general 0.5 * 28 = 14.
    EXPECT_EQ (laf.getAlertWindowButtonHeight(), 28);

    const std::pair<juce::Font, float> cases[] = {
        {laf.getAlertWindowTitleFont(), 11.2f}, {laf.getAlertWindowMessageFont(), 19.6f}, {laf.getAlertWindowFont(), 14.0f}};
    for (const auto& [font, height] : cases)
    {
        EXPECT_EQ (font.getTypefaceName(), "Robot Medium");
        EXPECT_FLOAT_EQ (font.getHeight(), height);
    }
}
