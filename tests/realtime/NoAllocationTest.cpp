// The audio thread must never allocate or free: processBlock, the engine and every parameter
// change arriving on the audio thread (host automation) are run on a thread of their own
// whose heap calls (malloc, calloc, realloc, free, operator new and delete) are counted.
#include "engine/ParameterIds.h"
#include "standalone/StandaloneAudioPath.h"
#include "support/HeapCounter.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using namespace trellix::test;

// Heap calls the counter must see when they happen on the audio thread, each on its own:
// a MIDI buffer nobody sized (the framework grows it with malloc and realloc), a plain
// malloc, and operator new. Run on the counted thread after the audio work; each probe
// must show at least one allocation and one free.
struct ProbeResult
{
    const char* what;
    HeapCalls calls;
};

std::vector<ProbeResult> runAllocationProbes()
{
    struct Probe
    {
        const char* what;
        void (*run)();
    };
    static const Probe probes[] = {
        {"an unsized MIDI buffer taking a note",
         []
         {
             juce::MidiBuffer unsized;
             unsized.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
         }},
        {"malloc and free", [] { mallocAndFreeOnce(); }},
        {"operator new and delete",
         []
         {
             int* volatile p = new int (1);
             delete p;
         }},
    };

    std::vector<ProbeResult> results;
    results.reserve (std::size (probes));
    for (const auto& probe : probes)
    {
        ThreadHeapCounter counter;
        probe.run();
        results.push_back ({probe.what, counter.calls()});
    }
    return results;
}

void expectProbesSeen (const std::vector<ProbeResult>& results)
{
    ASSERT_EQ (results.size(), 3u);
    for (const auto& r : results)
    {
        EXPECT_GE (r.calls.allocations, 1) << r.what;
        EXPECT_GE (r.calls.frees, 1) << r.what;
    }
}

// As a plug-in wrapper delivers host automation: set, then tell the listeners.
void automate (TrellixAudioProcessor& p, int index, float normalised)
{
    auto* parameter = p.getParameterByIndex (index);
    parameter->setValue (normalised);
    parameter->sendValueChangedMessageToListeners (normalised);
}

TEST (RealTime, ProcessBlockAndAutomationNeverAllocate)
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver (processor);
    driver.messages.reserve (1 << 20);
    driver.midi.ensureSize (8192);

    HeapCalls heap{-1, -1, -1};
    std::vector<ProbeResult> probes;
    std::thread audioThread (
        [&]
        {
            juce::Random random (7);
            double ppq = 0.0, bpm = 120.0;
            bool playing = true;

            // Sized by setSize, as hosts' wrappers do: the framework's constructor reserves a
            // few bytes less than setSize asks for, so a buffer made by the constructor
            // reallocates (free, then calloc) the first time a block rounds up to its full size.
            juce::AudioBuffer<float> audio;
            audio.setSize (2, 1024);
            juce::MidiBuffer midi;
            midi.ensureSize (8192); // hosts' wrappers size their buffer once, before processing
            auto& head = driver.head;

            std::optional<ThreadHeapCounter> counter (std::in_place);
            for (int block = 0; block < 20000; ++block)
            {
                if (random.nextInt (100) == 0)
                    playing = !playing;
                if (random.nextInt (100) == 0)
                    bpm = 60.0 + random.nextDouble() * 180.0;
                if (random.nextInt (200) == 0)
                    ppq = random.nextDouble() * 32.0;
                if (random.nextInt (300) == 0)
                    processor.getEngine().requestPanic();

                // Every parameter, the keyboard settings (mode, latch, Thru) included.
                for (int n = random.nextInt (3); --n >= 0;)
                    automate (processor, random.nextInt (trellix::ids::numParameters), random.nextFloat()); // "Follow Song" too

                const int n = 32 + random.nextInt (993);
                audio.setSize (2, n, false, false, true);
                midi.clear();

                // A keyboard: notes, the pedal and other messages, used or passed through.
                for (int k = random.nextInt (4); --k >= 0;)
                {
                    const int channel = 1 + random.nextInt (2), note = 36 + random.nextInt (12), sample = random.nextInt (n);
                    switch (random.nextInt (4))
                    {
                        case 0:
                            midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8)90), sample);
                            break;
                        case 1:
                            midi.addEvent (juce::MidiMessage::noteOff (channel, note), sample);
                            break;
                        case 2:
                            midi.addEvent (juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0), sample);
                            break;
                        default:
                            midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), sample);
                            break;
                    }
                }

                head.info.setIsPlaying (playing);
                head.info.setBpm (bpm);
                head.info.setPpqPosition (ppq);
                processor.processBlock (audio, midi);

                if (playing)
                    ppq += n / 44100.0 * bpm / 60.0;
            }
            heap = counter->calls();
            counter.reset();
            probes = runAllocationProbes();
        });
    audioThread.join();

    expectProbesSeen (probes);
    EXPECT_EQ (heap.allocations, 0);
    EXPECT_EQ (heap.frees, 0);
}

