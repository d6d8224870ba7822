#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// Framed name labels of the MIDI settings ("Out CH"): a thin grey frame and dark text.
class Trellix_CLAF_SimpleNameLabel : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
