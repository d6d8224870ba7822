// What a block costs, against two yardsticks measured in the same run:
//  - the floor: a processor whose processBlock only clears the audio and MIDI buffers,
//    called exactly as ours is (48 kHz, 512-sample blocks, buffers handed over afresh
//    each block as a plug-in wrapper does); ours straight and swung;
//  - the engine counting every sample (the test suite's reference model), against the
//    engine that jumps from event to event, for a block without events and for a block
//    with one step boundary.
#include "engine/EngineFixture.h"
#include "plugin/ReferenceStepping.h"
#include "plugin/TrellixAudioProcessor.h"
#include "support/ProcessorDriver.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 512;
constexpr double beatsPerSample = bpm / 60.0 / sampleRate;

class FloorProcessor : public juce::AudioProcessor
{
public:
    FloorProcessor() : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        buffer.clear();
        midi.clear();
    }
    using juce::AudioProcessor::processBlock;

    const juce::String getName() const override { return "floor"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// A host's play head reporting everything, the sample position included.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setPpqPosition ((double)samples * beatsPerSample);
        info.setTimeInSamples (samples);
        return info;
    }

    juce::int64 samples = 0;
};

// Calls a processor block after block as a wrapper does: its audio buffer refers to the
// host's channels anew each block (so it is not known to be clear) and its MIDI buffer
// was sized once.
struct Host
{
    explicit Host (juce::AudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&head);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (2048);
    }

    void runBlock()
    {
        audio.setDataToReferTo (channelPointers, 2, blockSize);
        processor.processBlock (audio, midi);
        head.samples += blockSize;
    }

    juce::AudioProcessor& processor;
    HostPlayHead head;
    float channels[2][blockSize]{};
    float* channelPointers[2]{channels[0], channels[1]};
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};

struct Juce
{
    juce::ScopedJuceInitialiser_GUI init;
};

void BM_Floor (benchmark::State& state)
{
    Juce juce;
    FloorProcessor processor;
    Host host (processor);
    for (auto _ : state)
        host.runBlock();
}
BENCHMARK (BM_Floor);

// Playing on and on: most blocks hold no event, about one in twelve a step boundary and
// one in twelve a gate end (1/16 steps of 6000 samples, half gates).
void BM_ProcessBlockPlaying (benchmark::State& state)
{
    Juce juce;
    TrellixAudioProcessor processor;
    Host host (processor);
    for (auto _ : state)
        host.runBlock();
}
BENCHMARK (BM_ProcessBlockPlaying);

// The same with swing: every second sixteenth two thirds of a half sixteenth late, its
// messages held back across blocks.
void swing (TrellixAudioProcessor& processor)
{
    trellix::test::setParameter (processor, trellix::ids::swingTimeSig, 2.0f);
    trellix::test::setParameter (processor, trellix::ids::swingAmount, 0.67f);
}

void BM_ProcessBlockPlayingSwung (benchmark::State& state)
{
    Juce juce;
    TrellixAudioProcessor processor;
    swing (processor);
    Host host (processor);
    for (auto _ : state)
        host.runBlock();
}
BENCHMARK (BM_ProcessBlockPlayingSwung);

// Only blocks with a step boundary: the host is located just before each next boundary.
void BM_ProcessBlockWithStepBoundary (benchmark::State& state)
{
    Juce juce;
    TrellixAudioProcessor processor;
    if (state.range (0) != 0)
        swing (processor);
    Host host (processor);
    host.runBlock(); // starts the row

    const juce::int64 samplesPerSixteenth = (juce::int64) (sampleRate * 60.0 / bpm / 4.0);
    juce::int64 nextBoundary = samplesPerSixteenth;
    for (auto _ : state)
    {
        host.head.samples = nextBoundary - blockSize / 2;
        host.runBlock();
        nextBoundary += samplesPerSixteenth;
    }
}
BENCHMARK (BM_ProcessBlockWithStepBoundary)->ArgName ("swung")->Arg (0)->Arg (1);

// Part of every block above: asking the play head and reading its answer.
void BM_HostTransportReading (benchmark::State& state)
{
    HostTransport transport;
    HostPlayHead head;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (transport.update (&head, blockSize, sampleRate));
        head.samples += blockSize;
    }
}
BENCHMARK (BM_HostTransportReading);

//==============================================================================
// The engine alone. Every step is tied (no gate ends), and before each block the clocks
// are realigned to the same place in the beat, so each block holds exactly what it
// should: nothing, or one step boundary (a note-off and a note-on) in its middle. The
// realignment and clearing the output are timed on both sides alike.
struct EventEngine
{
    Trellix_SeqEngine settings{(float)sampleRate, (float)bpm};
    Trellix_SeqEngine& stepping = settings;
};

