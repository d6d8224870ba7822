// What one more instance costs: a session holds one sequencer per synth or part, and a host
// builds them all when it loads the session. Each iteration constructs `instances`
// processors, prepares them as a host does before playing, and destroys them again;
// optionally every one first gets a factory preset's state, as at a session load.
//
// Counters: `per_instance` is the time of construct + state + prepare + destroy for one
// instance; `heap_bytes_per_instance` the heap one instance holds while it lives (every
// allocation through malloc, which the framework's containers use directly and operator
// new uses underneath: glibc's own count of bytes in use, chunks of their own mapping included).
#include "plugin/TrellixAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int hostBlock = 512;

double heapInUse()
{
    const auto info = mallinfo2();
    return (double)(info.uordblks + info.hblkhd);
}

// The host chunk of the first factory preset, as a host stores it in its session.
const juce::MemoryBlock& factoryPresetChunk()
{
    static const auto chunk = []
    {
        const auto& files = trellix::factoryPresetFiles();
        juce::MemoryBlock block;
        if (files.empty())
            return block;
        const auto element = trellix::parsePresetData (files.front().data, files.front().size);
        if (element == nullptr)
            return block;
        TrellixAudioProcessor source;
        source.applyStateXml (*element);
        source.getStateInformation (block);
        return block;
    }();
    return chunk;
}

// Arguments: the number of instances alive at once, and whether each restores the preset.
void BM_InstanceLifetime (benchmark::State& state)
{
    const auto count = (size_t)state.range (0);
    const bool restoreState = state.range (1) != 0;
    const auto& chunk = factoryPresetChunk();
    if (restoreState && chunk.isEmpty())
    {
        state.SkipWithError ("no factory preset to restore");
        return;
    }

    { // the first instance of a process pays for what all share; measured apart
        TrellixAudioProcessor warm;
    }

    std::vector<std::unique_ptr<TrellixAudioProcessor>> processors;
    processors.reserve (count);
    double heldBytes = 0.0;

    for (auto _ : state)
    {
        // glibc walks its whole heap for the count: not part of the time.
        state.PauseTiming();
        const double before = heapInUse();
        state.ResumeTiming();
        for (size_t i = 0; i < count; ++i)
        {
            auto processor = std::make_unique<TrellixAudioProcessor>();
            if (restoreState)
                processor->setStateInformation (chunk.getData(), (int)chunk.getSize());
            processor->setRateAndBufferSizeDetails (hostRate, hostBlock);
            processor->prepareToPlay (hostRate, hostBlock);
            processors.push_back (std::move (processor));
        }
        state.PauseTiming();
        heldBytes = (heapInUse() - before) / (double)count;
        state.ResumeTiming();
        processors.clear();
    }

    state.counters["per_instance"] = benchmark::Counter ((double)count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_bytes_per_instance"] = heldBytes;
}
BENCHMARK (BM_InstanceLifetime)
    ->ArgsProduct ({{1, 64}, {0, 1}})
    ->ArgNames ({"instances", "preset"})
    ->Unit (benchmark::kMillisecond)
    ->MinTime (1.0);

// What a destroyed instance leaves behind on the heap, after the first one has built what
// the process shares: anything above zero here grows with every instance a host adds and
// removes.
void BM_HeapKeptAfterDestroy (benchmark::State& state)
{
    { // what the process shares is built by the first instance
        TrellixAudioProcessor warm;
    }
    double keptBytes = 0.0;
    for (auto _ : state)
    {
        const double before = heapInUse();
        {
            TrellixAudioProcessor processor;
            benchmark::DoNotOptimize (&processor);
        }
        keptBytes = heapInUse() - before;
    }
    state.counters["heap_bytes_kept"] = keptBytes;
}
BENCHMARK (BM_HeapKeptAfterDestroy)->Iterations (20)->Unit (benchmark::kMillisecond);
} // namespace
