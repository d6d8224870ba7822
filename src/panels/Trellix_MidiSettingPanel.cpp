/*
 * Builds the Midi page. The page has a caption, the output channel knob with its name, and two
 * child units for the keyboard and pattern-key settings. Each child unit takes the same value tree
 * and binds its own parameters. The knob is bound through a SliderAttachment, which hands it the
 * parameter's range, and SnapSlider floors each dragged value within that range.
 */
#include "panels/Trellix_MidiSettingPanel.h"

#include "engine/ParameterIds.h"

Trellix_MidiSettingPanel::Trellix_MidiSettingPanel (juce::AudioProcessorValueTreeState& tree)
{
    caption.setText ("Midi", juce::dontSendNotification);
    caption.setLookAndFeel (&lookAndFeels.panelLabel);
    caption.setEditable (false, false);
    addAndMakeVisible (caption);

    outChannelLabel.setText ("Out CH", juce::dontSendNotification);
    outChannelLabel.setLookAndFeel (&lookAndFeels.simpleNameLabel);
    outChannelLabel.setEditable (false, false);
    outChannelLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (outChannelLabel);

    channelKnob = std::make_unique<SnapSlider>();
    channelKnob->setName ("ch");
    channelKnob->setTitle ("MIDI output channel");
    channelKnob->setLookAndFeel (&lookAndFeels.flatNormalKnob);
    // Angles are measured clockwise from twelve o'clock. The travel runs from 234° round to 126°,
    // a 252° sweep centred on the top with the gap at the bottom.
    channelKnob->setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, false);
    channelKnob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    channelKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (*channelKnob);
    // The attachment is made only after the knob is fully set up, so it takes over a finished
    // slider.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, trellix::ids::midiChannel, *channelKnob);

    keyboardUnit = std::make_unique<Trellix_KeyboardSettingUnit> (tree);
    addAndMakeVisible (*keyboardUnit);
    patternKeysUnit = std::make_unique<Trellix_PatternKeysSettingUnit> (tree);
    addAndMakeVisible (*patternKeysUnit);

    setOpaque (true);
}

// Attachments and units are reset before the knob they refer to. The labels' look-and-feel is
// cleared so they hold no pointer into lookAndFeels.
Trellix_MidiSettingPanel::~Trellix_MidiSettingPanel()
{
    patternKeysUnit.reset();
    keyboardUnit.reset();
    attachment.reset();
    channelKnob.reset();
    outChannelLabel.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

juce::Slider& Trellix_MidiSettingPanel::getChannelKnob() noexcept
{
    return *channelKnob;
}

void Trellix_MidiSettingPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_MidiSettingPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const int captionX = r (0.008 * w);
    const int captionY = r (0.04 * h);
    // The caption's right edge sits near 0.053 w and its bottom near 0.27 h.
    caption.setBounds (captionX, captionY, w - r (0.947 * w) - captionX, h - r (0.73 * h) - captionY);

    // The knob is a square of side 0.58 h. For h = 100 the knob spans 7 to 65, and the name below
    // it spans 67 to 87 at the same width.
    const int a = r (0.58 * h);
    channelKnob->setBounds (r (0.07 * w), r (0.07 * h), a, a);
    outChannelLabel.setBounds (r (0.07 * w), channelKnob->getBottom() + r (0.02 * h), a, r (0.2 * h));

    // The keyboard's settings right of the channel, as wide as half the page.
    keyboardUnit->setBounds (r (0.2 * w), 0, r (0.5 * w), h);
    // The keys that select pattern slots right of them, as wide as the reference key's column.
    patternKeysUnit->setBounds (keyboardUnit->getRight(), 0, r (0.09 * w), h);
}
