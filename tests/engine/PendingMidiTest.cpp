// The swing's queue of held-back messages: oldest first across the ring's wrap, full at its
// capacity; and the engine when the queue fills (a fall from a very slow to a very fast
// tempo while a message waits on the slow one): what waits goes out at once, in order,
// and no note is lost or left without its note-off.
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

PendingMidi::Event event (int n)
{
    return {(juce::int64)n * 10, {(juce::uint8)0x90, (juce::uint8)(n % 128), (juce::uint8)(n / 128 + 1)}};
}

int numberOf (const PendingMidi::Event& e)
{
    return (e.bytes[2] - 1) * 128 + e.bytes[1];
}

TEST (PendingMidi, KeepsTheOrderAcrossTheWrapAndFillsAtItsCapacity)
{
    PendingMidi queue;
    EXPECT_TRUE (queue.isEmpty());

    // Part way round the ring first, so that filling it wraps past the end.
    int pushed = 0, popped = 0;
    for (; pushed < 100; ++pushed)
        queue.push (event (pushed));
    for (; popped < 90; ++popped)
    {
        ASSERT_EQ (numberOf (queue.front()), popped);
        queue.pop();
    }
    while (!queue.isFull())
        queue.push (event (pushed++));

    EXPECT_EQ (queue.size(), PendingMidi::capacity);
    EXPECT_EQ (pushed - popped, PendingMidi::capacity);
    for (int i = 0; i < queue.size(); ++i)
    {
        EXPECT_EQ (numberOf (queue[i]), popped + i) << "place " << i;
        EXPECT_EQ (queue[i].due, (juce::int64)(popped + i) * 10);
    }

    for (; !queue.isEmpty(); ++popped)
    {
        ASSERT_EQ (numberOf (queue.front()), popped);
        queue.pop();
    }
    EXPECT_EQ (popped, pushed);

    queue.push (event (7));
    queue.clear();
    EXPECT_TRUE (queue.isEmpty());
    queue.push (event (8));
    EXPECT_EQ (numberOf (queue.front()), 8);
    EXPECT_EQ (queue.size(), 1);
}

// Quarter-note swing at full amount and 1/32 steps. At 5 BPM the second 1/32 step waits
// 36000 samples; the tempo then jumps to 1000 BPM, where a step lasts 360 samples, and
// every message made after it queues behind it until the queue is full.
TEST (PendingMidi, AFullQueueSendsWhatWaitsAtOnceAndLosesNothing)
{
    struct Played
    {
        std::vector<EngineEvent> events;
        int mostHeld = 0;
        int noteOnsStillHeld = 0;
    };
    const auto playThroughATempoFall = [] (float amount)
    {
        Trellix_SeqEngine engine (48000.0f, 5.0f);
        applyDefaults (engine);
        applyById (engine, ids::seqSpeed, 0);
        applyById (engine, ids::swingTimeSig, 0);
        applyById (engine, ids::swingAmount, amount);

        Played played;
        juce::MidiBuffer buffer;
        buffer.ensureSize (8192);
        double position = 0.0, bpm = 5.0;
        juce::int64 now = 0;
        int lastBeat = 0;
        for (int block = 0; block < 600; ++block)
        {
            if (now >= 80000 && bpm != 1000.0)
            {
                bpm = 1000.0;
                engine.setTempo ((float)bpm);
            }
            // The step clock back on the beat at each new beat, as the processor puts it.
            if ((int)position != lastBeat && engine.resyncClocks (position))
                lastBeat = (int)position;
            buffer.clear();
            engine.processSamples (buffer, position, 512, true);
            for (const auto m : buffer)
                played.events.push_back ({(long)(now + m.samplePosition), m.getMessage()});
            played.mostHeld = std::max (played.mostHeld, engine.getPendingMidi().size());
            position += 512.0 * bpm / 60.0 / 48000.0;
            now += 512;
        }
        const auto& held = engine.getPendingMidi();
        for (int i = 0; i < held.size(); ++i)
            played.noteOnsStillHeld += (held[i].bytes[0] & 0xf0) == 0x90 ? 1 : 0;
        return played;
    };

    const auto straight = playThroughATempoFall (0.0f);
    const auto swung = playThroughATempoFall (1.0f);
    EXPECT_GE (swung.mostHeld, PendingMidi::capacity - 1) << "the queue never filled";

    // Never two notes at once, every note-off after its own note-on, times in order.
    int sounding = -1;
    long previous = -1;
    for (const auto& e : swung.events)
    {
        ASSERT_GE (e.time, previous);
        previous = e.time;
        if (e.message.isNoteOn())
        {
            ASSERT_EQ (sounding, -1) << "two notes at once at " << e.time;
            sounding = e.message.getNoteNumber();
        }
        else if (e.message.isNoteOff())
        {
            ASSERT_EQ (e.message.getNoteNumber(), sounding) << "a note-off without its note-on at " << e.time;
            sounding = -1;
        }
    }

    // Every step's note-on went out or still waits.
    const auto countNoteOns = [] (const Played& p)
    {
        int n = 0;
        for (const auto& e : p.events)
            n += e.message.isNoteOn() ? 1 : 0;
        return n;
    };
    EXPECT_EQ (countNoteOns (swung) + swung.noteOnsStillHeld, countNoteOns (straight) + straight.noteOnsStillHeld);
}
} // namespace
