// Cost of one processBlock while the transport plays, at 44.1 kHz and 120 BPM, and its heap
// calls per block.
#include "BenchHeapCalls.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        return info;
    }

    double ppq = 0.0;
};

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr double beatsPerBlock = blockSize / sampleRate * 2.0; // 120 BPM

struct Fixture
{
    Fixture()
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (8192);
    }

    void runBlock()
    {
        processor.processBlock (audio, midi);
        head.ppq += beatsPerBlock;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    TrellixAudioProcessor processor;
    PlayingHead head;
    juce::AudioBuffer<float> audio{2, blockSize};
    juce::MidiBuffer midi;
};

// Blocks in turn, so most hold no step boundary and some hold a note-off and a note-on.
void BM_ProcessBlockPlaying (benchmark::State& state)
{
    Fixture f;
    if (!trellix::bench::heapCounterSeesMalloc (state))
        return;
    trellix::test::ThreadHeapCounter heap;
    for (auto _ : state)
        f.runBlock();

    trellix::bench::reportHeapCalls (state, heap.calls());
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_ProcessBlockPlaying);

// Only blocks that contain a step boundary (with its note-off and note-on): a step lasts
// 5514 samples at 1/16, so the position is put just before each boundary.
void BM_ProcessBlockWithStepBoundary (benchmark::State& state)
{
    Fixture f;
    f.head.ppq = 0.0;
    f.runBlock(); // starts the row

    const double sixteenth = 0.25;
    double nextBoundary = sixteenth;
    if (!trellix::bench::heapCounterSeesMalloc (state))
        return;
    trellix::test::ThreadHeapCounter heap;
    for (auto _ : state)
    {
        f.head.ppq = nextBoundary - beatsPerBlock * 0.5;
        f.runBlock();
        nextBoundary += sixteenth;
    }

    trellix::bench::reportHeapCalls (state, heap.calls());
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_ProcessBlockWithStepBoundary);
} // namespace

BENCHMARK_MAIN();
