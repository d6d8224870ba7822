// Rendering the pattern (trellix-render, "Export MIDI..." and the drag handle) builds a
// processor of its own; its settings stay in memory, so the user's settings file is neither
// made, read nor changed, and the renderer needs no scratch home to keep it that way.
#include "ExportTestSupport.h"

#include "export/MidiExport.h"
#include "presets/SettingsFile.h"
#include "support/ScratchHome.h"

namespace
{
using namespace trellix::test;

TEST (RenderLeavesSettings, TheExportNeitherMakesNorChangesTheSettingsFile)
{
    const auto settings = SettingsFile::getDefaultFile();
    ASSERT_TRUE (settings.getFullPathName().startsWith ("/tmp/")) << "needs the temporary home of the test main";

    // No file at all: the export must not make one.
    settings.getParentDirectory().deleteRecursively();
    trellix::RenderSettings render;
    render.bars = 1;
    EXPECT_GT (trellix::renderPatternMidiFile (nullptr, render).getSize(), 0u);
    EXPECT_FALSE (settings.getParentDirectory().exists());

    // A file whose size a processor would repair: it stays as the user left it.
    const juce::String text = "<TRELLIXFREE presetLocation=\"/mine\" window_width=\"0\" window_height=\"0\"/>";
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    ASSERT_TRUE (settings.replaceWithText (text));
    trellix::renderPatternMidiFile (nullptr, render);
    EXPECT_EQ (settings.loadFileAsString(), text);
    settings.getParentDirectory().deleteRecursively();
}

TEST (RenderLeavesSettings, TheRendererLeavesTheHomeFolderAsItIs)
{
    // A home of its own for the renderer, which it inherits: nothing may appear in it.
    ScratchHome home ("/tmp/trellix-render-test-home-XXXXXX");
    ASSERT_TRUE (home.made());
    ScratchDir dir;
    const auto out = dir.file ("out.mid");

    const auto run = runRenderer ({"--bars", "1", "--out", out.getFullPathName()});
    EXPECT_EQ (run.status, 0) << run.output;
    EXPECT_TRUE (out.existsAsFile());
    EXPECT_EQ (juce::File (home.path()).getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*") +
                   juce::File (home.path()).getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"),
               0);
}
} // namespace
