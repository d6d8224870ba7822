/*
 * Stacks row 1's direction selector over three menus that are bound to parameters. The order in
 * which the menus are added sets both the index that getMenu reads and their top-to-bottom order
 * in resized.
 */
#include "panels/Trellix_RowControlPanel.h"

Trellix_RowControlPanel::Trellix_RowControlPanel (juce::AudioProcessorValueTreeState& tree, juce::Button::Listener*)
{
    // The listener is part of the interface for row controls that report clicks; the
    // direction selector and the menus are bound to parameters instead.
    directionSelector = std::make_unique<Trellix_SeqDirPanel> (tree, rowNumber);
    addAndMakeVisible (*directionSelector);

    // getMenu(kind) reads menus by position, so speed sits at 0, step size at 1 and start step at
    // 2.
    addAndMakeVisible (menus.add (new Trellix_PanelMenu ("Speed", Trellix_PanelMenu::speed, tree)));
    addAndMakeVisible (menus.add (new Trellix_PanelMenu ("Step Size", Trellix_PanelMenu::stepSize, tree)));
    addAndMakeVisible (menus.add (new Trellix_PanelMenu ("Start Step", Trellix_PanelMenu::startStep, tree)));
    setOpaque (true);
}

Trellix_RowControlPanel::~Trellix_RowControlPanel()
{
    menus.clear();
    directionSelector.reset();
}

void Trellix_RowControlPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelBackgroundColour);
}

void Trellix_RowControlPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // b is both the gap between menus and the base of the gap under the selector. For a height of
    // 200, b = 16 and the selector ends at y 45. The menus, each 30 tall, then start at 64, 110
    // and 156, and the last ends at 186.
    const int b = juce::roundToInt (0.08 * h);

    directionSelector->setBounds (juce::roundToInt (0.03 * w), 1, juce::roundToInt (0.94 * w), juce::roundToInt (0.22 * h));

    const int x = juce::roundToInt (0.04 * w);
    const int menuWidth = w - 2 * x;
    const int menuHeight = juce::roundToInt (0.152 * h);
    int y = (int)(directionSelector->getBottom() + 1.2 * b);
    for (auto* menu : menus)
    {
        menu->setBounds (x, y, menuWidth, menuHeight);
        y = menu->getBottom() + b;
    }
}