struct ReferenceEngine
{
    Trellix_SeqEngine settings{(float)sampleRate, (float)bpm};
    trellix::test::ReferenceStepping stepping{settings};
};

// On a beat: the step and the sixteenth just began, nothing happens for 6000 samples.
constexpr double quietPosition = 1.0;
// Half a block before the next sixteenth: the step ends in the middle of the block.
constexpr double stepPosition = 1.25 - blockSize / 2 * beatsPerSample;

template <typename Engine> void runEngineBlocks (benchmark::State& state, double ppq, int expectedEvents)
{
    Engine e;
    trellix::test::applyDefaults (e.settings);
    for (int step = 1; step <= 16; ++step)
        e.settings.applyParameter (trellix::ids::stepParameterIndex (step, trellix::ids::kindTie), 1.0f);

    juce::MidiBuffer output;
    output.ensureSize (2048);
    e.stepping.processSamples (output, 0.0, blockSize, true); // starts the row

    for (auto _ : state)
    {
        output.clear();
        e.stepping.resyncClocks (ppq);
        e.stepping.processSamples (output, ppq, blockSize, true);
        benchmark::ClobberMemory();
    }

    if (output.getNumEvents() != expectedEvents)
        state.SkipWithError ("the block does not hold what it should");
}

void BM_EngineQuietBlock (benchmark::State& state)
{
    runEngineBlocks<EventEngine> (state, quietPosition, 0);
}
void BM_EngineQuietBlockCountingEverySample (benchmark::State& state)
{
    runEngineBlocks<ReferenceEngine> (state, quietPosition, 0);
}
void BM_EngineStepBlock (benchmark::State& state)
{
    runEngineBlocks<EventEngine> (state, stepPosition, 2);
}
void BM_EngineStepBlockCountingEverySample (benchmark::State& state)
{
    runEngineBlocks<ReferenceEngine> (state, stepPosition, 2);
}
// The step blocks again with "Follow Song" on, the host moving on one sixteenth per block:
// every block also places the row on the song's grid.
void BM_EngineStepBlockFollowingTheSong (benchmark::State& state)
{
    EventEngine e;
    trellix::test::applyDefaults (e.settings);
    for (int step = 1; step <= 16; ++step)
        e.settings.applyParameter (trellix::ids::stepParameterIndex (step, trellix::ids::kindTie), 1.0f);
    e.settings.setFollowSong (true);

    juce::MidiBuffer output;
    output.ensureSize (2048);
    e.stepping.processSamples (output, 0.0, blockSize, true); // starts the row

    double ppq = stepPosition;
    for (auto _ : state)
    {
        output.clear();
        e.stepping.resyncClocks (ppq);
        e.stepping.processSamples (output, ppq, blockSize, true);
        ppq += 0.25;
        benchmark::ClobberMemory();
    }

    if (output.getNumEvents() != 2)
        state.SkipWithError ("the block does not hold what it should");
}

// Step blocks of the random walk with every step's probability drawn.
void BM_EngineStepBlockRandomWalkAndProbability (benchmark::State& state)
{
    EventEngine e;
    trellix::test::applyDefaults (e.settings);
    for (int step = 1; step <= 16; ++step)
    {
        e.settings.applyParameter (trellix::ids::stepParameterIndex (step, trellix::ids::kindTie), 1.0f);
        e.settings.applyParameter (trellix::ids::stepParameterIndex (step, trellix::ids::kindProb), 0.5f);
    }
    trellix::test::applyById (e.settings, trellix::ids::seqDirection, 5.0f);

    juce::MidiBuffer output;
    output.ensureSize (2048);
    e.stepping.processSamples (output, 0.0, blockSize, true); // starts the row

    for (auto _ : state)
    {
        output.clear();
        e.stepping.resyncClocks (stepPosition);
        e.stepping.processSamples (output, stepPosition, blockSize, true);
        benchmark::ClobberMemory();
    }
}

BENCHMARK (BM_EngineQuietBlock);
BENCHMARK (BM_EngineQuietBlockCountingEverySample);
BENCHMARK (BM_EngineStepBlockFollowingTheSong);
BENCHMARK (BM_EngineStepBlockRandomWalkAndProbability);
BENCHMARK (BM_EngineStepBlock);
BENCHMARK (BM_EngineStepBlockCountingEverySample);
} // namespace

BENCHMARK_MAIN();
