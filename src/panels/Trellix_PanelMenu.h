#pragma once

#include "panels/Trellix_ComboBoxItemIdAttachment.h"
#include "panels/Trellix_GuiCommon.h"

#include <memory>

// One of the row's three menus (speed, step size, start step): a caption such as "Speed :"
// painted on the left, the dark menu on the right half.
class Trellix_PanelMenu : public Trellix_GuiCommon
{
public:
    enum Kind
    {
        speed = 0,
        stepSize = 1,
        startStep = 2
    };

    Trellix_PanelMenu (const juce::String& caption, int kind, juce::AudioProcessorValueTreeState& tree);
    ~Trellix_PanelMenu() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::ComboBox& getMenu() noexcept { return *menu; }

    // The parameter each kind edits.
    static juce::String parameterIdFor (int kind);
    // The item index (item ID - 1) each kind shows for a parameter value.
    static Trellix_ComboBoxItemIdAttachment::ValueReading itemIndexReadingFor (int kind);

private:
    juce::Rectangle<int> captionArea() const;

    const juce::String caption;
    const int rowNumber = 1;
    std::unique_ptr<juce::ComboBox> menu;
    std::unique_ptr<Trellix_ComboBoxItemIdAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_PanelMenu)
};
