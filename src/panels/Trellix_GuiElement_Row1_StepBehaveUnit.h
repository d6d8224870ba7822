/*
 * Declares the lower step-column panel, which owns its children in owning arrays and a unique
 * pointer and hands them out by reference through its getters.
 */
#pragma once

#include "panels/GuiElement_NumbBox.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_GuiElement_MultiButton.h"
#include "panels/Trellix_GuiElement_RndRstButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The lower part of one step column, top to bottom: octave selector, velocity, gate and
// probability boxes, Tie and Mute toggles, and the step's R/C pair.
class Trellix_GuiElement_Row1_StepBehaveUnit : public Trellix_GuiCommon
{
public:
    Trellix_GuiElement_Row1_StepBehaveUnit (int stepNumber, juce::AudioProcessorValueTreeState& parameters, juce::Button::Listener* editor);
    ~Trellix_GuiElement_Row1_StepBehaveUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Trellix_GuiElement_MultiButton& getOctaveSelector() { return *octaveSelector[0]; }
    // kind must be 0..2, the order the boxes were added: velocity, gate, probability.
    GuiElement_NumbBox& getNumbBox (int kind) { return *numbBoxes[kind]; }
    juce::TextButton& getTieButton() { return *toggles[0]; }
    juce::TextButton& getMuteButton() { return *toggles[1]; }
    Trellix_GuiElement_RndRstButton& getRndRstPair() { return *rndRst; }

private:
    // Holds one element; getOctaveSelector reads element 0.
    juce::OwnedArray<Trellix_GuiElement_MultiButton> octaveSelector;
    juce::OwnedArray<GuiElement_NumbBox> numbBoxes;
    juce::OwnedArray<juce::TextButton> toggles;
    // Declared after toggles, but the destructor clears it first, so each attachment goes before
    // the button it binds.
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> toggleAttachments;
    std::unique_ptr<Trellix_GuiElement_RndRstButton> rndRst;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trellix_GuiElement_Row1_StepBehaveUnit)
};
