/*
 * Builds the keyboard settings panel: four menus bound through item-ID attachments, a key
 * reference knob bound through a slider attachment, a label naming the knob's note, and five
 * captions. The constructor calls handleAsyncUpdate once to fill the label, and the panel listens
 * to the knob.
 */
#include "panels/Trellix_KeyboardSettingUnit.h"

#include "engine/KeyboardSettings.h"
#include "engine/ParameterIds.h"
#include "panels/SettingUnitRows.h"
#include "plugin/ParameterText.h"

namespace
{
namespace keys = trellix::keys;

// Describes one menu: its parameter, its title, the item texts in ID order from 1, and the reading
// that turns a value into a zero-based item index.
struct MenuSpec
{
    const char* parameterID;
    const char* title;
    std::initializer_list<const char*> items;
    Trellix_ComboBoxItemIdAttachment::ValueReading reading;
};

// Each reading is the engine's own interpretation of the value, and the attachment shows its
// result k as ID k + 1.
int modeItem (float v)
{
    return (int)keys::modeFromValue (v);
}
int intervalItem (float v)
{
    return (int)keys::intervalFromValue (v);
}
int latchItem (float v)
{
    return (int)keys::latchFromValue (v);
}
int thruItem (float v)
{
    return keys::thruFromValue (v) ? 1 : 0;
}
} // namespace

Trellix_KeyboardSettingUnit::Trellix_KeyboardSettingUnit (juce::AudioProcessorValueTreeState& tree)
{
    namespace ids = trellix::ids;

    // Each item list must follow its reading: the item at position k is the one the reading
    // returns k for.
    const MenuSpec specs[] = {
        {ids::keyMode, "Key mode", {"Off", "Transpose", "Trigger"}, modeItem},
        {ids::keyTranspose, "Key transpose", {"Chromatic", "In Scale"}, intervalItem},
        {ids::keyLatch, "Latch", {"Off", "On", "Pedal"}, latchItem},
        {ids::midiThru, "MIDI thru", {"Off", "On"}, thruItem},
    };

    for (size_t i = 0; i < std::size (specs); ++i)
    {
        auto& menu = menus[i];
        menu = std::make_unique<juce::ComboBox> (specs[i].title);
        menu->setTitle (specs[i].title);
        menu->setLookAndFeel (&lookAndFeels.flatComboBox2);
        menu->setEditableText (false);
        menu->setJustificationType (juce::Justification::centred);
        int id = 1;
        for (const auto* item : specs[i].items)
            menu->addItem (item, id++);
        addAndMakeVisible (*menu);
        // The attachment selects the current value's item as it is made, so it is made after the
        // items are added.
        menuAttachments[i] = std::make_unique<Trellix_ComboBoxItemIdAttachment> (tree, specs[i].parameterID, *menu, specs[i].reading);
    }

    referenceKnob = std::make_unique<ReferenceSlider> ("keyref");
    referenceKnob->setTitle ("Key reference");
    referenceKnob->setLookAndFeel (&lookAndFeels.flatNormalKnob);
    referenceKnob->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, false);
    referenceKnob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    referenceKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (*referenceKnob);
    referenceAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, ids::keyReference, *referenceKnob);
    // The listener is added after the attachment has set the knob's first value, so that setting
    // brings no callback.
    referenceKnob->addListener (this);

    referenceDisplay.setLookAndFeel (&lookAndFeels.noteDispLabel2);
    referenceDisplay.setColour (juce::Label::textColourId, juce::Colour (0xffcfcfcf));
    referenceDisplay.setJustificationType (juce::Justification::centred);
    referenceDisplay.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (referenceDisplay);

    // The captions follow the layout columns: mode, reference, transpose, latch, thru.
    for (auto* text : {"Key Mode", "Key Ref", "Key Transpose", "Latch", "MIDI Thru"})
    {
        auto* label = names.add (new juce::Label ("Param Labels", text));
        label->setLookAndFeel (&lookAndFeels.paramNameLabel);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    handleAsyncUpdate();
    setOpaque (true);
}

Trellix_KeyboardSettingUnit::~Trellix_KeyboardSettingUnit()
{
    // The listener goes first, so teardown brings no callback; each attachment is reset before the
    // control it binds.
    referenceKnob->removeListener (this);
    names.clear();
    referenceDisplay.setLookAndFeel (nullptr);
    referenceAttachment.reset();
    referenceKnob.reset();
    for (auto& a : menuAttachments)
        a.reset();
    for (auto& m : menus)
        m.reset();
}

// The reference key by the name the note displays use.
void Trellix_KeyboardSettingUnit::handleAsyncUpdate()
{
    // The knob's value goes through the engine's reference reading first, so the label names the
    // key the engine uses.
    const auto text = trellix::parameterText::noteName (trellix::keys::referenceFromValue ((float)referenceKnob->getValue()));
    referenceDisplay.setText (text, juce::dontSendNotification);
}

void Trellix_KeyboardSettingUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

// Five columns, each a name over its control: the menus on one row, the reference knob with
// its note name beside it.
void Trellix_KeyboardSettingUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const auto [labelY, labelHeight, menuY, menuHeight] = trellix::settingRows::midiPage (h);
    const int gap = r (0.02 * w);

    // Column widths as shares of the unit: mode, reference, transpose, latch, thru.
    const double shares[] = {0.2, 0.2, 0.22, 0.16, 0.14};
    int x = 0;
    for (int column = 0; column < 5; ++column)
    {
        // Each column is its share of the width less one gap. For w = 500 the gap is 10 and the
        // mode column is 90 wide.
        const int width = r (shares[column] * w) - gap;
        names[column]->setBounds (x, labelY, width, labelHeight);

        if (column == 1)
        {
            // Right under its name, never over it.
            const int knobY = labelY + labelHeight;
            // A square 58% of the height, cut down to the room below the caption so that it stays
            // inside the unit.
            const int knob = juce::jmin (r (0.58 * h), h - knobY);
            referenceKnob->setBounds (x, knobY, knob, knob);
            // The note label fills the column to the right of the knob at the menu row; jmax keeps
            // its width from going below zero.
            referenceDisplay.setBounds (referenceKnob->getRight() + gap / 2, menuY, juce::jmax (0, width - knob - gap / 2), menuHeight);
        }
        else
            menus[column == 0 ? 0 : column - 1]->setBounds (x, menuY, width, menuHeight);

        x += width + gap;
    }
}
