// Cost of listing the preset folder. The list is rebuilt on every arrow click and every
// opening of the preset menu, on the message thread: a large collection (1,000 presets in
// 10 categories, each with a nested folder) should list in well under 20 ms.
#include "plugin/TrellixAudioProcessor.h"
#include "presets/Trellix_PluginMenuPresetHandler.h"
#include "support/SilentDesktopLauncher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
struct Collection
{
    explicit Collection (int presetsPerCategory)
    {
        for (int c = 1; c <= 10; ++c)
        {
            const auto category = folder.getChildFile ("Category " + juce::String (c));
            for (int p = 1; p <= presetsPerCategory; ++p)
            {
                const auto subfolder = p % 4 == 0 ? category.getChildFile ("More") : category;
                subfolder.createDirectory();
                subfolder.getChildFile ("Preset " + juce::String (p) + ".qvpreset").replaceWithText ("x");
            }
        }
    }
    ~Collection() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("trellix-bench", "");
};

struct Fixture
{
    explicit Fixture (int presetsPerCategory) : collection (presetsPerCategory) {}

    TrellixAudioProcessor processor;
    juce::Component editor;
    Trellix_PluginMenuPresetHandler handler{processor, editor, std::make_unique<SilentDesktopLauncher>()};
    Collection collection;
};

void BM_BuildPresetMenu (benchmark::State& state)
{
    Fixture f ((int)state.range (0));
    const auto folder = f.collection.folder.getFullPathName();

    for (auto _ : state)
        benchmark::DoNotOptimize (f.handler.buildPresetMenu (folder));

    state.SetItemsProcessed (state.iterations() * f.handler.presetPaths.size());
}
BENCHMARK (BM_BuildPresetMenu)->Arg (10)->Arg (100)->Unit (benchmark::kMillisecond);

// One arrow click: list again, find the current preset, move on.
void BM_StepPreset (benchmark::State& state)
{
    Fixture f (100);
    const auto folder = f.collection.folder.getFullPathName();
    f.handler.buildPresetMenu (folder);
    auto current = f.handler.presetPaths[500];

    for (auto _ : state)
        benchmark::DoNotOptimize (f.handler.stepPreset (true, current, folder));
}
BENCHMARK (BM_StepPreset)->Unit (benchmark::kMillisecond);
} // namespace
