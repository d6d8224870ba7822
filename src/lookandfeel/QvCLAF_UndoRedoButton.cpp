/*
 * Draws an undo or redo button with no background: the stored arrow path fills the upper part and
 * the caption sits in the lower band. A button with component ID "undo" gets the arrow mirrored.
 */
#include "lookandfeel/QvCLAF_UndoRedoButton.h"

#include "TrellixBinaryData.h"

juce::Path QvCLAF_UndoRedoButton::loadArrowIcon()
{
    juce::Path icon;
    // The path is parsed from the embedded data on each call, and drawButtonText calls this on
    // every paint.
    icon.loadPathFromData (TrellixBinaryData::UndoRedoArrow_path, (size_t)TrellixBinaryData::UndoRedoArrow_pathSize);
    return icon;
}

void QvCLAF_UndoRedoButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void QvCLAF_UndoRedoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace juce;
    const auto bounds = button.getLocalBounds();
    const int h = bounds.getHeight();

    auto iconArea = bounds;
    // The arrow gets the top 58%: at 40 px, 16 is removed and 24 rows remain, while the caption
    // gets the bottom 16.
    iconArea.removeFromBottom ((int)(0.42f * (float)h));

    Path icon = loadArrowIcon();
    if (button.getComponentID() == "undo")
        icon.applyTransform (AffineTransform (-1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f));
    icon.applyTransform (icon.getTransformToScaleToFit (iconArea.toFloat(), true, Justification::centred));

    const Colour colour = button.getState() == Button::buttonDown ? Colours::white : button.findColour (TextButton::textColourOffId);
    g.setColour (colour);
    g.fillPath (icon);

    auto caption = bounds;
    caption.removeFromTop ((int)(0.61f * (float)h));
    // The font height is cut to whole pixels: a 16-pixel caption gives 14.88, which becomes 14.
    g.setFont (makeFont ("Robot Bold", (float)(int)(0.93f * (float)caption.getHeight())));
    g.drawFittedText (button.getButtonText(), caption, Justification::centredBottom, 1, 0.5f);
}
