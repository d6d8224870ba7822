#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The preset name (part of the saved state) and the values kept in the per-user
// settings file: the preset folder and the editor's window size.
class QvPluginStateHandler
{
public:
    QvPluginStateHandler();
    virtual ~QvPluginStateHandler() = default;

    juce::Value presetName;
    juce::String presetPath;
    juce::Value presetLocation;

    int defaultWindowWidth = 1126, defaultWindowHeight = 432;
    int windowWidth = 1126, windowHeight = 432;

    // The settings file: read once when the processor is built.
    void loadSettings();
};
