#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace trellix::test
{
// What the window system shows of a component that is on the (virtual) display: its
// rectangle read back from the window, pixel for pixel. Not what the component would paint
// now, but what it has painted: a component that changed without asking to be repainted
// still shows its old pixels here. Empty when the component is not on the display.
juce::Image pixelsOnScreen (juce::Component& component);

// Whether two images have the same size and no channel of any pixel differs by more than
// `tolerance`.
bool samePixels (const juce::Image& a, const juce::Image& b, int tolerance = 0);
} // namespace trellix::test
