#pragma once

#include "standalone/StandaloneContent.h"
#include "standalone/StandaloneHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The Standalone program's window: the editor with the transport strip, and the space bar
// for Play and Stop wherever the keyboard focus is (a text being typed keeps its spaces).
// Closing the window quits the program; the pattern and the settings are saved as the
// window goes.
class StandaloneWindow : public juce::DocumentWindow
{
public:
    StandaloneWindow (juce::PropertiesFile& settings, StandaloneHost::DeviceTypes deviceTypes = StandaloneHost::addSystemDeviceTypes,
                      StandaloneMidiInput::Devices midiInputs = StandaloneMidiInput::systemDevices());
    ~StandaloneWindow() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress& key) override;

    StandaloneHost& getHost() noexcept { return host; }
    StandaloneContent& getContent() noexcept { return *content; }

    // The audio device settings, in a window of their own (closed with this window, before
    // the device manager it shows goes).
    void showAudioSettings();
    juce::DialogWindow* getAudioSettingsWindow() const noexcept { return audioSettingsWindow.getComponent(); }

private:
    juce::PropertiesFile& settings;
    StandaloneHost host;
    StandaloneContent* content = nullptr; // owned by the window
    juce::Component::SafePointer<juce::DialogWindow> audioSettingsWindow; // owned by the desktop while open

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindow)
};
