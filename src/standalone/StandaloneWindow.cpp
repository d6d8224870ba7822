/*
 * Builds the window around a StandaloneHost and the StandaloneContent that shows it, restores the
 * saved position, sends the space bar to the transport and opens the audio settings dialog on
 * request. The destructor keeps an order: the dialog goes first, since it shows the host's device
 * manager. Position and host state are saved next, and the content is cleared while the host still
 * exists.
 */
#include "standalone/StandaloneWindow.h"

#include "plugin/PluginInfo.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
constexpr const char* windowXKey = "windowX";
constexpr const char* windowYKey = "windowY";
} // namespace

StandaloneWindow::StandaloneWindow (juce::PropertiesFile& settingsFile, StandaloneHost::DeviceTypes deviceTypes,
                                    StandaloneMidiInput::Devices midiInputs)
    : juce::DocumentWindow (trellix::pluginName, juce::Colour (0xff000000), juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      settings (settingsFile),
      host (settingsFile, std::move (deviceTypes), StandaloneHost::systemMidiOutputs(), std::move (midiInputs))
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);

    // The content gets a callback into this window for its settings button. The window owns the
    // content; the raw pointer is kept for keyPressed and getContent.
    content = new StandaloneContent (host, [this] { showAudioSettings(); });
    setContentOwned (content, true);

    const int x = settings.getIntValue (windowXKey, -1), y = settings.getIntValue (windowYKey, -1);
    // With no primary display, the saved position is checked against a fixed 1280×1024 area.
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                          ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                          : juce::Rectangle<int> (0, 0, 1280, 1024);
    // An unsaved position (-1) or one outside the user area centres the window instead, so a
    // position saved on a display that has gone is not used.
    if (x >= 0 && y >= 0 && area.contains (x, y))
        setTopLeftPosition (x, y);
    else
        centreWithSize (getWidth(), getHeight());

    // Keys reach the window when nothing else takes them.
    setWantsKeyboardFocus (true);
}

StandaloneWindow::~StandaloneWindow()
{
    // The dialog shows the host's device manager, which goes with this window.
    delete audioSettingsWindow.getComponent();

    settings.setValue (windowXKey, getX());
    settings.setValue (windowYKey, getY());
    host.saveState();
    clearContentComponent();
}

void StandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

bool StandaloneWindow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::spaceKey)
    {
        host.getTransport().togglePlay();
        // The strip is refreshed at once, so the Play button shows the new state without waiting
        // for its timer.
        content->getStrip().refresh();
        return true;
    }
    return juce::DocumentWindow::keyPressed (key);
}

void StandaloneWindow::showAudioSettings()
{
    // The SafePointer goes null when the dialog closes, so a second request only brings an open
    // dialog to the front.
    if (auto* open = audioSettingsWindow.getComponent())
    {
        open->toFront (true);
        return;
    }

    // Shows no input channels and one or two output channels, hides the MIDI selectors, and lists
    // channels as stereo pairs.
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (host.getDeviceManager(), 0, 0, 1, 2, false, false, true, false);
    selector->setSize (500, 360);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (selector.release());
    options.dialogTitle = "Audio Settings";
    options.dialogBackgroundColour = juce::Colour (0xff303030);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.componentToCentreAround = this;
    // launchAsync leaves the dialog to the desktop; only the SafePointer is kept here.
    audioSettingsWindow = options.launchAsync();
}
