#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The light combo boxes (root and scale menus, the plug-in and preset menus) and the popup
// menus they open. The box is a flat field in the look-and-feel's background colour over a
// darker bottom row, with a small triangle in the box's text colour. Popup items are flat
// rows: a darker field on the highlighted one, no tick marks, and inactive items faded unless
// ticked.
class Trellix_CLAF_FlatComboBox : public Trellix_CLAF_Common
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    // The framework's options, watching the box: a menu still open when the box goes (its
    // window closed) answers nothing.
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;

protected:
    // The triangle both combo-box kinds draw in their button area.
    static void drawComboBoxArrow (juce::Graphics&, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&);
};
