/*
 * Draws the octave selector from the slider's value alone and ignores the framework's thumb
 * positions. It lays out three cells and fills the one for the current whole octave.
 */
#include "lookandfeel/Trellix_CLAF_OctSlider.h"

#include "engine/SettingValues.h"

void Trellix_CLAF_OctSlider::drawLinearSlider (juce::Graphics& g, int /*x*/, int /*y*/, int width, int height, float /*sliderPos*/,
                                               float /*minSliderPos*/, float /*maxSliderPos*/, const juce::Slider::SliderStyle,
                                               juce::Slider& slider)
{
    using namespace juce;
    const int bw = slider.getLocalBounds().getWidth();
    // Each cell is a third of the width less 8% of the drawing width, so at 150 pixels a cell is
    // 38 wide and the middle one starts at 56.
    const int cell = roundToInt ((float)bw / 3.0f - 0.08f * (float)width);
    const Rectangle<int> cells[] = {
        {0, 0, cell, height}, {roundToInt (0.5f * (float)bw - 0.5f * (float)cell), 0, cell, height}, {bw - cell, 0, cell, height}};

    // Only an enabled slider reacts to hover.
    const float hover = slider.isEnabled() && slider.isMouseOverOrDragging() ? 0.9f : 0.0f;
    const Colour fill = Colour (0xffcccccc).brighter (hover);
    const Colour outline = Colour (0xff999999).brighter (hover);

    // The whole octave, as the engine reads the step's octave (a host's 1.6 is octave 1).
    const int value = trellix::setting::whole ((float)slider.getValue());
    // Values of 2 and above, and any negative value, select the last cell.
    const int selected = value == 0 ? 0 : value == 1 ? 1 : 2;

    for (int i = 0; i < 3; ++i)
    {
        if (i == selected)
        {
            g.setColour (fill);
            g.fillRect (cells[i]);
        }
        else
        {
            g.setColour (outline);
            g.drawRect (cells[i].toFloat(), 1.0f);
        }
    }
}
