// Draws the whole editor into PNG files: the default size, half and twice the default, with
// a factory preset loaded (its name in the header), a few steps changed by hand, the LED of
// step 5 lit and Undo enabled.
//
//     trellix_editor_render <output folder>
//
// writes editor-1126x432.png, editor-563x216.png and editor-2252x864.png there, and
// editor-midi-1126x432.png with the Midi settings page open. No display is needed: the
// editor is drawn off screen.
#include "editor/TrellixAudioProcessorEditor.h"
#include "editor/Trellix_GuiMain.h"
#include "engine/ParameterIds.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScratchHome.h"

#include <iostream>

namespace
{
using trellix::test::pumpMessages;

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int render (const juce::File& folder)
{
    using namespace trellix::ids;

    TrellixAudioProcessor processor;
    processor.windowWidth = processor.defaultWindowWidth;
    processor.windowHeight = processor.defaultWindowHeight;
    auto editor = std::make_unique<TrellixAudioProcessorEditor> (processor);

    // The first preset of the factory-filled folder, loaded as from the preset menu.
    editor->buildPresetMenu (processor.presetLocation.toString());
    if (editor->presetPaths.isEmpty())
    {
        std::cerr << "no preset found in " << processor.presetLocation.toString() << "\n";
        return 1;
    }
    editor->loadPresetById (1);

    // A few hand edits on top, which also leave something to undo.
    processor.setParameterByIndex (stepParameterIndex (2, kindVelo), 0.35f);
    processor.setParameterByIndex (stepParameterIndex (7, kindGate), 0.9f);
    processor.setParameterByIndex (stepParameterIndex (11, kindMute), 1.0f);
    processor.setParameterByIndex (stepParameterIndex (12, kindTie), 1.0f);
    processor.setParameterByIndex (processor.parameterIndexList.indexOf (swingAmount), 0.33f);
    processor.undoManager->beginNewTransaction();

    // Row 1 plays step 5 (steps count from 0 inside the engine).
    processor.stepToLight.store (4);

    // Let the LED timer, Undo and Redo (told of the edits) and the panels' value displays run.
    pumpMessages (700);

    int failures = 0;
    const auto draw = [&] (int w, int h, const juce::String& name)
    {
        editor->setSize (w, h);
        pumpMessages (50);
        juce::Image image (juce::Image::RGB, w, h, true);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
        const auto file = folder.getChildFile (name + "-" + juce::String (w) + "x" + juce::String (h) + ".png");
        if (writePng (image, file))
            std::cout << file.getFullPathName() << "\n";
        else
            ++failures;
    };
    for (auto [w, h] : {std::pair{1126, 432}, {563, 216}, {2252, 864}})
        draw (w, h, "editor");

    if (auto* modePanel = editor->getMainPanel().getModePanel())
    {
        modePanel->getTabs().setCurrentTabIndex (1);
        draw (1126, 432, "editor-midi");
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: trellix_editor_render <output folder>\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }

    ScratchHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    return render (folder);
}
