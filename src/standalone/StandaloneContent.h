#pragma once

#include "standalone/TransportStrip.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class StandaloneHost;

// What the Standalone window shows: the plug-in's own editor, unchanged, with the transport
// strip under it. The editor keeps its size (its corner resizes it); the strip takes the
// editor's width and a height in proportion, and this component follows both.
class StandaloneContent : public juce::Component
{
public:
    StandaloneContent (StandaloneHost& host, std::function<void()> showAudioSettings);
    ~StandaloneContent() override;

    void resized() override;
    void childBoundsChanged (juce::Component* child) override;

    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    TransportStrip& getStrip() noexcept { return strip; }

private:
    void fitAroundEditor();

    StandaloneHost& host;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    TransportStrip strip;
    bool fitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneContent)
};
