/*
 * Number-box labels are drawn by the shared Trellix_NumbBoxLabelDrawing routine with 0.84 as its
 * argument.
 */
#include "lookandfeel/TRELLIX_LookAndFeel_NumbBox.h"

#include "lookandfeel/Trellix_NumbBoxLabelDrawing.h"

void TRELLIX_LookAndFeel_NumbBox::drawLabel (juce::Graphics& g, juce::Label& label)
{
    Trellix_NumbBoxLabelDrawing::draw (g, label, 0.84f);
}
