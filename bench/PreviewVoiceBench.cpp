// Cost of the Standalone's preview voice per 512-sample block at 48 kHz: the voice alone
// while it sounds (a note every 1/16 at 120 BPM, half-step gates, so blocks hold a note-on,
// a note-off or neither), and the whole Standalone audio block (transport, processor and
// voice through the audio callback) beside the same callback with the voice switched off;
// each with its heap calls per block.
#include "BenchHeapCalls.h"
#include "standalone/MidiDeviceSender.h"
#include "standalone/MidiInputQueue.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneAudioCallback.h"
#include "standalone/StandaloneTransport.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int samplesPerStep = 6000;

void BM_PreviewVoiceBlock (benchmark::State& state)
{
    PreviewVoice voice;
    voice.prepare (sampleRate);
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    juce::int64 now = 0;
    int note = 48;

    if (!trellix::bench::heapCounterSeesMalloc (state))
        return;
    trellix::test::ThreadHeapCounter heap;
    for (auto _ : state)
    {
        audio.clear();
        midi.clear();
        // The note-on and the note-off (half a step later) that fall into this block.
        for (juce::int64 t = now - now % (samplesPerStep / 2); t < now + blockSize; t += samplesPerStep / 2)
            if (t >= now)
            {
                if ((t / (samplesPerStep / 2)) % 2 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note = 36 + (note + 7) % 36, (juce::uint8)100), (int)(t - now));
                else
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), (int)(t - now));
            }
        voice.renderBlock (audio, midi);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
        now += blockSize;
    }
    trellix::bench::reportHeapCalls (state, heap.calls());
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_PreviewVoiceBlock);

// The device's whole callback for one 512-sample period, playing at 120 BPM.
void standaloneBlock (benchmark::State& state, bool voiceOn)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    TrellixAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    StandaloneTransport transport;
    PreviewVoice voice;
    voice.setEnabled (voiceOn);
    MidiDeviceSender midiDevice;
    MidiInputQueue keyboard;
    StandaloneAudioCallback callback (processor, transport, voice, midiDevice, keyboard);
    processor.setPlayHead (&transport);
    processor.attachPreview (&voice);

    // A device that only says what it runs at.
    class Device : public juce::AudioIODevice
    {
    public:
        Device() : juce::AudioIODevice ("bench", "bench") {}
        juce::StringArray getOutputChannelNames() override { return {"1", "2"}; }
        juce::StringArray getInputChannelNames() override { return {}; }
        juce::Array<double> getAvailableSampleRates() override { return {sampleRate}; }
        juce::Array<int> getAvailableBufferSizes() override { return {blockSize}; }
        int getDefaultBufferSize() override { return blockSize; }
        juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
        void close() override {}
        bool isOpen() override { return true; }
        void start (juce::AudioIODeviceCallback*) override {}
        void stop() override {}
        bool isPlaying() override { return true; }
        juce::String getLastError() override { return {}; }
        int getCurrentBufferSizeSamples() override { return blockSize; }
        double getCurrentSampleRate() override { return sampleRate; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return 3; }
        juce::BigInteger getActiveInputChannels() const override { return {}; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }
    } device;

    callback.audioDeviceAboutToStart (&device);
    transport.play();
    std::vector<float> left (blockSize), right (blockSize);
    float* outputs[] = {left.data(), right.data()};

    if (!trellix::bench::heapCounterSeesMalloc (state))
        return;
    trellix::test::ThreadHeapCounter heap;
    for (auto _ : state)
    {
        callback.audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, blockSize, {});
        benchmark::DoNotOptimize (left.data());
    }
    trellix::bench::reportHeapCalls (state, heap.calls());
    state.SetItemsProcessed (state.iterations() * blockSize);
    callback.audioDeviceStopped();
    processor.attachPreview (nullptr);
}

void BM_StandaloneBlockWithVoice (benchmark::State& state)
{
    standaloneBlock (state, true);
}
BENCHMARK (BM_StandaloneBlockWithVoice);

void BM_StandaloneBlockVoiceOff (benchmark::State& state)
{
    standaloneBlock (state, false);
}
BENCHMARK (BM_StandaloneBlockVoiceOff);
} // namespace

BENCHMARK_MAIN();
