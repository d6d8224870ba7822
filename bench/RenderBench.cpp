// What the MIDI export costs: the whole render of trellix-render (a fresh processor, the
// block loop over every bar, the MIDI file in memory), 256 bars at 120 BPM and 48 kHz, for
// the defaults and for a busy random pattern. The goal is well under 100 ms.
#include "export/MidiExport.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
juce::XmlElement busyPattern()
{
    TrellixAudioProcessor processor;
    const auto set = [&processor] (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };
    set (trellix::ids::seqDirection, 4); // random steps
    set (trellix::ids::seqSpeed, 0);     // 1/32
    for (int s = 1; s <= 16; ++s)
    {
        const auto step = trellix::ids::stepPrefix + juce::String (s);
        set (step + "note", (float)s / 16.0f);
        set (step + "prob", 0.7f);
    }
    return processor.buildStateXml();
}

void BM_Render256Bars (benchmark::State& state)
{
    const auto busy = busyPattern();
    const juce::XmlElement* pattern = state.range (0) == 0 ? nullptr : &busy;

    trellix::RenderSettings settings;
    settings.bars = 256;
    settings.bpm = 120.0;

    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto file = trellix::renderPatternMidiFile (pattern, settings);
        bytes = file.getSize();
        benchmark::DoNotOptimize (file.getData());
    }
    state.counters["file_bytes"] = (double)bytes;
}
BENCHMARK (BM_Render256Bars)->Arg (0)->Arg (1)->ArgName ("busy")->Unit (benchmark::kMillisecond)->MinTime (2.0);
} // namespace
