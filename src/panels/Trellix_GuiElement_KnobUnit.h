#pragma once

#include "panels/Trellix_GuiCommon.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The top of one step column: the note knob (captioned with the step number), the note
// number under it, and the step LED. The note number depends on the knob range (octaves the
// knob spans), which the processor owns; a 100 ms timer picks up a new range and the mouse
// hovering over the knob, which lightens the unit's background.
class Trellix_GuiElement_KnobUnit : public Trellix_GuiCommon
{
public:
    Trellix_GuiElement_KnobUnit (int stepNumber, juce::AudioProcessorValueTreeState& parameters, const std::atomic<int>* knobRange);
    ~Trellix_GuiElement_KnobUnit() override;

    // The note number shown for a knob value 0..1 with a knob range of `octaves`.
    static int noteNumberFor (double knobValue, int octaves);

    // Lights the LED or puts it out; tells nobody.
    void setLed (bool on);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void sliderValueChanged (juce::Slider*) override;

    juce::Slider& getKnob() noexcept { return *knob; }
    juce::Label& getNoteDisplay() noexcept { return *noteDisplay; }
    juce::TextButton& getLed() noexcept { return *led; }
    bool isHighlighted() const noexcept { return highlighted; }

private:
    void updateNoteDisplay();

    const int stepNumber;
    const juce::String knobID;
    std::unique_ptr<juce::Slider> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachment;
    std::unique_ptr<juce::Label> noteDisplay;
    std::unique_ptr<juce::TextButton> led;
    bool highlighted = false;
    const std::atomic<int>* knobRange;
    int lastKnobRange = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_KnobUnit)
};
