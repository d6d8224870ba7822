/*
 * Draws a step knob in layers: an open ring, a shaded disc with a drop shadow, a small cap, a
 * white pointer turned to the slider position, and the slider's name as a caption. The knob is
 * centred at 40% of the height, which leaves the bottom quarter for the caption.
 */
#include "lookandfeel/Trellix_CLAF_Knob4.h"

void Trellix_CLAF_Knob4::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                                           float endAngle, juce::Slider& slider)
{
    using namespace juce;
    const float w = (float)width;
    const float h = (float)height;
    // Maps the 0 to 1 position linearly onto the rotary range, so halfway gives the middle angle.
    const float angle = startAngle + sliderPos * (endAngle - startAngle);

    const float cx = (float)x + 0.5f * w;
    const float cy = (float)y + 0.4f * h;
    // The ring is 74% of the height across, so a 100-pixel-high slider gets a radius of 37.
    const float r = 0.74f * h * 0.5f;
    const float d = 2.0f * r;

    // Ring, open at the bottom.
    Path ring;
    // Angles run clockwise from twelve o'clock, so 1.25π to 2.75π covers 270 degrees and leaves a
    // quarter open at the bottom. The 0.94 makes the hole nearly as wide as the ring, which keeps
    // the ring thin.
    ring.addPieSegment (cx - r, cy - r, d, d, 1.25f * MathConstants<float>::pi, 2.75f * MathConstants<float>::pi, 0.94f);
    ring.closeSubPath();
    g.setColour (Colours::black.brighter (0.1f));
    g.fillPath (ring);

    // Disc.
    const float ringWidth = ring.getBounds().getWidth();
    // The disc is sized from the ring's drawn width, less 8% on each side and then 2% more on each
    // side; jmax keeps the result from going negative.
    const float v = jmax (0.0f, ringWidth - 2.0f * 0.08f * ringWidth);
    const float discSize = v - 2.0f * 0.02f * v;
    Path disc;
    disc.addEllipse (cx - 0.5f * discSize, cy - 0.5f * discSize, discSize, discSize);

    const Colour base = Colours::black.brighter (0.2f);
    const auto discBounds = disc.getBounds();
    const float W = discBounds.getWidth();
    const float H = discBounds.getHeight();

    // The shadow offset grows with the disc, so it stays in proportion at any size.
    DropShadow (Colours::black.withAlpha (0.5f), 4, {(int)(0.1f * W), (int)(0.15f * H)}).drawForPath (g, disc);

    g.setColour (base);
    g.fillEllipse (discBounds);

    g.setGradientFill (ColourGradient (base.brighter (0.2f).withAlpha (0.7f), W / 2.0f, H / 2.0f, base.darker (0.25f).withAlpha (0.7f),
                                       W / 2.0f, H, true));
    g.fillPath (disc);

    g.setGradientFill (ColourGradient (Colours::white.withAlpha (0.1f), 0.0f, 0.0f, Colours::black.withAlpha (0.1f), W, H, false));
    g.fillPath (disc);

    // Cap.
    const auto cap = discBounds.reduced (0.07f * W);
    g.setColour (Colours::black.brighter (0.2f));
    g.fillEllipse (cap);
    g.setColour (Colour (0xff909090).brighter (0.2f));
    g.fillEllipse (cap.reduced (0.95f));

    // Pointer.
    Path pointer;
    // Built around the origin pointing up (negative y is up), then rotated and moved to the centre
    // so it turns with the angle.
    pointer.addRectangle (-0.045f * d, -0.8f * r, 0.09f * d, 0.12f * r);
    pointer.applyTransform (AffineTransform::rotation (angle).translated (cx, cy));
    g.setColour (Colours::white);
    g.fillPath (pointer);

    // Caption: the step number.
    auto caption = slider.getLocalBounds().reduced (roundToInt (0.2f * d), 0);
    caption.setY (roundToInt (0.75f * h));
    caption.setHeight (roundToInt (0.25f * h));
    g.setFont (makeFont ("Nevis", std::floor (0.91f * (float)caption.getHeight())));
    g.setColour (Colour (0xff303030));
    g.drawFittedText (slider.getName(), caption, Justification::centred, 1, 0.5f);
}
