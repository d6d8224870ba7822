/*
 * Draws a flat rotary knob from the struct's data. It always draws the ring segments, each a pie
 * segment between its two angles. When the pointer is over or dragging an enabled knob, it adds a
 * hover frame. Only an enabled knob gets the pointer rotated to the value, and the value text when
 * there is any, so a disabled knob shows just its ring.
 */
#include "lookandfeel/Trellix_FlatKnobDrawing.h"

#include "lookandfeel/Trellix_CLAF_Common.h"

void Trellix_FlatKnobDrawing::draw (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                                    float endAngle, juce::Slider& slider, const juce::String& text) const
{
    using namespace juce;
    // The radius is the smaller integer half-side less a 2-pixel margin: a 61 x 80 area gives 30 -
    // 2 = 28.
    const float r = (float)jmin (width / 2, height / 2) - 2.0f;
    const float cx = (float)x + 0.5f * (float)width;
    const float cy = (float)y + 0.5f * (float)height;
    const float d = 2.0f * r;
    // sliderPos runs 0..1 between the two angles. With angles -2.5 and 2.5, a value of 0.5 gives
    // angle 0, pointing straight up.
    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const bool enabled = slider.isEnabled();

    if (enabled && slider.isMouseOverOrDragging())
    {
        g.setColour (Colour (0x55121212));
        g.drawRect (slider.getLocalBounds().toFloat(), 1.0f);
    }

    for (const auto& segment : ring)
    {
        Path p;
        p.addPieSegment (cx - r, cy - r, d, d, segment.fromAngle, segment.toAngle, segment.innerProportion);
        p.closeSubPath();
        g.setColour (segment.colour);
        g.fillPath (p);
    }

    if (!enabled)
        return;

    Path pointer;
    // The pointer is built upright about the origin. It starts 0.8 r above the centre, runs
    // pointerLength x r downward and is 0.09 d wide, centred on the axis. It is then rotated and
    // moved to the knob's centre.
    pointer.addRectangle (-0.045f * d, -0.8f * r, 0.09f * d, pointerLength * r);
    pointer.applyTransform (AffineTransform::rotation (angle).translated (cx, cy));
    g.setColour (slider.isMouseOver (false) || slider.isMouseButtonDown() ? Colour (0xff121212) : Colours::black.withAlpha (0.48f));
    g.fillPath (pointer);

    if (text.isEmpty())
        return;

    const auto textArea = slider.getLocalBounds().reduced ((int)(0.28f * d), (int)(textInsetVertical * d));
    g.setColour (slider.findColour (Slider::textBoxTextColourId).withAlpha (0.8f));
    g.setFont (Trellix_CLAF_Common::makeFont ("Robot Medium",
                                              fontHeightFromTextArea ? (float)(int)(0.9f * (float)textArea.getHeight()) : 0.3f * d));
    g.drawFittedText (text, textArea, Justification::centred, 1, 0.5f);
}
