/*
 * Builds one labelled menu for speed, step size or start step, chosen by kind. The items are added
 * first, then the kind's parameter is bound through Trellix_ComboBoxItemIdAttachment with a
 * reading that turns values into item indexes. paint draws the caption text directly on the left,
 * and the menu takes the right half.
 */
#include "panels/Trellix_PanelMenu.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"

Trellix_PanelMenu::Trellix_PanelMenu (const juce::String& captionText, int kind, juce::AudioProcessorValueTreeState& tree)
    : caption (captionText)
{
    menu = std::make_unique<juce::ComboBox> ("panel menu");
    menu->setLookAndFeel (&lookAndFeels.flatComboBox2);
    menu->setEditableText (false);
    menu->setJustificationType (juce::Justification::centredLeft);
    menu->setTextWhenNothingSelected ("(Seq Speed)");
    menu->setTitle (caption);

    switch (kind)
    {
        case speed:
            menu->addItemList ({"1/32", "1/16", "1/8", "1/4"}, 1);
            break;
        // Item k reads "k+1 Step", so IDs 1..15 show 2..16 steps. A value whose stepCount is 2
        // reads as index 0, which is item ID 1, "2 Step".
        case stepSize:
            for (int k = 1; k <= 15; ++k)
                menu->addItem (juce::String (k + 1) + " " + "Step", k);
            break;
        default:
            for (int k = 1; k <= 16; ++k)
                menu->addItem (juce::String (k), k);
            break;
    }

    addAndMakeVisible (*menu);
    // The attachment is made after the items exist, so the first value it shows can land on an
    // item.
    attachment = std::make_unique<Trellix_ComboBoxItemIdAttachment> (tree, parameterIdFor (kind), *menu, itemIndexReadingFor (kind));
    setOpaque (true);
}

Trellix_PanelMenu::~Trellix_PanelMenu()
{
    // The attachment goes first, while the menu it was built on still exists.
    attachment.reset();
    menu.reset();
}

juce::String Trellix_PanelMenu::parameterIdFor (int kind)
{
    namespace ids = trellix::ids;
    switch (kind)
    {
        case speed:
            return ids::seqSpeed;
        case stepSize:
            return ids::seqStepSize;
        default:
            return ids::seqStartStep;
    }
}

// Which item plays for a value: the engine's own reading of the setting. Item k + 1 stands
// for speed index k, for k + 2 steps, and for start step k.
Trellix_ComboBoxItemIdAttachment::ValueReading Trellix_PanelMenu::itemIndexReadingFor (int kind)
{
    namespace setting = trellix::setting;
    switch (kind)
    {
        case speed:
            return setting::speedIndex;
        case stepSize:
            return [] (float value) { return setting::stepCount (value) - 2; };
        default:
            return setting::startStep;
    }
}

// The caption area spans 0.03 w to 0.45 w at full height. For w = 200 that is x 6, width 84,
// ending at 90, while the menu starts at 100.
juce::Rectangle<int> Trellix_PanelMenu::captionArea() const
{
    const int w = getWidth();
    const int left = juce::roundToInt (0.03 * w);
    return {left, 0, w - juce::roundToInt (0.55 * w) - left, getHeight()};
}

void Trellix_PanelMenu::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);

    const auto area = captionArea();
    g.setColour (juce::Colour (0xff393939));
    g.setFont (juce::Font ("Robot Bold", 0.78f * (float)area.getHeight(), juce::Font::bold));
    // The text is right-justified on one line, at 0.78 of the area's height. It may shrink to 70%
    // horizontal scale before it is cut off.
    g.drawFittedText (caption + " " + ":", area, juce::Justification::right, 1, 0.7f);
}

void Trellix_PanelMenu::resized()
{
    // The menu fills everything from half the width to the right edge.
    const int x = juce::roundToInt (0.5 * getWidth());
    menu->setBounds (x, 0, getWidth() - x, getHeight());
}
