/*
 * Places the set-all target selector on the left and the set-all number box on the right, both
 * reporting to the editor's slider listener.
 */
#include "panels/Trellix_SetAllVeloGateProbPanel.h"

Trellix_SetAllVeloGateProbPanel::Trellix_SetAllVeloGateProbPanel (juce::Slider::Listener* listener)
{
    targetSelector = std::make_unique<Trellix_SetAllVeloGateProb_TargetParamSelectButton> (listener);
    addAndMakeVisible (*targetSelector);
    numberBox = std::make_unique<GuiElement_SetAllNumbBox> (listener);
    addAndMakeVisible (*numberBox);
    setOpaque (true);
}

Trellix_SetAllVeloGateProbPanel::~Trellix_SetAllVeloGateProbPanel()
{
    numberBox.reset();
    targetSelector.reset();
}

void Trellix_SetAllVeloGateProbPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_SetAllVeloGateProbPanel::resized()
{
    const int w = getWidth();
    targetSelector->setBounds (0, 0, w - juce::roundToInt (0.38 * w), getHeight());
    // The selector ends at 62 % of the width and the box starts at 65 %. With w = 200, the
    // selector spans 0..124 and the box spans 130..200.
    const int boxX = juce::roundToInt (0.65 * w);
    numberBox->setBounds (boxX, 0, w - boxX, getHeight());
}
