// The MIDI input device's messages reach the audio callback a period after they arrived,
// keeping their spacing; what the queue cannot hold, and what was sent before the device
// closed, is dropped.
#include "standalone/MidiInputQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> samplesOf (const juce::MidiBuffer& buffer)
{
    std::vector<int> samples;
    for (const auto m : buffer)
        samples.push_back (m.samplePosition);
    return samples;
}

const juce::uint8 noteOn[] = {0x90, 60, 100};

TEST (MidiInputQueue, AMessageComesAsFarBeforeThePeriodsEndAsItArrivedBeforeItsStart)
{
    // 480 samples at 48 kHz: a period of 10 ms, which starts at 1000 ms.
    const struct
    {
        double arrivalMs;
        int sample;
    } cases[] = {
        {990.0, 0},   // a period before: the start
        {995.0, 240}, // half a period
        {997.5, 360},
        {999.9, 475},
        {1000.0, 479}, // just now: the last sample
        {1003.0, 479}, // while the callback was starting
        {900.0, 0},    // from long ago (the callback was late): the start
    };
    for (const auto& c : cases)
    {
        MidiInputQueue queue;
        queue.add (noteOn, 3, c.arrivalMs);
        juce::MidiBuffer period;
        queue.takeInto (period, 1000.0, 480, 48000.0);
        EXPECT_EQ (samplesOf (period), std::vector<int> ({c.sample})) << c.arrivalMs;

        juce::MidiBuffer next;
        queue.takeInto (next, 1010.0, 480, 48000.0);
        EXPECT_TRUE (next.isEmpty()) << "taken twice";
    }
}

TEST (MidiInputQueue, DropsWhatItCannotHoldAndWhatCameBeforeADiscard)
{
    MidiInputQueue queue;
    for (int i = 0; i < MidiInputQueue::capacity + 10; ++i)
        queue.add (noteOn, 3, 995.0);
    const juce::uint8 sysex[] = {0xf0, 1, 2, 3, 0xf7};
    queue.add (sysex, 5, 995.0);
    juce::MidiBuffer period;
    period.ensureSize (MidiInputQueue::capacity * 16);
    queue.takeInto (period, 1000.0, 480, 48000.0);
    EXPECT_EQ (period.getNumEvents(), MidiInputQueue::capacity);

    // The device closed: what it sent and was not taken goes; what comes after is taken.
    queue.add (noteOn, 3, 1001.0);
    queue.discardPending();
    const juce::uint8 noteOff[] = {0x80, 60, 0};
    queue.add (noteOff, 3, 1002.0);
    period.clear();
    queue.takeInto (period, 1010.0, 480, 48000.0);
    ASSERT_EQ (period.getNumEvents(), 1);
    EXPECT_TRUE ((*period.begin()).getMessage().isNoteOff());
}
} // namespace
