#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One step's velocity, gate or probability as a small dark box of text ("V-100", "G-050%",
// "P-100%"). An invisible slider, twice the box's size and clipped to it, takes every mouse
// event; the label on top only shows the text. The slider is bound to the step's parameter,
// so a drag gives the host its gestures and a double-click returns to the default.
class GuiElement_NumbBox : public Trellix_GuiCommon
{
public:
    enum Kind
    {
        velocity = 0,
        gate = 1,
        probability = 2
    };

    GuiElement_NumbBox (int kind, int stepNumber, juce::AudioProcessorValueTreeState& parameters);
    ~GuiElement_NumbBox() override;

    // The text shown for a normalised value: a prefix, the number padded to three digits,
    // and "%" for gate and probability.
    static juce::String textFor (int kind, double value);

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;
    void sliderValueChanged (juce::Slider*) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Slider& getSlider() noexcept { return *slider; }
    juce::Label& getLabel() noexcept { return *label; }

private:
    const int kind;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiElement_NumbBox)
};
