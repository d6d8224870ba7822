// The MIDI input device's messages reach the audio callback a period after they arrived,
// keeping their spacing; what the queue cannot hold, what was sent before the device
// closed, and what came while no audio ran, is dropped and counted. A full queue fits the
// buffer the audio callback sized for it before the audio started.
#include "StandaloneAudioPath.h"
#include "engine/ParameterIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace trellix::test;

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
    queue.takeInto (period, 1000.0, 480, 48000.0);
    EXPECT_EQ (period.getNumEvents(), MidiInputQueue::capacity);
    EXPECT_EQ (queue.getDroppedCount(), 11);

    // The full queue and a device port bringing all it may (the JACK device's own input)
    // fit what the audio callback reserved before the audio started: no period grows it.
    juce::MidiBuffer port;
    for (int i = 0; i < AudioDeviceMidiPort::maxIncomingPerCycle; ++i)
        port.addEvent (noteOn, 3, 0);
    EXPECT_LE (period.data.size() + port.data.size(), StandaloneAudioCallback::incomingMidiBytes);

    // The device closed: what it sent and was not taken goes; what comes after is taken.
    queue.add (noteOn, 3, 1001.0);
    queue.discardPending();
    const juce::uint8 noteOff[] = {0x80, 60, 0};
    queue.add (noteOff, 3, 1002.0);
    period.clear();
    queue.takeInto (period, 1010.0, 480, 48000.0);
    ASSERT_EQ (period.getNumEvents(), 1);
    EXPECT_TRUE ((*period.begin()).getMessage().isNoteOff());
    EXPECT_EQ (queue.getDroppedCount(), 12);
}

// The Audio Settings open (the audio stopped), a keyboard goes on playing: what it played
// then is not replayed when the audio starts again; what it plays after is. Thru passes the
// keys on to the device's MIDI port, where they are seen.
TEST (MidiInputQueue, WhatCameWhileNoAudioRanIsDroppedNotReplayedAtTheRestart)
{
    auto log = std::make_shared<MidiLog>();
    StandaloneAudioPath path (480, log);
    auto* thru = path.processor->parameters->getParameter (trellix::ids::midiThru);
    thru->setValueNotifyingHost (thru->convertTo0to1 (1.0f));
    auto& keyboard = path.keyboard;
    auto& device = path.device;
    auto& callback = path.callback;

    const auto keyNumbers = [&]
    {
        std::vector<int> notes;
        for (const auto& m : log->all())
            if (m.isNoteOn())
                notes.push_back (m.getNoteNumber());
        return notes;
    };
    const auto play = [&] (int note)
    {
        keyboard.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, note, (juce::uint8)100));
    };

    device.start (&callback);
    play (60);
    device.runPeriod();
    device.runPeriod();
    device.stop();

    for (int note = 61; note < 61 + MidiInputQueue::capacity + 20; ++note)
        play (note % 128);
    const auto droppedWhileStopped = keyboard.getDroppedCount();
    EXPECT_EQ (droppedWhileStopped, MidiInputQueue::capacity + 20);

    device.start (&callback);
    play (50);
    device.runPeriod();
    device.runPeriod();
    EXPECT_EQ (keyNumbers(), std::vector<int> ({60, 50}));
    EXPECT_EQ (keyboard.getDroppedCount(), droppedWhileStopped);
}
} // namespace
