#include "panels/Trellix_PatternKeysSettingUnit.h"

#include "engine/ParameterIds.h"
#include "engine/SettingValues.h"
#include "panels/SettingUnitRows.h"
#include "plugin/ParameterText.h"

Trellix_PatternKeysSettingUnit::Trellix_PatternKeysSettingUnit (juce::AudioProcessorValueTreeState& tree)
{
    knob = std::make_unique<KeySlider> ("patternkeys");
    knob->setTitle ("Pattern keys");
    knob->setLookAndFeel (&lookAndFeels.flatNormalKnob);
    knob->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, false);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (*knob);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, trellix::ids::patternKeys, *knob);
    knob->addListener (this);

    display.setLookAndFeel (&lookAndFeels.noteDispLabel2);
    display.setColour (juce::Label::textColourId, juce::Colour (0xffcfcfcf));
    display.setJustificationType (juce::Justification::centred);
    display.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (display);

    name.setLookAndFeel (&lookAndFeels.paramNameLabel);
    name.setJustificationType (juce::Justification::centred);
    name.setEditable (false, false);
    name.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (name);

    handleAsyncUpdate();
    setOpaque (true);
}

Trellix_PatternKeysSettingUnit::~Trellix_PatternKeysSettingUnit()
{
    knob->removeListener (this);
    name.setLookAndFeel (nullptr);
    display.setLookAndFeel (nullptr);
    attachment.reset();
    knob.reset();
}

// The first key by the name the note displays use, as the engine reads the value.
void Trellix_PatternKeysSettingUnit::handleAsyncUpdate()
{
    const int note = trellix::setting::patternKeysNote ((float)knob->getValue());
    display.setText (note < 0 ? juce::String ("Off") : trellix::parameterText::noteName (note), juce::dontSendNotification);
}

void Trellix_PatternKeysSettingUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

// The reference key's column of the keyboard settings, from the same height: the name on
// the name row, the knob right under it, the note name beside the knob on the menu row
// (in the column's width, the display is as wide as the reference key's).
void Trellix_PatternKeysSettingUnit::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const auto [labelY, labelHeight, menuY, menuHeight] = trellix::settingRows::midiPage (h);
    const int gap = r (0.05 * w);

    name.setBounds (0, labelY, w, labelHeight);
    const int knobY = labelY + labelHeight;
    const int side = juce::jmin (r (0.58 * h), h - knobY, w);
    knob->setBounds (0, knobY, side, side);
    display.setBounds (side + gap, menuY, juce::jmax (0, w - side - gap), menuHeight);
}
