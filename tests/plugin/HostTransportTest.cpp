#include "plugin/HostTransport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The Standalone program runs a transport of its own and hands it over as a play head, so
// no play head at all means nothing plays, in every format.
TEST (HostTransport, WithoutAPlayHeadItIsStopped)
{
    HostTransport hosted;
    EXPECT_FALSE (hosted.update (nullptr, 512, 44100.0).playing);
    EXPECT_FALSE (hosted.update (nullptr, 512, 44100.0).playing);
}

// A time signature holds until the play head gives another usable one; a bar start holds
// only through blocks where the play head answers nothing, else it is 0 when not given.
TEST (HostTransport, TimeSignatureAndBarStart)
{
    struct Block
    {
        bool answers;
        int numerator, denominator; // 0/0: not given
        double barStart;            // NAN: not given
        int expectedNumerator, expectedDenominator;
        double expectedBarStart;
    };
    const Block blocks[] = {
        {true, 0, 0, NAN, 4, 4, 0.0},       {true, 3, 4, 6.0, 3, 4, 6.0},       {true, 0, 0, NAN, 3, 4, 0.0},
        {true, 7, 8, 9.5, 7, 8, 9.5},       {false, 0, 0, NAN, 7, 8, 9.5},      {true, 0, 8, INFINITY, 7, 8, 0.0},
        {true, 5, 512, -3.0, 7, 8, -3.0},   {true, 6, 8, 12.0, 6, 8, 12.0},
    };

    struct Head : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return answers ? juce::Optional<PositionInfo> (info) : juce::nullopt; }
        PositionInfo info;
        bool answers = true;
    } head;

    HostTransport transport;
    for (const auto& b : blocks)
    {
        head.answers = b.answers;
        head.info = {};
        head.info.setIsPlaying (true);
        head.info.setPpqPosition (16.0);
        if (b.numerator != 0 || b.denominator != 0)
            head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature{b.numerator, b.denominator});
        if (!std::isnan (b.barStart))
            head.info.setPpqPositionOfLastBarStart (b.barStart);

        const auto meter = transport.update (&head, 512, 44100.0).meter;
        EXPECT_EQ (meter.numerator, b.expectedNumerator) << &b - blocks;
        EXPECT_EQ (meter.denominator, b.expectedDenominator) << &b - blocks;
        EXPECT_EQ (meter.barStart, b.expectedBarStart) << &b - blocks;
    }
}
} // namespace
