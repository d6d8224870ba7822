/*
 * Maps typeface names to TrueType data embedded in the plug-in, makes fonts under those names, and
 * reproduces the V2 placement of button text. makeFont creates fonts by name only, and
 * getTypefaceForFont resolves a name through the table when such a font is rendered. The table is
 * the only link between names and data. The indent helper is shared by the text-drawing method and
 * the width test, so both use the same box.
 */
#include "lookandfeel/Trellix_CLAF_Common.h"

#include "TrellixBinaryData.h"

namespace
{
// A name fonts can ask for, paired with the embedded bytes and byte count loaded for it.
struct EmbeddedFace
{
    const char* name;
    const char* data;
    int size;
};

// In lookup order; the first entry is also the fallback for every other name.
const EmbeddedFace embeddedFaces[] = {
    {"Robot Bold", TrellixBinaryData::RobotoBold_ttf, TrellixBinaryData::RobotoBold_ttfSize},
    {"Robot Medium", TrellixBinaryData::RobotoMedium_ttf, TrellixBinaryData::RobotoMedium_ttfSize},
    {"Robot Regular", TrellixBinaryData::RobotoRegular_ttf, TrellixBinaryData::RobotoRegular_ttfSize},
    {"Robot Bold Italic", TrellixBinaryData::RobotoBoldItalic_ttf, TrellixBinaryData::RobotoBoldItalic_ttfSize},
    {"DSEG7ClassicMini Regular", TrellixBinaryData::DSEG7ClassicBold_ttf, TrellixBinaryData::DSEG7ClassicBold_ttfSize},
    {"DSEG14ClassicMini Regular", TrellixBinaryData::DSEG14ClassicMiniRegular_ttf, TrellixBinaryData::DSEG14ClassicMiniRegular_ttfSize},
    {"Nevis", TrellixBinaryData::LeagueSpartanBold_ttf, TrellixBinaryData::LeagueSpartanBold_ttfSize},
    {"Arrows", TrellixBinaryData::TrellixArrows_ttf, TrellixBinaryData::TrellixArrows_ttfSize},
    {"Arrows2", TrellixBinaryData::TrellixArrows2_ttf, TrellixBinaryData::TrellixArrows2_ttfSize},
    {"Arrows3", TrellixBinaryData::TrellixArrows3_ttf, TrellixBinaryData::TrellixArrows3_ttfSize},
};
} // namespace

juce::Typeface::Ptr Trellix_CLAF_Common::getTypefaceForFont (const juce::Font& font)
{
    const auto& name = font.getTypefaceName();
    // Starting at the fallback means an unknown name still gets a face when the loop finds no
    // match.
    const EmbeddedFace* chosen = &embeddedFaces[0];

    for (const auto& face : embeddedFaces)
    {
        if (name == face.name) // juce::String's == is case-sensitive
        {
            chosen = &face;
            break;
        }
    }

    // Nothing is cached here: each call builds a typeface from the embedded bytes.
    return juce::Typeface::createSystemTypefaceFor (chosen->data, (size_t)chosen->size);
}

juce::Font Trellix_CLAF_Common::makeFont (const juce::String& typefaceName, float height, int styleFlags)
{
    // Style flags are passed through, but getTypefaceForFont ignores them when picking the data.
    return juce::Font (typefaceName, height, styleFlags);
}

namespace
{
// Left and right text indents of LookAndFeel_V2's button text box.
std::pair<int, int> standardIndents (juce::TextButton& button, const juce::Font& font)
{
    // For example, a 100x30 button with a 20 px font: corner 15 and font term 12 give indents of
    // min(12, 2 + 7) = 9 each, or 2 + 3 = 5 on a connected side.
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    return {juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2)),
            juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2))};
}
} // namespace

int Trellix_CLAF_Common::standardButtonTextWidth (juce::TextButton& button, const juce::Font& font)
{
    const auto [leftIndent, rightIndent] = standardIndents (button, font);
    return button.getWidth() - leftIndent - rightIndent;
}

bool Trellix_CLAF_Common::drawStandardButtonText (juce::Graphics& g, juce::TextButton& button, float minimumHorizontalScale)
{
    const auto font = g.getCurrentFont();
    const int h = button.getHeight();
    // Capped at 4: a 30-pixel button gets 4, while a 10-pixel one gets 3.
    const int yIndent = juce::jmin (4, juce::roundToInt (0.3f * (float)h));
    const auto [leftIndent, rightIndent] = standardIndents (button, font);
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    // On a narrow button the indents can use up the width: 10 px with indents of 5 and 5 leaves 0,
    // and nothing is drawn.
    if (textWidth < 1)
        return false;

    g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, h - yIndent * 2, juce::Justification::centred, 1,
                      minimumHorizontalScale);
    return true;
}
