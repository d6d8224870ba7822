// The audio thread must never allocate: processBlock, the engine and every parameter
// change arriving on the audio thread (host automation) are run on a thread of their own
// whose heap allocations are counted.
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
} // namespace
