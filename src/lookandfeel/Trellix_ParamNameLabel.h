#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Parameter names of the settings panel: centred dark text, nothing else.
class Trellix_ParamNameLabel : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
