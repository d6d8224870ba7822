#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Binds a combo box to a parameter whose whole-number value k is shown as the item with
// ID k + 1; choosing an item writes its ID - 1 back as one complete gesture.
//
// The framework's own combo-box attachment spreads the items evenly over the parameter's
// normalised range instead, which for these menus (the speed runs 0..5 over four items,
// the root 0..12 over twelve) would show the wrong item and write fractional values.
// A value that matches no item leaves the box with nothing selected, showing its
// "nothing selected" text, and is never written back.
//
// A fractional value (from a host) shows as the item the engine plays for it: `itemIndexOf`
// is the engine's own reading of the parameter (truncation, and whatever clamping the
// setting has), so the box never shows a value that does not play.
class Trellix_ComboBoxItemIdAttachment : private juce::ComboBox::Listener
{
public:
    using ValueReading = int (*) (float value);

    Trellix_ComboBoxItemIdAttachment (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID, juce::ComboBox& box,
                                      ValueReading itemIndexOf);
    ~Trellix_ComboBoxItemIdAttachment() override;

private:
    void showValue (float value);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    const ValueReading itemIndexOf;
    juce::ParameterAttachment attachment;
    bool showingValue = false;

    JUCE_DECLARE_NON_COPYABLE (Trellix_ComboBoxItemIdAttachment)
};
