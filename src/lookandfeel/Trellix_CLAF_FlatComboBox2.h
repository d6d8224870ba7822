#pragma once

#include "lookandfeel/Trellix_CLAF_FlatComboBox.h"

// The dark combo boxes of the row panel (speed, step size, start step): an inner field in the
// look-and-feel's button colour on its background colour, bold text. Their popup menus are
// drawn like those of the light combo boxes.
class Trellix_CLAF_FlatComboBox2 : public Trellix_CLAF_FlatComboBox
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
};
