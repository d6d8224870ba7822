#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The preset name (part of the saved state) and the values kept in the per-user
// settings file: the preset folder and the editor's window size.
class QvPluginStateHandler
{
public:
    QvPluginStateHandler();
    virtual ~QvPluginStateHandler() = default;

    // Text values that any thread may read and write: the host asks for the state (and the
    // program name) on a thread of its choice while the editor shows and changes the name.
    // Listeners are always told on the message thread.
    juce::Value presetName;
    juce::String presetPath;
    juce::Value presetLocation;

    int defaultWindowWidth = 1126, defaultWindowHeight = 432;
    int windowWidth = 1126, windowHeight = 432;

    // The settings file (see SettingsFile). Message thread, or the thread that builds the
    // processor for loadSettings.

    // Reads the file once when the processor is built; creates it when missing.
    void loadSettings();
    // Writes windowWidth and windowHeight into the file.
    void saveWindowSize();
    // Writes a new preset folder into the file and keeps it.
    void setPresetLocation (const juce::String& path);
    // Writes a fresh file with the default folder and size; presetLocation returns to the
    // default folder.
    void writeDefaultSettings();

private:
    std::unique_ptr<juce::XmlElement> readSettingsElement() const;
};
