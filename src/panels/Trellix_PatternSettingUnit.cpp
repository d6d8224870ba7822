#include "panels/Trellix_PatternSettingUnit.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"
#include "panels/SettingUnitRows.h"

namespace
{
// One item per whole value of the parameter, named as the host names that value.
void addValueItems (juce::ComboBox& menu, juce::RangedAudioParameter& parameter)
{
    const int last = juce::roundToInt (parameter.getNormalisableRange().end);
    for (int value = 0; value <= last; ++value)
        menu.addItem (parameter.getText (parameter.convertTo0to1 ((float)value), 64), value + 1);
}
} // namespace

Trellix_PatternSettingUnit::Trellix_PatternSettingUnit (juce::AudioProcessorValueTreeState& tree)
{
    namespace ids = trellix::ids;
    namespace setting = trellix::setting;

    const struct
    {
        const char* parameterID;
        const char* name;
        Trellix_ComboBoxItemIdAttachment::ValueReading reading;
    } specs[] = {
        {ids::switchAt, "Switch At", setting::switchAt},
        {ids::chain, "Chain", setting::chain},
    };

    // Colours as the settings unit sets them on the same look-and-feel.
    lookAndFeels.flatComboBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323232));
    lookAndFeels.flatComboBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffcfcfcf));

    for (size_t i = 0; i < std::size (specs); ++i)
    {
        auto& menu = menus[i];
        menu = std::make_unique<juce::ComboBox> (specs[i].name);
        menu->setTitle (specs[i].name);
        menu->setLookAndFeel (&lookAndFeels.flatComboBox);
        menu->setEditableText (false);
        menu->setJustificationType (juce::Justification::centredLeft);
        addValueItems (*menu, *tree.getParameter (specs[i].parameterID));
        addAndMakeVisible (*menu);
        menuAttachments[i] = std::make_unique<Trellix_ComboBoxItemIdAttachment> (tree, specs[i].parameterID, *menu, specs[i].reading);

        auto* label = names.add (new juce::Label ("Param Labels", specs[i].name));
        label->setLookAndFeel (&lookAndFeels.paramNameLabel);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    setOpaque (true);
}

Trellix_PatternSettingUnit::~Trellix_PatternSettingUnit()
{
    names.clear();
    for (auto& a : menuAttachments)
        a.reset();
    for (auto& m : menus)
        m.reset();
}

void Trellix_PatternSettingUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

// The swing unit's rows, from the row's settings unit width (this unit's width / share):
// the names level with the knobs' centres, the menus on the menu row of the root and scale
// menus. "Switch At" gets a little more than the scale menu's width for its longest text.
// The first column starts at the unit's edge: the song unit's own margin keeps it as far
// from Follow Song as the swing grid menu is.
void Trellix_PatternSettingUnit::resized()
{
    const double rowWidth = getWidth() / widthPerRowUnitWidth;
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const auto rows = trellix::settingRows::seqSettingsPage (rowWidth, h);
    const int labelHeight = rows.labelHeight;
    const int labelY = rows.knobTop + rows.knobSide / 2 - labelHeight / 2;
    const int menuY = rows.menuY, menuHeight = rows.menuHeight, e = rows.knobGap;

    const int widths[] = {r (0.24 * rowWidth), r (0.14 * rowWidth)};
    int x = 0;
    for (int i = 0; i < 2; ++i)
    {
        menus[i]->setBounds (x, menuY, widths[i], menuHeight);
        names[i]->setBounds (x, labelY, widths[i], labelHeight);
        x += widths[i] + e;
    }
}
