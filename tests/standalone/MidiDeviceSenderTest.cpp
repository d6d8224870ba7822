// The MIDI device output: what the audio thread hands over reaches the device in order and
// not before it is due, and a device that is replaced is left with no note sounding.
#include "standalone/MidiDeviceSender.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
using namespace trellix::test;

struct Received
{
    juce::MidiMessage message;
    double atMs;
};

class RecordingSink : public MidiDeviceSender::Sink
{
public:
    RecordingSink (std::mutex& l, std::vector<Received>& r) : lock (l), received (r) {}
    void send (const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back ({message, juce::Time::getMillisecondCounterHiRes()});
    }

private:
    std::mutex& lock;
    std::vector<Received>& received;
};

TEST (MidiDeviceSender, SendsInOrderWhenDueAndEndsNotesOnTheDeviceItLeaves)
{
    std::mutex lock;
    std::vector<Received> received;
    MidiDeviceSender output;

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (3, 60, (juce::uint8)100), 0);
    block.addEvent (juce::MidiMessage::noteOff (3, 60), 4800);
    block.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8)90), 4800);

    // With no device chosen nothing is kept for later.
    output.push (block, juce::Time::getMillisecondCounterHiRes(), 9600, 48000.0);

    output.useSink (std::make_unique<RecordingSink> (lock, received));
    const double start = juce::Time::getMillisecondCounterHiRes();
    output.push (block, start, 9600, 48000.0);

    auto count = [&]
    {
        const std::lock_guard<std::mutex> guard (lock);
        return received.size();
    };
    ASSERT_TRUE (pumpUntil ([&] { return count() == 3; }, 5000));
    {
        const std::lock_guard<std::mutex> guard (lock);
        // One block (200 ms) after it was computed, spread as within the block (100 ms apart).
        EXPECT_TRUE (received[0].message.isNoteOn());
        EXPECT_TRUE (received[1].message.isNoteOff());
        EXPECT_EQ (received[2].message.getNoteNumber(), 64);
        EXPECT_GE (received[0].atMs, start + 200.0);
        EXPECT_GE (received[1].atMs, start + 300.0);
        EXPECT_GE (received[2].atMs, received[1].atMs);
    }

    // Choosing no device: the one left gets all-notes-off on every channel.
    output.useSink (nullptr);
    const std::lock_guard<std::mutex> guard (lock);
    ASSERT_EQ (received.size(), 3u + 16u);
    for (int channel = 1; channel <= 16; ++channel)
    {
        EXPECT_TRUE (received[2 + (size_t)channel].message.isAllNotesOff());
        EXPECT_EQ (received[2 + (size_t)channel].message.getChannel(), channel);
    }
}
} // namespace
