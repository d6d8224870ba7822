#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TrellixAudioProcessor;

// The plug-in window.
class TrellixAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TrellixAudioProcessorEditor (TrellixAudioProcessor&);
    ~TrellixAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    TrellixAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrellixAudioProcessorEditor)
};
