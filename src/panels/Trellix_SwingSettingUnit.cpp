#include "panels/Trellix_SwingSettingUnit.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"
#include "panels/SettingUnitRows.h"

Trellix_SwingSettingUnit::Trellix_SwingSettingUnit (juce::AudioProcessorValueTreeState& tree)
{
    namespace ids = trellix::ids;

    // The rotary settings of the other settings knobs; range and default come from the
    // parameter through the attachment.
    amountKnob = std::make_unique<juce::Slider> ("swing");
    amountKnob->setTitle ("Swing amount");
    amountKnob->setLookAndFeel (&lookAndFeels.flatNormalKnob);
    amountKnob->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, false);
    amountKnob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    amountKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (*amountKnob);
    amountAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, ids::swingAmount, *amountKnob);

    // Colours as the settings unit sets them on the same look-and-feel.
    lookAndFeels.flatComboBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff323232));
    lookAndFeels.flatComboBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffcfcfcf));
    gridMenu = std::make_unique<juce::ComboBox> ("Swing Grid Menu");
    gridMenu->setTitle ("Swing grid");
    gridMenu->setLookAndFeel (&lookAndFeels.flatComboBox);
    gridMenu->setEditableText (false);
    gridMenu->setJustificationType (juce::Justification::centredLeft);
    addSwingGridItems (*gridMenu);
    addAndMakeVisible (*gridMenu);
    gridAttachment = std::make_unique<Trellix_ComboBoxItemIdAttachment> (tree, ids::swingTimeSig, *gridMenu, trellix::setting::swingGrid);

    for (auto* text : {"Swing", "Swing Grid"})
    {
        auto* label = paramLabels.add (new juce::Label ("Param Labels", text));
        label->setLookAndFeel (&lookAndFeels.paramNameLabel);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    setOpaque (true);
}

Trellix_SwingSettingUnit::~Trellix_SwingSettingUnit()
{
    paramLabels.clear();
    gridAttachment.reset();
    gridMenu.reset();
    amountAttachment.reset();
    amountKnob.reset();
}

void Trellix_SwingSettingUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

// The settings unit's sizes, from the width it has (this unit's width / share): knob side,
// gap between knobs, name-label width and the knob row's top; the menu row of its root
// and scale menus.
void Trellix_SwingSettingUnit::resized()
{
    const double rowWidth = getWidth() / widthPerRowUnitWidth;
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const auto rows = trellix::settingRows::seqSettingsPage (rowWidth, h);
    const int d = rows.knobSide, e = rows.knobGap, f = rows.knobTop, labelHeight = rows.labelHeight;
    const int t = r (0.14 * rowWidth);

    // The knob first, a knob gap in from the left, its name under it.
    const int knobX = e;
    amountKnob->setBounds (knobX, f, d, d);
    paramLabels[0]->setBounds (knobX + d / 2 - t / 2, f + d, t, labelHeight);

    // The menu on the settings unit's menu row, its name above it level with the knob.
    const int menuX = knobX + d + e;
    const int menuWidth = r (0.12 * rowWidth);
    gridMenu->setBounds (menuX, rows.menuY, menuWidth, rows.menuHeight);
    paramLabels[1]->setBounds (menuX + menuWidth / 2 - t / 2, f + d / 2 - labelHeight / 2, t, labelHeight);
}
