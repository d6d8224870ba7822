/*
 * Draws the transport strip's controls in its own colours. Buttons take the lit colour while their
 * toggle state is on, and the play button adds a triangle or square icon. The two labels with
 * display IDs become seven-segment readouts, the slider becomes a thin track filled up to a round
 * thumb, and combo boxes become a dark box with a drawn arrow. Component IDs ("transport_play",
 * "transport_position", "transport_tempo") pick the special cases, so a component gets that
 * drawing only if it carries the matching ID. The constructor's colours make popup menus and the
 * tempo's edit field match the strip.
 */
#include "standalone/TransportStripLookAndFeel.h"

namespace
{
// A button counts as lit from its toggle state alone, not from being pressed or hovered; both the
// background and the text colour follow it.
bool isLit (juce::Button& button)
{
    return button.getToggleState();
}

// The play button shows a triangle while stopped and a square while playing.
void drawPlayIcon (juce::Graphics& g, juce::Rectangle<float> area, bool playing)
{
    // The icon uses a centred square the size of the smaller side, so a wide or tall area never
    // distorts it.
    const float size = juce::jmin (area.getWidth(), area.getHeight());
    const auto box = area.withSizeKeepingCentre (size, size);
    if (playing)
    {
        // While playing, the square is inset by 8% of its side on each edge: a side of 10 gives an
        // 8.4 by 8.4 square.
        g.fillRect (box.reduced (size * 0.08f));
        return;
    }
    juce::Path triangle;
    // The left edge sits 10% of the side in from the box, and the apex is at the right middle, so
    // the triangle points right.
    triangle.addTriangle (box.getX() + size * 0.1f, box.getY(), box.getX() + size * 0.1f, box.getBottom(), box.getRight(),
                          box.getCentreY());
    g.fillPath (triangle);
}
} // namespace

TransportStripLookAndFeel::TransportStripLookAndFeel()
{
    using namespace juce;
    setColour (PopupMenu::backgroundColourId, Colour (0xfedddddd));
    setColour (PopupMenu::textColourId, Colour (0xff121212));
    setColour (PopupMenu::highlightedBackgroundColourId, Colour (0x77000000));
    setColour (PopupMenu::highlightedTextColourId, Colour (0xffeeeeee));
    setColour (PopupMenu::headerTextColourId, Colour (0xdd121212));
    setColour (ComboBox::textColourId, Colour (textColour));
    setColour (Label::textColourId, Colour (textColour));
    setColour (TextEditor::backgroundColourId, Colour (displayColour));
    setColour (TextEditor::textColourId, Colour (digitColour));
    setColour (TextEditor::highlightColourId, Colour (litColour).withAlpha (0.4f));
    setColour (TextEditor::outlineColourId, Colour (0x00000000));
    setColour (TextEditor::focusedOutlineColourId, Colour (litColour));
    setColour (CaretComponent::caretColourId, Colour (digitColour));
}

bool TransportStripLookAndFeel::isDisplay (const juce::Label& label)
{
    return label.getComponentID() == "transport_position" || label.getComponentID() == "transport_tempo";
}

void TransportStripLookAndFeel::drawDisplay (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool dim)
{
    using namespace juce;
    g.setColour (Colour (displayColour));
    g.fillRoundedRectangle (area.toFloat(), 3.0f);
    g.setColour (Colour (0xff3a3a3a));
    g.drawRoundedRectangle (area.toFloat().reduced (0.5f), 3.0f, 1.0f);

    // The insets are height/6 across and height/5 down, at least 2 pixels each. A 30-pixel display
    // gives insets of 5 and 6 and an inner height of 18, which is also the font height.
    const auto inner = area.reduced (juce::jmax (2, area.getHeight() / 6), juce::jmax (2, area.getHeight() / 5));
    const auto font = makeFont ("DSEG7ClassicMini Regular", (float)inner.getHeight(), Font::plain);

    // The unlit segments behind the digits, as on a real display.
    g.setFont (font);
    g.setColour (Colour (digitColour).withAlpha (0.08f));
    // Each character but '.' becomes '8' (every segment). The ghost uses the same font, rectangle
    // and right justification as the text, so the unlit segments sit exactly behind the lit ones.
    String ghost;
    for (const auto c : text)
        ghost << (c == '.' ? "." : "8");
    g.drawFittedText (ghost, inner, Justification::centredRight, 1, 1.0f);

    g.setColour (Colour (digitColour).withAlpha (dim ? 0.45f : 1.0f));
    g.drawFittedText (text, inner, Justification::centredRight, 1, 1.0f);
}

void TransportStripLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool isMouseOverButton,
                                                      bool isButtonDown)
{
    using namespace juce;
    // Pressed darkens and otherwise hover brightens, so pressing wins over hovering; the disabled
    // fade is applied on top of either.
    auto fill = Colour (isLit (button) ? litColour : buttonColour);
    if (isButtonDown)
        fill = fill.darker (0.2f);
    else if (isMouseOverButton)
        fill = fill.brighter (0.1f);
    if (!button.isEnabled())
        fill = fill.withMultipliedAlpha (0.4f);

    g.setColour (fill);
    g.fillRoundedRectangle (button.getLocalBounds().toFloat().reduced (0.5f), 2.0f);
}

void TransportStripLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    const auto lit = isLit (button);
    // Lit text is white on the lit colour; disabled text keeps half its alpha.
    g.setColour (Colour (lit ? 0xffffffff : buttonTextColour).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    auto area = button.getLocalBounds().toFloat();
    const float h = area.getHeight();
    // The font is half the button's height, truncated to whole pixels.
    g.setFont (makeFont ("Robot Bold", (float)(int)(0.5f * h)));

    if (button.getComponentID() == "transport_play")
    {
        // With h = 20 the icon gets an 8-pixel square starting at x = 8, and the text is then
        // centred in what lies right of x = 15.
        auto iconArea = area.reduced (h * 0.3f).removeFromLeft (h * 0.4f).translated (h * 0.1f, 0.0f);
        drawPlayIcon (g, iconArea, lit);
        area.removeFromLeft (h * 0.75f);
    }

    g.drawFittedText (button.getButtonText(), area.toNearestInt(), Justification::centred, 1, 0.6f);
}

void TransportStripLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using namespace juce;
    if (isDisplay (label))
    {
        // While the label is being edited, nothing is drawn beneath its text editor; the
        // constructor's text editor colours make the field look like the display.
        if (!label.isBeingEdited())
            drawDisplay (g, label.getLocalBounds(), label.getText(), !label.isEnabled());
        return;
    }

    g.setColour (label.findColour (Label::textColourId));
    // The font is 62% of the label height, truncated; long text is squeezed down to 60% width
    // before it is shortened.
    g.setFont (makeFont ("Robot Medium", (float)(int)(0.62f * (float)label.getHeight())));
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.6f);
}

void TransportStripLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                                  juce::Slider::SliderStyle, juce::Slider& slider)
{
    using namespace juce;
    // The track is a 4-pixel bar centred vertically. The lit part runs from x to sliderPos, and
    // the thumb's diameter is 55% of the height, capped at 14.
    const auto track = Rectangle<float> ((float)x, (float)y + height * 0.5f - 2.0f, (float)width, 4.0f);
    g.setColour (Colour (0xff3c3c3c));
    g.fillRoundedRectangle (track, 2.0f);
    g.setColour (Colour (litColour).withMultipliedAlpha (slider.isEnabled() ? 1.0f : 0.4f));
    g.fillRoundedRectangle (track.withRight (sliderPos), 2.0f);

    const float thumb = juce::jmin ((float)height * 0.55f, 14.0f);
    g.setColour (Colour (buttonColour));
    g.fillEllipse (Rectangle<float> (thumb, thumb).withCentre ({sliderPos, track.getCentreY()}));
}

void TransportStripLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                                              int buttonH, juce::ComboBox& box)
{
    using namespace juce;
    g.setColour (Colour (0xff303030));
    g.fillRoundedRectangle (Rectangle<float> ((float)width, (float)height).reduced (0.5f), 2.0f);
    g.setColour (Colour (0xff121212));
    g.drawRoundedRectangle (Rectangle<float> ((float)width, (float)height).reduced (0.5f), 2.0f, 1.0f);

    Path arrow;
    // The arrow points down, with its tip at 62% of the arrow button's height and its base at 42%,
    // spanning 32% to 68% of its width.
    arrow.addTriangle ((float)buttonX + buttonW * 0.5f, (float)buttonY + buttonH * 0.62f, (float)buttonX + buttonW * 0.68f,
                       (float)buttonY + buttonH * 0.42f, (float)buttonX + buttonW * 0.32f, (float)buttonY + buttonH * 0.42f);
    g.setColour (box.findColour (ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrow);
}

juce::Font TransportStripLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return makeFont ("Robot Medium", (float)(int)(0.55f * (float)box.getHeight()));
}

void TransportStripLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text starts 2 pixels in and leaves a square as wide as the box is high free at the
    // right.
    label.setBounds (2, 1, box.getWidth() - box.getHeight(), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}
