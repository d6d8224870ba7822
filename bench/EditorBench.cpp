// Cost of the editor: opening it (construction plus one paint at the default size) and one
// full repaint at the default and at twice the default size. Goals: opening under 100 ms,
// a repaint at 1126 x 432 under 8 ms.
#include "editor/TrellixAudioProcessorEditor.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
void paintOnce (juce::Component& editor, juce::Image& image)
{
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

struct ClosingEditor
{
    TrellixAudioProcessor& processor;
    std::unique_ptr<TrellixAudioProcessorEditor> editor;
    ~ClosingEditor() { processor.editorBeingDeleted (editor.get()); }
};

void BM_OpenEditorAndPaint (benchmark::State& state)
{
    TrellixAudioProcessor processor;
    processor.windowWidth = 1126;
    processor.windowHeight = 432;
    juce::Image image (juce::Image::ARGB, 1126, 432, true);

    for (auto _ : state)
    {
        ClosingEditor open{processor, std::make_unique<TrellixAudioProcessorEditor> (processor)};
        paintOnce (*open.editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (600, 200));
    }
}
BENCHMARK (BM_OpenEditorAndPaint)->Unit (benchmark::kMillisecond)->MinTime (2.0);

void BM_RepaintEditor (benchmark::State& state)
{
    const int w = (int)state.range (0), h = (int)state.range (1);
    TrellixAudioProcessor processor;
    ClosingEditor open{processor, std::make_unique<TrellixAudioProcessorEditor> (processor)};
    open.editor->setSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true);
    paintOnce (*open.editor, image); // typefaces and glyphs cached, as in a window already shown

    for (auto _ : state)
    {
        paintOnce (*open.editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (w / 2, h / 2));
    }
}
BENCHMARK (BM_RepaintEditor)->Args ({1126, 432})->Args ({2252, 864})->Unit (benchmark::kMillisecond)->MinTime (2.0);
} // namespace
