// The audio thread must never allocate: processBlock, the engine and every parameter
// change arriving on the audio thread (host automation) are run on a thread of their own
// whose heap allocations are counted.
#include "standalone/MidiDeviceSender.h"
#include "standalone/PreviewVoice.h"
#include "standalone/StandaloneAudioCallback.h"
#include "standalone/StandaloneTestSupport.h"
#include "standalone/StandaloneTransport.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace
{
thread_local bool countAllocations = false;
std::atomic<long> allocationCount{0};

void* allocate (std::size_t size)
{
    if (countAllocations)
        allocationCount.fetch_add (1, std::memory_order_relaxed);

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace
{
using namespace trellix::test;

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

    long allocations = -1;
    bool probeSeen = false;
    std::thread audioThread (
        [&]
        {
            juce::Random random (7);
            double ppq = 0.0, bpm = 120.0;
            bool playing = true;

            juce::AudioBuffer<float> audio (2, 1024);
            juce::MidiBuffer midi;
            midi.ensureSize (8192); // hosts' wrappers size their buffer once, before processing
            auto& head = driver.head;

            countAllocations = true;
            for (int block = 0; block < 20000; ++block)
            {
                if (random.nextInt (100) == 0)
                    playing = !playing;
                if (random.nextInt (100) == 0)
                    bpm = 60.0 + random.nextDouble() * 180.0;
                if (random.nextInt (200) == 0)
                    ppq = random.nextDouble() * 32.0;
                if (random.nextInt (300) == 0)
                    processor.getEngine().panicRequested = true;

                for (int n = random.nextInt (3); --n >= 0;)
                    automate (processor, random.nextInt (127), random.nextFloat());

                const int n = 32 + random.nextInt (993);
                audio.setSize (2, n, false, false, true);
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0); // ignored input

                head.info.setIsPlaying (playing);
                head.info.setBpm (bpm);
                head.info.setPpqPosition (ppq);
                processor.processBlock (audio, midi);

                if (playing)
                    ppq += n / 44100.0 * bpm / 60.0;
            }
            allocations = allocationCount.load();

            // The counter itself works: one allocation here is seen.
            delete new int (1);
            probeSeen = allocationCount.load() == allocations + 1;
            countAllocations = false;
        });
    audioThread.join();

    EXPECT_TRUE (probeSeen);
    EXPECT_EQ (allocations, 0);
}

// The Standalone program's audio path: the device's callback runs the processor against the
// program's transport, plays the preview voice and hands the MIDI to the device's own port
// and to a chosen MIDI device, while the user plays, stops and changes the tempo.
TEST (RealTime, StandaloneAudioPathNeverAllocates)
{
    class NullSink : public MidiDeviceSender::Sink
    {
        void send (const juce::MidiMessage&) override {}
    };

    auto processor = makeStandaloneProcessor();
    StandaloneTransport transport;
    PreviewVoice voice;
    MidiDeviceSender midiDevice;
    midiDevice.useSink (std::make_unique<NullSink>());
    StandaloneAudioCallback callback (*processor, transport, voice, midiDevice);
    processor->setPlayHead (&transport);
    processor->attachPreview (&voice);

    TestAudioDevice device (48000.0, 256, false);
    device.open ({}, 3, 48000.0, 256);
    device.start (&callback);

    long allocations = -1;
    float loudest = 0.0f;
    std::thread audioThread (
        [&]
        {
            juce::Random random (11);
            const long before = allocationCount.load();
            countAllocations = true;
            for (int period = 0; period < 20000; ++period)
            {
                if (random.nextInt (150) == 0)
                    transport.togglePlay();
                if (random.nextInt (200) == 0)
                    transport.setTempo (20.0 + random.nextDouble() * 280.0);
                if (random.nextInt (300) == 0)
                    voice.setEnabled (!voice.isEnabled());
                if (random.nextInt (100) == 0)
                    voice.setVolume (random.nextFloat());
                loudest = juce::jmax (loudest, device.runPeriod());
            }
            allocations = allocationCount.load() - before;
            countAllocations = false;
        });
    audioThread.join();

    EXPECT_GT (loudest, 0.01f) << "the voice did play";
    EXPECT_EQ (allocations, 0);
    processor->attachPreview (nullptr);
    device.close();
}
} // namespace
