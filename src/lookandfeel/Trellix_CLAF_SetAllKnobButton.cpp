/*
 * Draws the set-all buttons with no body and one glyph chosen by the button's name from a fixed
 * table. glyphForName searches the table in order and returns a pointer into static storage, which
 * stays valid for the life of the program. drawButtonText rotates the graphics about the button's
 * centre when the glyph asks for it, then fits the glyph into an inset box.
 */
#include "lookandfeel/Trellix_CLAF_SetAllKnobButton.h"

const Trellix_CLAF_SetAllKnobButton::Glyph* Trellix_CLAF_SetAllKnobButton::glyphForName (const juce::String& buttonName)
{
    using juce::Justification;
    using juce::MathConstants;
    // "H": a downward triangle over a bar; "J": an upward triangle; "s": two bars converging on the middle.
    static const std::pair<const char*, Glyph> table[] = {
        {"max", {"H", MathConstants<float>::pi, Justification::centred}},
        {"up", {"J", 0.0f, Justification::centred}},
        {"c", {"s", 0.0f, Justification::centred}},
        {"down", {"J", MathConstants<float>::pi, Justification::centredTop}},
        {"min", {"H", 0.0f, Justification::centred}},
        {"left", {"J", 1.5f * MathConstants<float>::pi, Justification::centred}},
        {"right", {"J", 0.5f * MathConstants<float>::pi, Justification::centred}},
    };

    // A linear, case-sensitive match where the first matching entry wins.
    for (const auto& [name, glyph] : table)
        if (buttonName == name)
            return &glyph;

    return nullptr;
}

void Trellix_CLAF_SetAllKnobButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                          bool isMouseOverButton, bool)
{
    if (isMouseOverButton)
    {
        // Hover is the only state that draws anything here; the body stays transparent.
        g.setColour (juce::Colour (0xff121212).withAlpha (0.4f));
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}

void Trellix_CLAF_SetAllKnobButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    const auto bounds = button.getLocalBounds();
    const Font font = makeFont ("Arrows2", (float)(int)(0.88f * (float)bounds.getHeight()));

    const auto* glyph = glyphForName (button.getName());
    // Nothing is drawn for a name with no glyph, or when standardButtonTextWidth reports less than
    // one pixel.
    if (glyph == nullptr || standardButtonTextWidth (button, font) < 1)
        return;

    g.setFont (font);
    g.setColour (button.isMouseButtonDown() ? Colour (0xffcccccc) : Colour (0xff898989).darker (0.9f));

    // The transform is skipped when the rotation is zero. Turning about the centre keeps the glyph
    // in place, so π just turns it upside down.
    if (glyph->rotation != 0.0f)
        g.addTransform (AffineTransform::rotation (glyph->rotation, (float)(bounds.getX() + bounds.getWidth() / 2),
                                                   (float)(bounds.getY() + bounds.getHeight() / 2)));

    // The glyph is fitted into a box inset by 18% on every side.
    g.drawFittedText (glyph->text, bounds.reduced ((int)(0.18f * (float)bounds.getWidth()), (int)(0.18f * (float)bounds.getHeight())),
                      glyph->justification, 1, 0.1f);
}