// The Standalone program's audio path: the device's callback runs the processor against the
// program's transport, plays the preview voice and hands the MIDI to the device's own port
// and to a chosen MIDI device, while the user plays, stops and changes the tempo and a
// keyboard on the MIDI input, on a thread of its own, plays keys, pedal and controllers, at
// times as many as the input queue and the device's own input can bring.
TEST (RealTime, StandaloneAudioPathNeverAllocates)
{
    class NullSink : public MidiDeviceSender::Sink
    {
        void send (const juce::MidiMessage&) override {}
    };

    StandaloneAudioPath path (256);
    path.midiDevice.useSink (std::make_unique<NullSink>());
    for (const auto& [id, value] : {std::pair<const char*, float> (trellix::ids::keyMode, 2.0f), {trellix::ids::midiThru, 1.0f}})
    {
        auto* parameter = path.processor->parameters->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Now and then, asked for by the audio thread, the keyboard fills the whole input queue
    // at once (a burst, or what came while a period was late), just before a period in which
    // the device's own MIDI input brings all it may too: the most a period ever takes in.
    std::atomic<bool> playing{true};
    std::atomic<int> burstsAsked{0}, burstsDone{0};
    std::thread keyboardThread (
        [&]
        {
            juce::Random random (5);
            while (playing.load())
            {
                if (burstsDone.load() < burstsAsked.load())
                {
                    for (int i = 0; i < MidiInputQueue::capacity; ++i)
                        path.keyboard.handleIncomingMidiMessage (nullptr, i % 2 == 0
                                                                              ? juce::MidiMessage::noteOn (1, 48 + i % 24, (juce::uint8)100)
                                                                              : juce::MidiMessage::noteOff (1, 48 + (i - 1) % 24));
                    ++burstsDone;
                    continue;
                }
                const int kind = random.nextInt (4);
                const auto message = kind == 0   ? juce::MidiMessage::noteOn (1, 48 + random.nextInt (24), (juce::uint8)100)
                                     : kind == 1 ? juce::MidiMessage::noteOff (1, 48 + random.nextInt (24))
                                     : kind == 2 ? juce::MidiMessage::controllerEvent (1, 64, random.nextBool() ? 127 : 0)
                                                 : juce::MidiMessage::pitchWheel (1, random.nextInt (16384));
                path.keyboard.handleIncomingMidiMessage (nullptr, message);
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    path.device.start (&path.callback);

    HeapCalls heap{-1, -1, -1};
    std::vector<ProbeResult> probes;
    float loudest = 0.0f;
    std::thread audioThread (
        [&]
        {
            juce::Random random (11);
            std::optional<ThreadHeapCounter> counter (std::in_place);
            for (int period = 0; period < 20000; ++period)
            {
                if (random.nextInt (150) == 0)
                    path.transport.togglePlay();
                if (random.nextInt (200) == 0)
                    path.transport.setTempo (20.0 + random.nextDouble() * 280.0);
                if (random.nextInt (300) == 0)
                    path.voice.setEnabled (!path.voice.isEnabled());
                if (random.nextInt (100) == 0)
                    path.voice.setVolume (random.nextFloat());

                const bool burst = period % 500 == 250;
                if (burst)
                {
                    ++burstsAsked;
                    while (burstsDone.load() < burstsAsked.load())
                        std::this_thread::yield();
                    path.device.incomingPerPeriod.store (AudioDeviceMidiPort::maxIncomingPerCycle);
                }
                loudest = juce::jmax (loudest, path.device.runPeriod());
                path.device.incomingPerPeriod.store (0);
            }
            heap = counter->calls();
            counter.reset();
            probes = runAllocationProbes();
        });
    audioThread.join();
    playing.store (false);
    keyboardThread.join();

    expectProbesSeen (probes);
    EXPECT_GT (loudest, 0.01f) << "the voice did play";
    EXPECT_EQ (heap.allocations, 0);
    EXPECT_EQ (heap.frees, 0);
}
} // namespace
