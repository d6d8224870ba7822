#pragma once

#include "lookandfeel/Trellix_CLAF_Common.h"

// The maker name in the header: always "Quorvane" in bold italic, whatever the label holds.
class QvCLAF_CompanyLabel : public Trellix_CLAF_Common
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
};
