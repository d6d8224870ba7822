// The MIDI device output when the device falls behind, and when there is nothing to send: a
// full hand-over ring never costs a note-off (no note is left sounding), what had to be
// dropped is counted, and the sender thread sleeps while there is no work.
#include "standalone/MidiDeviceSender.h"
#include "standalone/SoundingNotes.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace
{
using namespace trellix::test;

class RecordingSink : public MidiDeviceSender::Sink
{
public:
    RecordingSink (std::mutex& l, std::vector<juce::MidiMessage>& r) : lock (l), received (r) {}
    void send (const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back (message);
    }

private:
    std::mutex& lock;
    std::vector<juce::MidiMessage>& received;
};

TEST (MidiDeviceSenderLoad, AFullRingNeverLeavesANoteSounding)
{
    std::mutex lock;
    std::vector<juce::MidiMessage> received;
    MidiDeviceSender output;
    output.useSink (std::make_unique<RecordingSink> (lock, received));

    // More note-ons than the ring holds, then their note-offs, handed over faster than they
    // fall due (all due a quarter of a second from now): the device has fallen behind.
    juce::MidiBuffer ons, offs;
    constexpr int numNotes = 2048;
    for (int i = 0; i < numNotes; ++i)
    {
        ons.addEvent (juce::MidiMessage::noteOn (1 + i / 128, i % 128, (juce::uint8)100), i);
        offs.addEvent (juce::MidiMessage::noteOff (1 + i / 128, i % 128), i);
    }
    const double dueFrom = juce::Time::getMillisecondCounterHiRes() + 250.0;
    output.push (ons, dueFrom, 4096, 48000.0);
    output.push (offs, dueFrom, 4096, 48000.0);

    EXPECT_GT (output.getDroppedCount(), 0);

    // Once everything handed over has gone out, nothing sounds.
    const auto soundingNow = [&]
    {
        const std::lock_guard<std::mutex> guard (lock);
        SoundingNotes notes;
        for (const auto& m : received)
            notes.add (m.getRawData(), m.getRawDataSize());
        return std::make_pair (notes.any(), received.size());
    };
    ASSERT_TRUE (pumpUntil ([&] { return soundingNow().second > 0 && !soundingNow().first; }, 10000))
        << soundingNow().second << " messages received, notes still sounding";
    // Still true a little later: nothing was waiting to start a note again.
    pumpMessages (300);
    EXPECT_FALSE (soundingNow().first);
}

// The number of times a thread of this process has gone to sleep and been woken, by name.
long wakeUpsOf (const std::string& threadName)
{
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        if (task.getChildFile ("comm").loadFileAsString().trim().toStdString() != threadName)
            continue;
        juce::StringArray lines;
        lines.addLines (task.getChildFile ("status").loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("voluntary_ctxt_switches:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }
    return -1;
}

TEST (MidiDeviceSenderLoad, TheSenderSleepsWhileThereIsNothingToSend)
{
    std::mutex lock;
    std::vector<juce::MidiMessage> received;
    MidiDeviceSender output;
    output.useSink (std::make_unique<RecordingSink> (lock, received));

    const std::string name = MidiDeviceSender::threadName;
    ASSERT_TRUE (pumpUntil ([&] { return wakeUpsOf (name) >= 0; }, 5000)) << "no sender thread";
    pumpMessages (100);

    const long before = wakeUpsOf (name);
    juce::Thread::sleep (1000);
    const long woken = wakeUpsOf (name) - before;
    // A thread polling every millisecond wakes hundreds of times in a second.
    EXPECT_LT (woken, 10) << "the sender woke " << woken << " times in a second with nothing to send";

    // And it still sends when there is something.
    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
    output.push (block, juce::Time::getMillisecondCounterHiRes(), 480, 48000.0);
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            const std::lock_guard<std::mutex> guard (lock);
            return received.size() == 1;
        },
        5000));
}
} // namespace
