// Cost of one processBlock while the transport plays, at 44.1 kHz and 120 BPM, and its heap
// calls per block.
#include "BenchHeapCalls.h"
#include "PlayingHead.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
using bench::PlayingHead;
using bench::sampleRate, bench::blockSize, bench::beatsPerBlock;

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

// A keyboard's messages arriving with every block (a key, its release, the pedal, a bend):
// with Key Mode and Thru at their defaults (argument 0) they are ignored and the block costs
// what BM_ProcessBlockPlaying costs; with Key Mode on Transpose, Latch on Pedal and Thru on
// (argument 1) each cuts the block and the bend passes through.
void BM_ProcessBlockWithKeyboardInput (benchmark::State& state)
{
    Fixture f;
    if (state.range (0) != 0)
        for (const auto& [id, value] : {std::pair<const char*, float>{"grid3_key_mode", 1.0f}, {"grid3_key_latch", 2.0f}, {"grid3_midi_thru", 1.0f}})
        {
            auto* parameter = f.processor.parameters->getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }

    int key = 60;
    for (auto _ : state)
    {
        f.midi.clear();
        f.midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8)100), 17);
        f.midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 100);
        f.midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 200);
        f.midi.addEvent (juce::MidiMessage::noteOff (1, key), 400);
        key = 60 + (key + 5) % 12;
        f.runBlock();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_ProcessBlockWithKeyboardInput)->Arg (0)->Arg (1);
} // namespace

BENCHMARK_MAIN();
