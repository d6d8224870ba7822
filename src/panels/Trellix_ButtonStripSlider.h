#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

// The invisible slider of a selector drawn as a strip of buttons (the direction selector, the
// set-all target selector). It lies over the buttons and takes every click and drag, and the
// value it takes is that of the button under the pointer: button i stands for value i, which
// the snapping rule of SnapRule then turns into the selector's own stop. A plain slider would
// read the pointer against its track, which the look-and-feel insets by the thumb's radius,
// and split it into equal parts whatever the buttons' widths, so clicks near a button's edge
// would pick its neighbour.
namespace Trellix_ButtonStrip
{
// The buttons of a strip as plain components, left to right.
template <class ButtonType> juce::Array<juce::Component*> of (const juce::OwnedArray<ButtonType>& buttons)
{
    juce::Array<juce::Component*> strip;
    for (auto* b : buttons)
        strip.add (b);
    return strip;
}
} // namespace Trellix_ButtonStrip

template <class SnapRule> class Trellix_ButtonStripSlider : public SnapRule
{
public:
    using SnapRule::SnapRule;

    // The buttons, left to right, as children of the slider's parent.
    void setButtons (const juce::Array<juce::Component*>& strip) { buttons = strip; }

    double proportionOfLengthToValue (double proportion) override
    {
        if (buttons.isEmpty())
            return SnapRule::proportionOfLengthToValue (proportion);

        // Back from the proportion of the track to the pointer's position in the parent.
        const auto track = this->getLookAndFeel().getSliderLayout (*this).sliderBounds;
        const double x = this->getX() + track.getX() + proportion * track.getWidth();
        return juce::jlimit (this->getMinimum(), this->getMaximum(), (double)buttonAt (x));
    }

    // The button whose area holds x (the topmost where two overlap); between or beside the
    // buttons, the nearest one.
    int buttonAt (double x) const
    {
        int nearest = 0;
        double nearestDistance = std::numeric_limits<double>::max();
        for (int i = buttons.size(); --i >= 0;)
        {
            const auto b = buttons[i]->getBounds();
            if (b.getX() <= x && x < b.getRight())
                return i;
            const double distance = x < b.getX() ? b.getX() - x : x - (b.getRight() - 1);
            if (distance < nearestDistance)
                nearestDistance = distance, nearest = i;
        }
        return nearest;
    }

private:
    juce::Array<juce::Component*> buttons;
};
