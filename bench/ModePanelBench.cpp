// What the editor's mode panel costs: every panel and compound control inside it carries its
// own full set of look-and-feel objects. Measures building the whole tree, laying it out at
// the default size and painting it once into an image, and the heap memory the built tree
// holds.
#include "lookandfeel/TRELLIX_CustomLookAndFeel.h"
#include "panels/Trellix_GuiCommon.h"
#include "panels/Trellix_free_ModePanel.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>

#include <memory>

namespace
{
constexpr int defaultWidth = 1126;
constexpr int defaultHeight = 389;

// Heap bytes in use right now (glibc's own count).
double heapInUse()
{
    return (double)mallinfo2().uordblks;
}

// The processor (for its parameters) and the editor's default look-and-feel, so fonts
// resolve as they do in the plug-in. Built once: only the panel is measured.
struct Host
{
    Host()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&defaultLookAndFeel);
        defaultLookAndFeel.setDefaultSansSerifTypefaceName ("Robot Bold");
    }
    ~Host() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    // With `shared`, every panel of the tree uses one look-and-feel set instead of its own.
    std::unique_ptr<Trellix_free_ModePanel> makePanel (bool shared)
    {
        std::unique_ptr<Trellix_GuiCommon::SharedLookAndFeelScope> scope;
        if (shared)
            scope = std::make_unique<Trellix_GuiCommon::SharedLookAndFeelScope>();
        return std::make_unique<Trellix_free_ModePanel> (*processor.parameters, &currentStep, nullptr, nullptr, &settingsPage,
                                                         &processor.knobRangeSteps);
    }

    TRELLIX_CustomLookAndFeel defaultLookAndFeel;
    TrellixAudioProcessor processor;
    std::atomic<int> currentStep{6};
    std::atomic<int> settingsPage{0};
};

Host& host()
{
    static Host h;
    return h;
}

int countPanels (juce::Component& c)
{
    int n = dynamic_cast<Trellix_GuiCommon*> (&c) != nullptr ? 1 : 0;
    for (auto* child : c.getChildren())
        n += countPanels (*child);
    return n;
}

// Build, lay out at the default size, paint once: what opening the editor costs the panel.
// Argument 1: one shared look-and-feel set for the whole tree.
void BM_ModePanelBuildLayOutPaint (benchmark::State& state)
{
    const bool shared = state.range (0) != 0;
    auto& h = host();
    juce::Image image (juce::Image::RGB, defaultWidth, defaultHeight, true);
    { // warm the typeface cache, as any editor after the first finds it
        auto panel = h.makePanel (shared);
        panel->setSize (defaultWidth, defaultHeight);
        juce::Graphics g (image);
        panel->paintEntireComponent (g, true);
    }

    // The memory the built tree holds, measured once outside the timed loop (counting the
    // heap is slow).
    const double before = heapInUse();
    auto measured = h.makePanel (shared);
    const double addedBytes = heapInUse() - before;
    const int panels = countPanels (*measured);
    measured.reset();

    for (auto _ : state)
    {
        auto panel = h.makePanel (shared);
        panel->setSize (defaultWidth, defaultHeight);
        {
            juce::Graphics g (image);
            panel->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));

        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["tree_MB"] = addedBytes / (1024.0 * 1024.0);
    state.counters["panels"] = panels;
}
BENCHMARK (BM_ModePanelBuildLayOutPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->MinTime (2.0);

// Building alone.
void BM_ModePanelBuild (benchmark::State& state)
{
    const bool shared = state.range (0) != 0;
    auto& h = host();
    for (auto _ : state)
    {
        auto panel = h.makePanel (shared);
        benchmark::DoNotOptimize (panel.get());
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_ModePanelBuild)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->MinTime (2.0);

// One look-and-feel set on its own, the unit every panel pays.
void BM_LookAndFeelSet (benchmark::State& state)
{
    const double before = heapInUse();
    auto measured = std::make_unique<Trellix_LookAndFeelSet>();
    state.counters["set_KB"] = (heapInUse() - before) / 1024.0;
    measured.reset();

    for (auto _ : state)
    {
        Trellix_LookAndFeelSet set;
        benchmark::DoNotOptimize (&set);
    }
}
BENCHMARK (BM_LookAndFeelSet)->Unit (benchmark::kMicrosecond);
} // namespace
