#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <memory>

// The set-all value ("SetAll-050"): an invisible slider under a label, like the step number
// boxes, but bound to no parameter. The editor listens to the slider (component ID
// "setallknob") and writes its value into the chosen value of every step while it is dragged.
// The label follows each change of the slider's value.
class GuiElement_SetAllNumbBox : public Trellix_GuiCommon
{
public:
    explicit GuiElement_SetAllNumbBox (juce::Slider::Listener* editor);
    ~GuiElement_SetAllNumbBox() override;

    // The text shown for a value 0..1.
    static juce::String textFor (double value);

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Slider& getSlider() noexcept { return *slider; }
    juce::Label& getLabel() noexcept { return *label; }

private:
    static int shownNumber (double value);

    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::Label> label;
    int lastShownValue = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiElement_SetAllNumbBox)
};
