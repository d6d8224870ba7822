/*
 * Draws combo boxes as a flat field in the background colour over a one-pixel darker bottom line,
 * with a downward triangle in the text colour. Their popup menus draw items, separators, submenu
 * arrows and section headers in the embedded fonts. The popup options are tied to the box with a
 * deletion check.
 */
#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"

void Trellix_CLAF_FlatComboBox::drawComboBoxArrow (juce::Graphics& g, int buttonX, int buttonY, int buttonW, int buttonH,
                                                   juce::ComboBox& box)
{
    using namespace juce;
    const float bx = (float)buttonX;
    const float by = (float)buttonY;
    const float bw = (float)buttonW;
    const float bh = (float)buttonH;

    Path arrow;
    // Apex at 65% of the height in the middle, base at 45% from 30% to 70% of the width: in a
    // 20x20 area, the apex is at (10, 13) and the base runs from (6, 9) to (14, 9), offset by the
    // area's origin.
    arrow.addTriangle (bx + 0.5f * bw, by + 0.65f * bh, bx + 0.7f * bw, by + 0.45f * bh, bx + 0.3f * bw, by + 0.45f * bh);
    // Disabled boxes draw the arrow at 30% alpha.
    g.setColour (box.findColour (ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrow);
}

void Trellix_CLAF_FlatComboBox::drawComboBox (juce::Graphics& g, int, int, bool, int buttonX, int buttonY, int buttonW, int buttonH,
                                              juce::ComboBox& box)
{
    using namespace juce;
    const Colour background = findColour (ComboBox::backgroundColourId);
    // The whole box is filled darker first, then the field covers all but the last row, which
    // leaves a one-pixel darker line.
    g.fillAll (background.darker (0.5f));

    auto field = box.getLocalBounds();
    field.removeFromBottom (1);
    g.setColour (background);
    g.fillRect (field);

    drawComboBoxArrow (g, buttonX, buttonY, buttonW, buttonH, box);
}

juce::Font Trellix_CLAF_FlatComboBox::getComboBoxFont (juce::ComboBox& box)
{
    return makeFont ("Robot Medium", 0.68f * (float)box.getHeight());
}

juce::PopupMenu::Options Trellix_CLAF_FlatComboBox::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // The base options are kept and only the deletion check on the box is added.
    return Trellix_CLAF_Common::getOptionsForComboBoxPopupMenu (box, label).withDeletionCheck (box);
}

void Trellix_CLAF_FlatComboBox::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                                   bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                   const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                   const juce::Colour* textColourToUse)
{
    using namespace juce;

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Two one-pixel lines near the middle, inset 5 px from each side; in a 10-pixel area, 4
        // rows are skipped and the lines fall on rows 4 and 5.
        r.removeFromTop (r.getHeight() / 2 - 1);
        g.setColour (Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (Colour (0x44000000));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // The caller's colour is used unless the item is highlighted, in which case the highlighted
    // text colour replaces it.
    Colour textColour = textColourToUse != nullptr ? *textColourToUse : findColour (PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        textColour = findColour (PopupMenu::highlightedTextColourId);
    }

    g.setColour (textColour);

    // A ticked item stays fully opaque even when inactive.
    if (!isActive && !isTicked)
        g.setOpacity (0.3f);

    g.setFont (makeFont ("Robot Medium", 0.65f * (float)area.getHeight()));

    // The icon column is 5/4 of the row height: a 22-pixel item has r 20 high, a column 25 wide,
    // 19x14 after reducing by 3, and a drawing width halved to 9.5.
    auto iconArea = r.removeFromLeft ((r.getHeight() * 5) / 4).reduced (3).toFloat();
    iconArea.setWidth (iconArea.getWidth() * 0.5f);

    if (icon != nullptr)
        icon->drawWithin (g, iconArea, RectanglePlacement::centred | RectanglePlacement::onlyReduceInSize, 1.0f);

    if (hasSubMenu)
    {
        const float arrowH = 0.6f * getPopupMenuFont().getAscent();
        // The arrow's strip is taken from r before the text box is built, so the text does not
        // extend under it.
        const float x = (float)r.removeFromRight ((int)arrowH).getX();
        const float halfH = r.toFloat().getCentreY();

        Path path;
        path.addTriangle (x, halfH - arrowH * 0.5f, x, halfH + arrowH * 0.5f, x + arrowH * 0.6f, halfH);
        g.fillPath (path);
    }

    // Keeps a right margin of 5% of the item width.
    r.removeFromRight ((int)(0.05f * (float)area.getWidth()));
    const int top = (int)(0.1f * (float)r.getHeight());
    const Rectangle<int> textBox (r.getX(), top, r.getWidth(), r.getHeight() - top);
    // A minimum scale of 0.01 lets long text squeeze almost without limit to stay on one line.
    g.drawFittedText (text, textBox, Justification::centredLeft, 1, 0.01f);

    if (shortcutKeyText.isNotEmpty())
    {
        Font f2 = getPopupMenuFont();
        // Capped at area height / 0.7, then scaled by 0.75: a 15 px popup font in a 20 px row
        // stays 15 and becomes 11.25.
        f2.setHeight (jmin (f2.getHeight(), (float)area.getHeight() / 0.7f) * 0.75f);
        f2.setHorizontalScale (0.95f);
        g.setFont (f2);
        g.drawText (shortcutKeyText, textBox, Justification::centredRight, true);
    }
}

void Trellix_CLAF_FlatComboBox::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                            const juce::String& sectionName)
{
    using namespace juce;
    // Asks for bold italic, but getTypefaceForFont picks data by name only, so the "Robot Medium"
    // file is what is drawn.
    g.setFont (makeFont ("Robot Medium", 0.7f * (float)area.getHeight(), Font::bold | Font::italic));
    g.setColour (findColour (PopupMenu::headerTextColourId));
    // The header is indented 12 px from the left, narrowed by 16 px in all, and aligned to the
    // bottom of the area.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16, area.getHeight(), Justification::bottomLeft, 1,
                      0.0f);
}
