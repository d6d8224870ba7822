#include "panels/Trellix_SeqRowSettingsPanel.h"

Trellix_SeqRowSettingsPanel::Trellix_SeqRowSettingsPanel (juce::AudioProcessorValueTreeState& tree)
{
    addAndMakeVisible (units.add (new Trellix_SeqRowSettingPanelUnit (tree, 0)));
    setOpaque (true);
}

Trellix_SeqRowSettingsPanel::~Trellix_SeqRowSettingsPanel()
{
    units.clear();
}

void Trellix_SeqRowSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SeqRowSettingsPanel::resized()
{
    const int w = getWidth();
    units[0]->setBounds (juce::Rectangle<int> (0, 0, w - juce::roundToInt (0.6 * w), getHeight()).reduced (1));
}
