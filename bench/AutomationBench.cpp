// Cost of a playing block in which the host automates every parameter: each parameter gets a
// new value once per block, written as a host's audio thread writes it (the parameter's value,
// then its listeners told), before processBlock. The figure is the whole block: every change
// reaching the engine, and the block that plays them.
#include "PlayingHead.h"
#include "plugin/TrellixAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace
{
using bench::PlayingHead;
using bench::sampleRate, bench::blockSize, bench::beatsPerBlock;

// The measured thread plays the host's audio thread: while this lives, another (finished)
// thread is the message thread, so the processor treats every change as automation.
struct AudioThreadRole
{
    AudioThreadRole()
    {
        std::thread ([] { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }).join();
    }
    ~AudioThreadRole() { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }
};

void BM_BlockWithEveryParameterAutomated (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TrellixAudioProcessor processor;
    PlayingHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> audio{2, blockSize};
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* parameter : processor.getParameters())
        automated.push_back (parameter);

    {
        AudioThreadRole audioThread;
        int block = 0;
        for (auto _ : state)
        {
            // Sixteen values in turn, each parameter at its own point of the cycle: every write
            // changes the value, as a host's ramp does.
            for (size_t i = 0; i < automated.size(); ++i)
            {
                const float value = (float)((i * 7 + (size_t)block) % 16) / 15.0f;
                automated[i]->setValue (value);
                automated[i]->sendValueChangedMessageToListeners (value);
            }
            midi.clear();
            processor.processBlock (audio, midi);
            head.ppq += beatsPerBlock;
            ++block;
        }
    }

    state.counters["parameters"] = (double)automated.size();
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_BlockWithEveryParameterAutomated);
} // namespace

BENCHMARK_MAIN();
