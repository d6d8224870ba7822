// The Standalone's own transport, its tap tempo, and the step clock following it through the
// audio callback the way it follows a host.
#include "StandaloneAudioPath.h"
#include "standalone/TapTempo.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;

juce::AudioPlayHead::PositionInfo positionOf (const StandaloneTransport& transport)
{
    return *transport.getPosition();
}

TEST (StandaloneTransport, PlaysFromBarOneAtItsTempoAndStopGoesBackToTheStart)
{
    StandaloneTransport transport;
    transport.beginBlock();
    EXPECT_FALSE (positionOf (transport).getIsPlaying()) << "starts stopped";

    transport.setTempo (90.0);
    transport.play();
    transport.beginBlock();
    EXPECT_TRUE (positionOf (transport).getIsPlaying());
    EXPECT_EQ (*positionOf (transport).getPpqPosition(), 0.0);
    EXPECT_EQ (*positionOf (transport).getBpm(), 90.0);

    // 48000 samples at 90 BPM: one and a half quarter notes.
    for (int i = 0; i < 100; ++i)
    {
        transport.endBlock (480, 48000.0);
        transport.beginBlock();
    }
    EXPECT_NEAR (*positionOf (transport).getPpqPosition(), 1.5, 1e-9);
    EXPECT_EQ (*positionOf (transport).getTimeInSamples(), 48000);
    EXPECT_NEAR (transport.getPlayedPosition(), 1.5, 1e-9);

    // A new tempo counts on from where the music is.
    transport.setTempo (180.0);
    transport.beginBlock();
    transport.endBlock (48000, 48000.0);
    transport.beginBlock();
    EXPECT_NEAR (*positionOf (transport).getPpqPosition(), 4.5, 1e-9);

    transport.stop();
    transport.beginBlock();
    EXPECT_FALSE (positionOf (transport).getIsPlaying());
    EXPECT_EQ (*positionOf (transport).getPpqPosition(), 0.0);
    transport.endBlock (480, 48000.0);
    transport.play();
    transport.beginBlock();
    EXPECT_EQ (*positionOf (transport).getPpqPosition(), 0.0) << "the next Play starts at bar 1";
}

TEST (StandaloneTransport, TempoStaysWithin20And300)
{
    StandaloneTransport transport;
    for (auto [asked, kept] : {std::pair{19.0, 20.0}, {300.5, 300.0}, {137.0, 137.0}, {std::nan (""), 137.0}, {1.0e9, 300.0}})
    {
        transport.setTempo (asked);
        EXPECT_EQ (transport.getTempo(), kept) << asked;
    }
}

TEST (StandaloneTransport, BarAndBeat)
{
    for (auto [ppq, bar, beat] : {std::tuple{0.0, 1, 1}, {0.99, 1, 1}, {1.0, 1, 2}, {3.5, 1, 4}, {4.0, 2, 1}, {13.2, 4, 2}})
    {
        const auto where = StandaloneTransport::barAndBeatAt (ppq);
        EXPECT_EQ (where.bar, bar) << ppq;
        EXPECT_EQ (where.beat, beat) << ppq;
    }
}

TEST (TapTempo, AveragesTheLatestIntervalsAndStartsAfreshAfterAPause)
{
    TapTempo tap;
    EXPECT_EQ (tap.tap (1000.0), 0.0) << "one tap tells no tempo";
    EXPECT_DOUBLE_EQ (tap.tap (1500.0), 120.0);
    EXPECT_DOUBLE_EQ (tap.tap (2100.0), 60000.0 / 550.0);
    EXPECT_DOUBLE_EQ (tap.tap (2500.0), 60000.0 / 500.0);

    // Only the four latest intervals count: after four of 400 ms, 150 BPM exactly.
    for (double t = 2900.0; t <= 4100.0; t += 400.0)
        tap.tap (t);
    EXPECT_DOUBLE_EQ (tap.tap (4500.0), 150.0);

    // A pause of over two seconds starts a new count.
    EXPECT_EQ (tap.tap (7000.0), 0.0);
    EXPECT_DOUBLE_EQ (tap.tap (7250.0), 240.0);
}

// The step clock follows the transport through the audio callback as it follows a host:
// note-ons of 1/16 steps come every 6000 samples at 120 BPM and 48 kHz, every 3000 at
// 240 BPM (within the few samples the beat realignment moves a step).
TEST (StandaloneAudio, StepsFollowTheTransportTempo)
{
    StandaloneAudioPath path;
    auto& transport = path.transport;
    auto& device = path.device;
    device.start (&path.callback);

    // The shortest and longest gap between note-ons from the `from`th on.
    auto spacingAfter = [&] (size_t from)
    {
        const auto ons = device.noteOns();
        juce::Range<juce::int64> gaps;
        for (size_t i = from + 1; i < ons.size(); ++i)
        {
            const auto gap = ons[i].time - ons[i - 1].time;
            gaps = i == from + 1 ? juce::Range<juce::int64> (gap, gap) : gaps.getUnionWith (gap);
        }
        return gaps;
    };

    for (int i = 0; i < 20; ++i)
        device.runPeriod();
    EXPECT_TRUE (device.noteOns().empty()) << "nothing plays before Play";

    transport.play();
    for (int i = 0; i < 400; ++i)
        device.runPeriod();
    const auto at120 = device.noteOns().size();
    ASSERT_GE (at120, 30u);
    EXPECT_GE (spacingAfter (0).getStart(), 6000 - 12);
    EXPECT_LE (spacingAfter (0).getEnd(), 6000 + 12);

    transport.setTempo (240.0);
    for (int i = 0; i < 400; ++i)
        device.runPeriod();
    ASSERT_GE (device.noteOns().size(), at120 + 60);
    EXPECT_GE (spacingAfter (at120 + 1).getStart(), 3000 - 12);
    EXPECT_LE (spacingAfter (at120 + 1).getEnd(), 3000 + 12);
    EXPECT_EQ (path.callback.getSamplesProcessed(), 820 * 480);
}
} // namespace
