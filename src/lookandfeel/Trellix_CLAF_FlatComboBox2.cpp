/*
 * Draws the dark combo box. The whole area gets the background colour, an inset field gets the
 * button colour, and the inherited arrow goes on top. The text uses a bold face scaled to the box
 * height.
 */
#include "lookandfeel/Trellix_CLAF_FlatComboBox2.h"

void Trellix_CLAF_FlatComboBox2::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                                               int buttonH, juce::ComboBox& box)
{
    using namespace juce;
    g.fillAll (findColour (ComboBox::backgroundColourId));
    g.setColour (findColour (ComboBox::buttonColourId));
    // The inset is 2% of the width and 10% of the height, with at least 2 pixels each way, so a
    // 100x30 box is inset by 2 and 3.
    g.fillRect (box.getLocalBounds().reduced (jmax (2, (int)(0.02f * (float)width)), jmax (2, (int)(0.1f * (float)height))));

    drawComboBoxArrow (g, buttonX, buttonY, buttonW, buttonH, box);
}

juce::Font Trellix_CLAF_FlatComboBox2::getComboBoxFont (juce::ComboBox& box)
{
    return makeFont ("Robot Bold", 0.63f * (float)box.getHeight());
}
