/*
 * Lays out the settings page. Row 1's unit fills the left 40%, and the swing, song and pattern
 * units follow it left to right. Each of those is as tall as the row unit, and its class gives its
 * width as a fraction of the row unit's width. The destructor tears the units down in reverse
 * order of creation.
 */
#include "panels/Trellix_SeqRowSettingsPanel.h"

Trellix_SeqRowSettingsPanel::Trellix_SeqRowSettingsPanel (juce::AudioProcessorValueTreeState& tree)
{
    // The row unit is given rowType 0.
    addAndMakeVisible (units.add (new Trellix_SeqRowSettingPanelUnit (tree, 0)));
    swingUnit = std::make_unique<Trellix_SwingSettingUnit> (tree);
    addAndMakeVisible (*swingUnit);
    songUnit = std::make_unique<Trellix_SongSettingUnit> (tree);
    addAndMakeVisible (*songUnit);
    patternUnit = std::make_unique<Trellix_PatternSettingUnit> (tree);
    addAndMakeVisible (*patternUnit);
    setOpaque (true);
}

Trellix_SeqRowSettingsPanel::~Trellix_SeqRowSettingsPanel()
{
    patternUnit.reset();
    songUnit.reset();
    swingUnit.reset();
    units.clear();
}

void Trellix_SeqRowSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SeqRowSettingsPanel::resized()
{
    const int w = getWidth();
    // For a width of 1000, the row area is the left 400 reduced by 1: x 1, 398 wide. The swing
    // unit then starts at x 399.
    const auto rowArea = juce::Rectangle<int> (0, 0, w - juce::roundToInt (0.6 * w), getHeight()).reduced (1);
    units[0]->setBounds (rowArea);

    // In the free room to its right: nothing of the row's unit moves.
    swingUnit->setBounds (rowArea.getRight(), rowArea.getY(),
                          juce::roundToInt (Trellix_SwingSettingUnit::widthPerRowUnitWidth * rowArea.getWidth()), rowArea.getHeight());
    songUnit->setBounds (swingUnit->getRight(), rowArea.getY(),
                         juce::roundToInt (Trellix_SongSettingUnit::widthPerRowUnitWidth * rowArea.getWidth()), rowArea.getHeight());
    patternUnit->setBounds (songUnit->getRight(), rowArea.getY(),
                            juce::roundToInt (Trellix_PatternSettingUnit::widthPerRowUnitWidth * rowArea.getWidth()), rowArea.getHeight());
}
