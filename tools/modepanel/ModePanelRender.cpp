// Draws the editor's mode panel on its own into PNGs at its default size (1126 x 389), at
// half and at double that size, in a state that shows most of what it can draw: steps
// with different notes, octaves, velocities, gates, probabilities, ties and mutes, the
// step-7 LED lit, the direction "><2", and the "SEQ Settings" page with a D major keyboard.
//
//     trellix_mode_panel_render <output.png> [--shared-look-and-feels]
//
// writes <output.png>, <output>-half.png and <output>-double.png, and <output>-midi.png with
// the "Midi" page in front. No display is needed. With --shared-look-and-feels every panel
// of the tree uses one look-and-feel set instead of its own; the pictures must not change.
#include "engine/ParameterIds.h"
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_SeqRowSettingsPanel.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
constexpr int defaultWidth = 1126;
constexpr int defaultHeight = 389;

void set (TrellixAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters->getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void setStep (TrellixAudioProcessor& processor, int step, const char* kind, float value)
{
    set (processor, trellix::ids::stepPrefix + juce::String (step) + kind, value);
}

// A row whose steps differ visibly from one another.
void setUpState (TrellixAudioProcessor& processor)
{
    for (int step = 1; step <= trellix::ids::numSteps; ++step)
    {
        const float phase = (float)(step - 1) / 15.0f;
        setStep (processor, step, "note", std::fmod (0.13f + 0.37f * (float)step, 1.0f));
        setStep (processor, step, "oct", (float)(step % 3));
        setStep (processor, step, "velo", 1.0f - 0.6f * phase);
        setStep (processor, step, "gate", 0.1f + 0.8f * phase);
        setStep (processor, step, "prob", step % 4 == 0 ? 0.5f : 1.0f);
        setStep (processor, step, "tie", step % 5 == 0 ? 1.0f : 0.0f);
        setStep (processor, step, "mute", step % 6 == 0 ? 1.0f : 0.0f);
    }
    setStep (processor, 1, "note", 0.0f);
    setStep (processor, 16, "note", 1.0f);

    namespace ids = trellix::ids;
    set (processor, ids::seqDirection, 3.0f); // "><2"
    set (processor, ids::seqSpeed, 2.0f);     // 1/8
    set (processor, ids::seqStepSize, 10.0f); // 12 Step
    set (processor, ids::root, 2.0f);         // D
    set (processor, ids::scale, 1.0f);        // Major
    set (processor, ids::knobRange, 1.0f);    // two octaves
    set (processor, ids::transpose, 15.0f);
    set (processor, ids::swingTimeSig, 1.0f); // 1/8
    set (processor, ids::swingAmount, 0.55f);
    set (processor, ids::followSong, 1.0f);
    processor.getRandomSeed().set (482913);
}

juce::Image drawAt (juce::Component& panel, int width, int height)
{
    panel.setSize (width, height);
    trellix::test::pumpMessages (250); // the displays catch up through their timers
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, true);
    return image;
}

bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::cerr << "Could not write " << file.getFullPathName() << "\n";
        return false;
    }
    std::cout << "Wrote " << file.getFullPathName() << " (" << image.getWidth() << "x" << image.getHeight() << ")\n";
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::File output =
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? juce::String (argv[1]) : juce::String ("mode-panel.png"));
    const auto sibling = [&output] (const char* suffix)
    { return output.getSiblingFile (output.getFileNameWithoutExtension() + suffix + output.getFileExtension()); };

    const bool shareLookAndFeels = argc > 2 && juce::String (argv[2]) == "--shared-look-and-feels";

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    bool ok = true;
    {
        // The editor's default look-and-feel, so every font resolves to the embedded faces.
        TRELLIX_CustomLookAndFeel defaultLookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);
        defaultLookAndFeel.setDefaultSansSerifTypefaceName ("Robot Bold");
        juce::Typeface::clearTypefaceCache();

        TrellixAudioProcessor processor;
        setUpState (processor);

        std::atomic<int> currentStep{6}; // step 7 playing
        std::atomic<int> settingsPage{0};
        {
            std::unique_ptr<Trellix_GuiCommon::SharedLookAndFeelScope> scope;
            if (shareLookAndFeels)
                scope = std::make_unique<Trellix_GuiCommon::SharedLookAndFeelScope>();
            Trellix_free_ModePanel panel (*processor.parameters, &currentStep, nullptr, nullptr, &settingsPage, &processor.knobRangeSteps);
            scope.reset();
            panel.getSettingsPage().getSongUnit().attachRandomSeed (&processor.getRandomSeed());
            ok = write (drawAt (panel, defaultWidth, defaultHeight), output) && ok;
            ok = write (drawAt (panel, defaultWidth / 2, (defaultHeight + 1) / 2), sibling ("-half")) && ok;
            ok = write (drawAt (panel, defaultWidth * 2, defaultHeight * 2), sibling ("-double")) && ok;

            // The other settings page, for a look at the channel knob.
            panel.getTabs().setCurrentTabIndex (1);
            ok = write (drawAt (panel, defaultWidth, defaultHeight), sibling ("-midi")) && ok;
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
    return ok ? 0 : 1;
}
