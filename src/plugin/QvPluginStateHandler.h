#pragma once

#include "presets/SettingsStore.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The preset name (part of the saved state) and the values kept in the per-user
// settings: the preset folder and the editor's window size.
class QvPluginStateHandler
{
public:
    // The settings come from `store`: the user's settings file, unless a tool that must
    // leave the user's settings alone passes a store of its own.
    explicit QvPluginStateHandler (std::shared_ptr<SettingsStore> store = trellix::userSettingsStore());
    virtual ~QvPluginStateHandler() = default;

    // Text values that any thread may read and write: the host asks for the state (and the
    // program name) on a thread of its choice while the editor shows and changes the name.
    // Listeners are always told on the message thread.
    juce::Value presetName;
    // The name a new instance shows.
    static constexpr const char* newInstancePresetName = "Preset";
    juce::String presetPath;
    juce::Value presetLocation;

    int defaultWindowWidth = 1126, defaultWindowHeight = 432;
    int windowWidth = 1126, windowHeight = 432;

    // The settings (see SettingsFile). Message thread, or the thread that builds the
    // processor for loadSettings; each call reads, changes and writes the settings in one
    // step, whatever other processors of the process do at the same time.

    // Reads the settings once when the processor is built; creates them when missing.
    void loadSettings();
    // Writes windowWidth and windowHeight into the settings.
    void saveWindowSize();
    // Writes a new preset folder into the settings and keeps it.
    void setPresetLocation (const juce::String& path);
    // Writes fresh settings with the default folder and size; presetLocation returns to the
    // default folder.
    void writeDefaultSettings();

    // Where the settings are kept, for the few other values the plug-in keeps there.
    SettingsStore& getSettingsStore() const noexcept { return *settings; }

private:
    std::unique_ptr<juce::XmlElement> readSettingsElement() const;
    void saveWindowSizeInto (std::unique_ptr<juce::XmlElement> element);

    std::shared_ptr<SettingsStore> settings;
};
