/*
 * Hands each label to the shared number-box drawing, passing 0.6 as its scale.
 */
#include "lookandfeel/Trellix_CLAF_NumbBox2.h"

#include "lookandfeel/Trellix_NumbBoxLabelDrawing.h"

void Trellix_CLAF_NumbBox2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    Trellix_NumbBoxLabelDrawing::draw (g, label, 0.6f);
}
