#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The number-box labels' drawing, as LookAndFeel_V2::drawLabel with a "Robot Medium" font of
// fontHeightFactor x the label height and an outline that is 4 pixels thick under the mouse.
namespace Trellix_NumbBoxLabelDrawing
{
void draw (juce::Graphics&, juce::Label&, float fontHeightFactor);
}
