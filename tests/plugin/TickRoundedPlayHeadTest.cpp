// Hosts that report the beat position rounded to their tick grid (1/1920 of a beat) must
// get their notes on the same frames as hosts that report it exactly, and a loop or
// locate must still be followed in the block where it happens; swung or straight.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace trellix::test;

constexpr double ticksPerBeat = 1920.0;
constexpr int blockSize = 512;

double roundToTicks (double ppq)
{
    return std::round (ppq * ticksPerBeat) / ticksPerBeat;
}

// The host's timeline: it plays from `startPpq`; at sample `loopAt` (a block start) it
// jumps to `loopTo`, and its sample position jumps back with it or runs straight on.
struct Timeline
{
    double startPpq = 0.0;
    juce::int64 loopAt = -1;
    double loopTo = 0.0;
    bool samplesJump = true;
};

// Swing, when on, on the 1/8 grid.
std::vector<TimedMessage> play (double rate, double bpm, const Timeline& timeline, bool roundsToTicks, int numBlocks, float swing)
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver (processor, rate, blockSize);
    setParameter (processor, trellix::ids::swingTimeSig, 1.0f);
    setParameter (processor, trellix::ids::swingAmount, swing);
    driver.head.info.setIsPlaying (true);
    driver.head.info.setBpm (bpm);

    const double beatsPerSample = bpm / 60.0 / rate;
    for (int b = 0; b < numBlocks; ++b)
    {
        const juce::int64 t = (juce::int64)b * blockSize;
        double ppq = timeline.startPpq + (double)t * beatsPerSample;
        juce::int64 samples = t;

        if (timeline.loopAt >= 0 && t >= timeline.loopAt)
        {
            ppq = timeline.loopTo + (double)(t - timeline.loopAt) * beatsPerSample;
            if (timeline.samplesJump)
                samples = (juce::int64)std::llround (timeline.loopTo / beatsPerSample) + (t - timeline.loopAt);
        }

        // The exact host leaves out its sample position, so its beat position is taken as
        // it comes in every block: the frames it gives are the ones the design asks for.
        driver.head.info.setPpqPosition (roundsToTicks ? roundToTicks (ppq) : ppq);
        driver.head.info.setTimeInSamples (roundsToTicks ? juce::Optional<juce::int64> (samples) : juce::nullopt);
        driver.runBlock (blockSize);
    }
    return driver.messages;
}

// The largest distance in samples between corresponding messages; -1 if they differ in kind.
juce::int64 largestShift (const std::vector<TimedMessage>& a, const std::vector<TimedMessage>& b)
{
    if (a.size() != b.size())
        return -1;

    juce::int64 shift = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].message.getDescription() != b[i].message.getDescription())
            return -1;
        shift = std::max (shift, std::abs (a[i].time - b[i].time));
    }
    return shift;
}

int blocksFor (double beats, double rate, double bpm)
{
    return (int)(beats * 60.0 / bpm * rate / blockSize) + 1;
}

TEST (TickRoundedPlayHead, NotesLandWhereAnExactPlayHeadPutsThem)
{
    for (const float swing : {0.0f, 0.6f})
        for (const double rate : {44100.0, 48000.0, 96000.0})
            for (const double bpm : {60.0, 97.0, 120.0, 140.0, 174.0})
            {
                // Started on a half beat, as a host starts on its tick grid.
                const Timeline timeline{2.5};
                const int numBlocks = blocksFor (24.0, rate, bpm);
                const auto exact = play (rate, bpm, timeline, false, numBlocks, swing);
                const auto rounded = play (rate, bpm, timeline, true, numBlocks, swing);

                ASSERT_GT (exact.size(), 150u);
                const auto shift = largestShift (exact, rounded);
                EXPECT_GE (shift, 0) << rate << " Hz, " << bpm << " BPM, swing " << swing << ": different messages";
                EXPECT_LE (shift, 1) << rate << " Hz, " << bpm << " BPM, swing " << swing;
            }
}

TEST (TickRoundedPlayHead, LoopsAndLocatesAreFollowedInTheirBlock)
{
    const double rate = 48000.0, bpm = 97.0;
    const int loopBlock = blocksFor (7.6, rate, bpm);
    const auto loopAt = (juce::int64)loopBlock * blockSize;
    const int numBlocks = loopBlock + blocksFor (6.0, rate, bpm);

    // Back to a position inside a step, with the host's sample position jumping too or
    // counting straight on (hosts do both).
    for (const float swing : {0.0f, 0.6f})
        for (const bool samplesJump : {true, false})
        {
            const Timeline timeline{0.0, loopAt, 4.375, samplesJump};
            const auto exact = play (rate, bpm, timeline, false, numBlocks, swing);
            const auto rounded = play (rate, bpm, timeline, true, numBlocks, swing);

            const auto shift = largestShift (exact, rounded);
            EXPECT_GE (shift, 0) << "samples jump: " << samplesJump << ", swing " << swing;
            EXPECT_LE (shift, 1) << "samples jump: " << samplesJump << ", swing " << swing;
        }
}

// The transport reading itself, block by block.
TEST (TickRoundedPlayHead, HostPositionIsTakenOverOnlyWhenRoundingCannotExplainIt)
{
    struct Block
    {
        double hostPpq;
        juce::int64 hostSamples;
        double bpm;
        double expectedPpq;
    };

    // 48 kHz, 120 BPM, 480-sample blocks: 0.02 beats per block.
    constexpr double tick = 1.0 / ticksPerBeat;
    const Block blocks[] = {
        {1.0, 48000, 120.0, 1.0},                         // start: the host's position
        {1.02 + tick / 2, 48480, 120.0, 1.02},            // rounding: counted on
        {1.04 - tick, 48960, 120.0, 1.04},                // a whole tick off: still rounding
        {3.5, 49440, 120.0, 3.5},                         // a jump with the samples running on
        {3.52, 49920, 120.0, 3.52},                       //
        {0.25, 12000, 120.0, 0.25},                       // loop: the samples jump back too
        {0.27 + tick / 2, 12000, 120.0, 0.27 + tick / 2}, // samples not where the last block ended
        {0.29, 12480, 120.0, 0.29 + tick / 2},            // counted on from there
        {0.31, 12960, 100.0, 0.31},                       // a new tempo
        {0.31 + 1.0 / 60.0 + tick / 2, 13440, 100.0, 0.31 + 1.0 / 60.0},
    };

    HostTransport transport;
    ScriptedPlayHead head;
    head.info.setIsPlaying (true);
    int index = 0;
    for (const auto& block : blocks)
    {
        head.info.setPpqPosition (block.hostPpq);
        head.info.setTimeInSamples (block.hostSamples);
        head.info.setBpm (block.bpm);
        EXPECT_NEAR (transport.update (&head, 480, 48000.0).ppq, block.expectedPpq, 1.0e-9) << "block " << index;
        ++index;
    }
}
} // namespace
