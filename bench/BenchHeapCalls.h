#pragma once

// Heap calls per iteration for the audio-path benchmarks: the loop runs under a counter of
// this thread's malloc, calloc, realloc, free and operator new/delete, reported as the
// "heap_calls" counter (0 on a path that may run on the audio thread). Before trusting the
// counter each benchmark checks that it sees a malloc made the way the framework's own
// containers make them: a MIDI buffer nobody sized, taking a note.
#include "support/HeapCounter.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace trellix::bench
{
// False (and the benchmark marked as failed) when the counter misses the probe's malloc.
inline bool heapCounterSeesMalloc (benchmark::State& state)
{
    test::ThreadHeapCounter counter;
    {
        juce::MidiBuffer unsized;
        unsized.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
    }
    if (counter.calls().allocations >= 1 && counter.calls().frees >= 1)
        return true;
    state.SkipWithError ("the heap counter missed a MIDI buffer's malloc");
    return false;
}

inline void reportHeapCalls (benchmark::State& state, const test::HeapCalls& calls)
{
    state.counters["heap_calls"] = benchmark::Counter ((double)calls.total(), benchmark::Counter::kAvgIterations);
}
} // namespace trellix::bench
