#include "panels/Trellix_ComboBoxItemIdAttachment.h"

namespace
{
juce::RangedAudioParameter& parameterFor (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID)
{
    auto* parameter = tree.getParameter (parameterID);
    jassert (parameter != nullptr); // a menu bound to an ID the table does not have
    return *parameter;
}
} // namespace

Trellix_ComboBoxItemIdAttachment::Trellix_ComboBoxItemIdAttachment (juce::AudioProcessorValueTreeState& tree,
                                                                    const juce::String& parameterID, juce::ComboBox& box,
                                                                    ValueReading indexOf)
    : comboBox (box), itemIndexOf (indexOf), attachment (
                          parameterFor (tree, parameterID), [this] (float value) { showValue (value); }, tree.undoManager)
{
    attachment.sendInitialUpdate();
    comboBox.addListener (this);
}

Trellix_ComboBoxItemIdAttachment::~Trellix_ComboBoxItemIdAttachment()
{
    comboBox.removeListener (this);
}

void Trellix_ComboBoxItemIdAttachment::showValue (float value)
{
    // Showing a value that matches no item clears the selection, which the box reports
    // as a change; that must not be taken for a choice of the user's.
    const juce::ScopedValueSetter<bool> guard (showingValue, true);
    comboBox.setSelectedId (itemIndexOf (value) + 1, juce::sendNotificationSync);
}

void Trellix_ComboBoxItemIdAttachment::comboBoxChanged (juce::ComboBox*)
{
    const int id = comboBox.getSelectedId();
    if (showingValue || id == 0)
        return;

    attachment.setValueAsCompleteGesture ((float)(id - 1));
}
