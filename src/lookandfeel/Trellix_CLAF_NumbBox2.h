#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Draws the label of the set-all number box: the label's background, its text in "Robot Medium" at
// 0.6f of the label height (half transparent when disabled), and an outline in the label's
// outline colour, 4 pixels thick while the mouse is over the label.
class Trellix_CLAF_NumbBox2 : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
