/*
 * Lays out the SEQ1 row panel. The step row sits on the right, and a left column holds the set-all
 * buttons, the row controls, the random/reset panel and the set-all panel. The two listeners and
 * knobRange are passed down to the children at construction. setStepLed forwards straight to the
 * row unit. paint draws only the divider lines and the "SEQ1" caption, and the children draw
 * everything else.
 */
#include "panels/Trellix_Row1PanelMain.h"

#include "panels/Trellix_GuiElement_Row1Unit.h"
#include "panels/Trellix_Row1_RndRstPanel.h"
#include "panels/Trellix_RowControlPanel.h"
#include "panels/Trellix_SetAllKnobsButtons.h"
#include "panels/Trellix_SetAllVeloGateProbPanel.h"

Trellix_Row1PanelMain::Trellix_Row1PanelMain (juce::AudioProcessorValueTreeState& tree, juce::Slider::Listener* sliderListener,
                                              juce::Button::Listener* buttonListener, const std::atomic<int>* knobRange)
{
    rowUnit = std::make_unique<Trellix_GuiElement_Row1Unit> (tree, buttonListener, knobRange);
    addAndMakeVisible (*rowUnit);
    rowControlPanel = std::make_unique<Trellix_RowControlPanel> (tree, buttonListener);
    addAndMakeVisible (*rowControlPanel);
    rndRstPanel = std::make_unique<Trellix_Row1_RndRstPanel> (buttonListener);
    addAndMakeVisible (*rndRstPanel);
    setAllButtons = std::make_unique<Trellix_SetAllKnobsButtons> (buttonListener);
    addAndMakeVisible (*setAllButtons);
    setAllPanel = std::make_unique<Trellix_SetAllVeloGateProbPanel> (sliderListener);
    addAndMakeVisible (*setAllPanel);
    setOpaque (true);
}

Trellix_Row1PanelMain::~Trellix_Row1PanelMain()
{
    setAllPanel.reset();
    setAllButtons.reset();
    rndRstPanel.reset();
    rowControlPanel.reset();
    rowUnit.reset();
}

void Trellix_Row1PanelMain::setStepLed (int stepIndex, bool on)
{
    rowUnit->setStepLed (stepIndex, on);
}

void Trellix_Row1PanelMain::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (panelBackgroundColour);

    // A vertical line at 0.19 w splits the left column from the row. A horizontal line at 0.1 h
    // closes off the caption strip above the column.
    const int dividerX = juce::roundToInt (0.19 * w);
    g.setColour (panelBackgroundColour.darker (0.35f));
    g.fillRect (dividerX, 0, 1, h);
    g.fillRect (0, juce::roundToInt (0.1 * h), dividerX, 1);

    const int captionX = juce::roundToInt (0.01 * w);
    g.setColour (captionColour);
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Black", (float)juce::roundToInt (0.068 * h)));
    // The caption box runs from 0.01 w to about 0.19 w and is 0.115 h tall. The text may squeeze
    // to 50% width to stay on one line.
    g.drawFittedText ("SEQ1", captionX, 0, w - juce::roundToInt (0.81 * w) - captionX, juce::roundToInt (0.115 * h),
                      juce::Justification::left, 1, 0.5f);
}

void Trellix_Row1PanelMain::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto r = [] (double v) { return juce::roundToInt (v); };

    const int setAllX = r (0.065 * w);
    const int setAllY = r (0.015 * h);
    // Sits in the caption strip, from 0.065 w to 0.19 w across and 0.015 h to 0.088 h down.
    setAllButtons->setBounds (setAllX, setAllY, w - r (0.81 * w) - setAllX, h - r (0.912 * h) - setAllY);

    // Starts just right of the divider at 0.19 w.
    const juce::Rectangle<int> rowArea (r (0.1908 * w), 0, w - r (0.1908 * w), h);
    const auto centre = rowArea.getCentre().toFloat();
    // The row area is shrunk about its own centre. For w = 1000 and h = 200 it goes from 809 × 200
    // to about 793 × 189, leaving some 8 px at each side and 5.5 px at top and bottom.
    rowUnit->setBounds (rowArea.transformedBy (juce::AffineTransform::scale (0.98f, 0.945f, centre.x, centre.y)));

    const int c = r (0.183 * w);
    rowControlPanel->setBounds (r (0.0031 * w), r (0.13 * h), c, r (0.5 * h));

    // jmax keeps the width from going negative on tiny sizes. For w = 1000, c = 183 and the width
    // is 183 - 14 = 169, so x = (int) 12.675 = 12.
    const int rndRstWidth = juce::jmax (0, c - 2 * r (0.007 * w));
    rndRstPanel->setBounds ((int)(0.075 * rndRstWidth), rowControlPanel->getBottom() + r (0.005 * h), rndRstWidth, r (0.25 * h));

    const int panelRight = r (0.175 * w);
    // Taking the smaller of the two keeps panelX at or left of panelRight, so the width is never
    // negative. The panel spans 0.885 h to 0.97 h.
    const int panelX = juce::jmin (r (0.016 * w), panelRight);
    const int panelY = r (0.885 * h);
    setAllPanel->setBounds (panelX, panelY, panelRight - panelX, h - r (0.03 * h) - panelY);
}
