#pragma once

#include "editor/RandomizeHandler.h"
#include "editor/SetAllOperations.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TrellixAudioProcessor;

// The plug-in window. The editing tools (randomise, reset, set-all, rotate, undo, redo)
// come from its bases; they keep nothing of the plug-in's state in the editor.
class TrellixAudioProcessorEditor : public juce::AudioProcessorEditor, public RandomizeHandler, public SetAllOperations
{
public:
    explicit TrellixAudioProcessorEditor (TrellixAudioProcessor&);
    ~TrellixAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    TrellixAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrellixAudioProcessorEditor)
};
