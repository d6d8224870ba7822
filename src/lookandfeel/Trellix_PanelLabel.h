#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Panel captions: dark text over a faint one-pixel underline.
class Trellix_PanelLabel : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
