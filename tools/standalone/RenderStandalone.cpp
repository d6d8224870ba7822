// Draws the Standalone program's window content (the editor with the transport strip) into a
// PNG file, as it looks while playing a factory preset on a JACK server:
//
//     trellix_standalone_render <output file>
//
// A JACK server with the dummy driver is started for the picture (package jackd2), so the
// audio status, the step light and the bar and beat are those of a real run. Without jackd
// the picture shows the strip with no audio device. No display is needed.
#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"
#include "standalone/StandaloneContent.h"
#include "standalone/StandaloneHost.h"
#include "support/JackServer.h"
#include "support/MessagePump.h"
#include "support/ScratchHome.h"

#include <iostream>

namespace
{
int render (const juce::File& file)
{
    trellix::test::JackServer jack;
    if (!jack.isRunning())
        std::cerr << "no JACK server could be started; drawing the strip without an audio device\n";

    juce::PropertiesFile settings (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("standalone.settings"),
                                   juce::PropertiesFile::Options());
    int result = 1;
    {
        StandaloneHost host (settings);
        host.getProcessor().windowWidth = host.getProcessor().defaultWindowWidth;
        host.getProcessor().windowHeight = host.getProcessor().defaultWindowHeight;
        StandaloneContent content (host, {});

        // The first factory preset, loaded as from the preset menu.
        if (auto* editor = dynamic_cast<TrellixAudioProcessorEditor*> (content.getEditor()))
        {
            editor->buildPresetMenu (host.getProcessor().presetLocation.toString());
            if (!editor->presetPaths.isEmpty())
                editor->loadPresetById (1);
        }

        host.getTransport().setTempo (128.0);
        host.getTransport().play();
        trellix::test::pumpMessages (2600);

        juce::Image image (juce::Image::RGB, content.getWidth(), content.getHeight(), true);
        {
            juce::Graphics g (image);
            content.paintEntireComponent (g, true);
        }

        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (out.openedOk() && png.writeImageToStream (image, out))
        {
            std::cout << file.getFullPathName() << " (" << content.getWidth() << " x " << content.getHeight() << ")\n";
            result = 0;
        }
        host.getTransport().stop();
    }
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: trellix_standalone_render <output file>\n";
        return 2;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    ScratchHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    return render (file);
}
