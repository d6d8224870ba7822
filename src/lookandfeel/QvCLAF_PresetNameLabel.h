#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The current preset name, centred in the label's text colour.
class QvCLAF_PresetNameLabel : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
