// The Standalone program: the plug-in in a window of its own with a transport, a preview
// sound and audio and MIDI through JACK or ALSA. Compiled into the Standalone target only.
#include "plugin/PluginInfo.h"
#include "standalone/StandaloneWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <csignal>

namespace
{
// The framework quits gracefully on SIGINT (Ctrl+C) but leaves SIGTERM, which a desktop
// logout or a service manager sends, to end the process at once, with no note-off sent and
// nothing saved. A SIGTERM takes the SIGINT path instead.
void quitLikeCtrlC (int)
{
    raise (SIGINT);
}

void quitGracefullyOnTerminate()
{
    struct sigaction action
    {
    };
    action.sa_handler = quitLikeCtrlC;
    sigemptyset (&action.sa_mask);
    sigaction (SIGTERM, &action, nullptr);
}

class TrellixStandaloneApp : public juce::JUCEApplication
{
public:
    TrellixStandaloneApp()
    {
        // The file earlier versions kept the pattern in: ~/.config/Trellix_free.settings.
        juce::PropertiesFile::Options options;
        options.applicationName = trellix::pluginName;
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        properties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return trellix::pluginName; }
    const juce::String getApplicationVersion() override { return trellix::pluginVersion; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        quitGracefullyOnTerminate();
        window = std::make_unique<StandaloneWindow> (*properties.getUserSettings());
        window->setVisible (true);
    }

    void shutdown() override
    {
        window.reset();
        properties.saveIfNeeded();
    }

    void systemRequestedQuit() override { quit(); }

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<StandaloneWindow> window;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new TrellixStandaloneApp();
}
