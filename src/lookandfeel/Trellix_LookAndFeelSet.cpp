/*
 * Colours the shared look-and-feel objects once, at construction. Helpers set the popup-menu,
 * combo-box and text-button colour IDs, and the constructor applies them member by member. Members
 * not named here are given no colours by this code.
 */
#include "lookandfeel/Trellix_LookAndFeelSet.h"

namespace
{
// Both flat combo boxes get this popup scheme, so their menus look alike whatever the boxes' own
// colours.
void setPopupMenuColours (juce::LookAndFeel& laf)
{
    using juce::PopupMenu;
    laf.setColour (PopupMenu::backgroundColourId, juce::Colour (0xfedddddd));
    laf.setColour (PopupMenu::textColourId, juce::Colour (0xff121212));
    laf.setColour (PopupMenu::highlightedBackgroundColourId, juce::Colour (0x77000000));
    laf.setColour (PopupMenu::highlightedTextColourId, juce::Colour (0xffeeeeee));
    laf.setColour (PopupMenu::headerTextColourId, juce::Colour (0xdd121212));
}

// The arguments are 0xAARRGGBB values, in the order background, arrow, text, button.
void setComboBoxColours (juce::LookAndFeel& laf, juce::uint32 background, juce::uint32 arrow, juce::uint32 text, juce::uint32 button)
{
    using juce::ComboBox;
    laf.setColour (ComboBox::backgroundColourId, juce::Colour (background));
    laf.setColour (ComboBox::arrowColourId, juce::Colour (arrow));
    laf.setColour (ComboBox::textColourId, juce::Colour (text));
    laf.setColour (ComboBox::buttonColourId, juce::Colour (button));
}

void setTextButtonColours (juce::LookAndFeel& laf, juce::uint32 button, juce::uint32 buttonOn, juce::uint32 textOff, juce::uint32 textOn)
{
    using juce::TextButton;
    laf.setColour (TextButton::buttonColourId, juce::Colour (button));
    laf.setColour (TextButton::buttonOnColourId, juce::Colour (buttonOn));
    laf.setColour (TextButton::textColourOffId, juce::Colour (textOff));
    laf.setColour (TextButton::textColourOnId, juce::Colour (textOn));
}
} // namespace

Trellix_LookAndFeelSet::Trellix_LookAndFeelSet()
{
    using namespace juce;

    // Randomize/reset buttons are dark when off and light when on, with the text colours swapped
    // so the text contrasts with the fill.
    setTextButtonColours (rndRstButton, 0xff252525, 0xffd0d0d0, 0xffbbbbbb, 0xff121212);

    setPopupMenuColours (flatComboBox);
    setComboBoxColours (flatComboBox, 0xff9f9f9f, 0xff454545, 0xff363636, 0xffcccccc);

    setPopupMenuColours (flatComboBox2);
    // This is the dark variant: the same arrow colour as the light box, but a near-black
    // background with light text.
    setComboBoxColours (flatComboBox2, 0xff121212, 0xff454545, 0xffdddddd, 0xff303030);

    tabPanel.setColour (TabbedComponent::outlineColourId, Colour (0xffd1d1d1));
    tabPanel.setColour (TabbedButtonBar::frontTextColourId, Colour (0xff252525));
    tabPanel.setColour (TabbedButtonBar::tabTextColourId, Colour (0xffc0c0c0));

    // All five slider colours are set to fully transparent, which suits the control slider's use
    // as an invisible slider over labels and buttons.
    for (auto id : {Slider::backgroundColourId, Slider::thumbColourId, Slider::trackColourId, Slider::rotarySliderFillColourId,
                    Slider::rotarySliderOutlineColourId})
        ctrlSlider.setColour (id, Colour (0x00000000));

    setTextButtonColours (flatButton2, 0xff121212, 0xffd5d5d5, 0xff656565, 0xff121212);
}
