// Stop and Play pressed within one audio period (a double click, or the space bar twice):
// the Play still starts from bar 1, and the sequencer starts its pattern again.
#include "StandaloneAudioPath.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

TEST (TransportRestart, StopThenPlayBetweenTwoBlocksStartsAgainFromBarOne)
{
    struct Case
    {
        const char* name;
        std::function<void (StandaloneTransport&)> press;
    };
    const Case cases[] = {
        {"Stop, then Play", [] (StandaloneTransport& t) { t.stop(); t.play(); }},
        {"the space bar twice", [] (StandaloneTransport& t) { t.togglePlay(); t.togglePlay(); }},
        {"Stop, Play, Stop, Play", [] (StandaloneTransport& t) { t.stop(); t.play(); t.stop(); t.play(); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StandaloneTransport transport;
        transport.play();
        for (int i = 0; i < 100; ++i)
        {
            transport.beginBlock();
            transport.endBlock (480, 48000.0);
        }
        ASSERT_GT (transport.getPlayedPosition(), 1.5);

        c.press (transport);
        EXPECT_TRUE (transport.isPlaying()) << "the last press was Play";

        // The block after the presses plays stopped, the next one from the start.
        transport.beginBlock();
        EXPECT_FALSE (transport.isRolling());
        transport.endBlock (480, 48000.0);
        transport.beginBlock();
        EXPECT_TRUE (transport.isRolling());
        EXPECT_EQ (transport.getPosition()->getPpqPosition().orFallback (-1.0), 0.0);
        EXPECT_EQ (transport.getPosition()->getTimeInSamples().orFallback (-1), 0);
    }
}

// The first step's note sounds again right after the quick Stop and Play, as after any Play.
TEST (TransportRestart, TheFirstStepPlaysAgain)
{
    StandaloneAudioPath path;
    auto& transport = path.transport;
    auto& device = path.device;
    device.start (&path.callback);

    transport.play();
    device.runPeriod();
    const auto first = device.noteOns();
    ASSERT_EQ (first.size(), 1u) << "the first step sounds at once";

    // Into the second step (a 1/16 at 120 BPM is 6000 samples), then Stop and Play at once.
    for (int i = 0; i < 15; ++i)
        device.runPeriod();
    const auto before = device.noteOns().size();
    transport.stop();
    transport.play();
    device.runPeriod();
    device.runPeriod();

    const auto ons = device.noteOns();
    ASSERT_EQ (ons.size(), before + 1) << "the pattern starts again";
    EXPECT_EQ (ons.back().message.getNoteNumber(), first.front().message.getNoteNumber());
    EXPECT_EQ (ons.back().time, 17 * 480) << "at the start of the block after the stopped one";
}
} // namespace
