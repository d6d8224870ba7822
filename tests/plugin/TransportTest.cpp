// The processor's block loop against a scripted host transport.
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// At 44.1 kHz and 120 BPM a sixteenth is 44100 * 60 / 120 / 4 samples. The half sample means step
// starts cannot all land on whole samples, so the tests below compare with a tolerance.
constexpr double samplesPerSixteenth = 44100.0 * 60.0 / 120.0 / 4.0; // 5512.5

// Each test gets a fresh processor and driver. `ppq` is the beat position handed to each
// driver.play call.
struct TransportTest : ::testing::Test
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver{processor};
    double ppq = 0.0;
};

TEST_F (TransportTest, IncomingMidiNeverReachesTheOutput)
{
    juce::MidiBuffer incoming;
    incoming.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 3);
    incoming.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 5);
    incoming.addEvent (juce::MidiMessage::pitchWheel (2, 1000), 7);

    // Run once playing and once stopped. Only the engine's own output may appear, so controllers,
    // pitch wheel and the incoming note 60 must all be absent.
    for (bool playing : {true, false})
    {
        driver.head.info.setIsPlaying (playing);
        driver.head.info.setPpqPosition (10.3); // mid-step: the engine sends nothing of its own
        driver.head.info.setBpm (120.0);
        const auto out = driver.runBlock (64, &incoming);
        for (const auto& m : out)
            EXPECT_FALSE (m.message.isController() || m.message.isPitchWheel() || m.message.getNoteNumber() == 60)
                << m.message.getDescription();
    }
}

TEST_F (TransportTest, DefaultsPlayOnTheHostGridWithoutDrift)
{
    // 20 seconds at 120 BPM is 40 beats, or 160 sixteenths, which is why at least 150 note-ons are
    // required.
    driver.play (44100 * 20, 512, ppq);

    const auto ons = driver.noteOns();
    ASSERT_GE (ons.size(), 150u);
    for (size_t k = 0; k < ons.size(); ++k)
    {
        EXPECT_EQ (ons[k].message.getNoteNumber(), 36);
        EXPECT_EQ (ons[k].message.getVelocity(), 100);
        EXPECT_EQ (ons[k].message.getChannel(), 1);
        // Each step starts on its sixteenth (plus the 2 extra samples) within a few samples.
        EXPECT_NEAR ((double)ons[k].time, k * samplesPerSixteenth, 12.0) << "step " << k;
    }

    // Between realignments a step lasts its 5512 samples plus 2.
    int exactSteps = 0;
    // 5514 is 5512 plus the 2 extra samples. Most gaps must be exactly this, so realigning to the
    // host grid is the exception, not the rule.
    for (size_t k = 1; k < ons.size(); ++k)
        exactSteps += (ons[k].time - ons[k - 1].time == 5514) ? 1 : 0;
    EXPECT_GT (exactSteps, (int)ons.size() / 2);

    // Half-step gates.
    const auto offs = driver.noteOffs();
    ASSERT_GE (offs.size(), ons.size() - 1);
    // 2756 is half of 5512: the first gate lasts half a step.
    EXPECT_EQ (offs[0].time - ons[0].time, 2756);
}

TEST_F (TransportTest, StartingMidBeatPlaysAtOnceThenFollowsTheNextSixteenth)
{
    // 2.6 lies between the sixteenths at 2.5 and 2.75. The first note plays at sample 0, not at
    // the next grid line.
    ppq = 2.6;
    driver.play (8000, 512, ppq);

    const auto ons = driver.noteOns();
    ASSERT_GE (ons.size(), 2u);
    EXPECT_EQ (ons[0].time, 0);

    // (2.75 - 2.6) * 4 * 5512.5 = 3307.5 samples, to which the engine's 2 extra samples are added.
    const double nextSixteenth = (2.75 - 2.6) * 4.0 * samplesPerSixteenth; // samples from the start
    EXPECT_NEAR ((double)ons[1].time, nextSixteenth + 2.0, 2.0);
}

TEST_F (TransportTest, HalfAndWholeNoteStepsDoNotEndWhileTheTransportPlays)
{
    for (float speed : {4.0f, 5.0f})
    {
        TrellixAudioProcessor p;
        ProcessorDriver d (p);
        setParameter (p, ids::seqSpeed, speed);
        double position = 0.0;
        // 8 seconds at 120 BPM is 16 beats. One note-on means the long step never ended or started
        // again.
        d.play (44100 * 8, 512, position); // 16 beats
        EXPECT_EQ (d.noteOns().size(), 1u) << "speed " << speed;
    }
}

TEST_F (TransportTest, HaltsAfterFiftyStoppedBlocksOrAHundredAfterLoading)
{
    // Runs stopped blocks until one carries at least 128 messages, then returns that block's
    // 1-based count, or -1 if none does within maxBlocks.
    auto haltBlock = [] (TrellixAudioProcessor& p, ProcessorDriver& d, int blockSize, int maxBlocks)
    {
        d.head.info.setIsPlaying (false);
        for (int block = 1; block <= maxBlocks; ++block)
        {
            const auto out = d.runBlock (blockSize);
            if (!out.empty() && out.size() >= 128)
            {
                for (int note = 0; note < 128; ++note)
                {
                    EXPECT_TRUE (out[(size_t)note].message.isNoteOff());
                    EXPECT_EQ (out[(size_t)note].message.getChannel(), 1);
                    EXPECT_EQ (out[(size_t)note].message.getNoteNumber(), note);
                    // d.now is read after runBlock, so d.now - blockSize is the block's first
                    // sample. Note k must sit k samples into the block.
                    EXPECT_EQ (out[(size_t)note].time - (d.now - blockSize), note);
                }
                return block;
            }
        }
        juce::ignoreUnused (p);
        return -1;
    };

    // A fresh processor halts after 100 stopped blocks; a second run finds no halt.
    EXPECT_EQ (haltBlock (processor, driver, 512, 300), 100);
    EXPECT_EQ (haltBlock (processor, driver, 512, 300), -1); // sent once only

    driver.play (44100, 512, ppq);
    // After one second of playing, the halt comes after 50 stopped blocks.
    EXPECT_EQ (haltBlock (processor, driver, 512, 300), 50);

    TrellixAudioProcessor small;
    ProcessorDriver smallDriver (small, 44100.0, 64);
    // Offsets 0..127 cannot fit in one 64-sample block, so no single block passes the lambda's
    // check.
    EXPECT_EQ (haltBlock (small, smallDriver, 64, 3000), -1);
}

TEST_F (TransportTest, StopReleasesOnTheChannelThenHaltsAndPanicWaitsForTheStop)
{
    setParameter (processor, ids::midiChannel, 4.0f); // channel 5
    // With every step tied, a single note sounds throughout, as the one note-on below confirms.
    for (int step = 1; step <= 16; ++step)
        setParameter (processor, ids::stepPrefix + juce::String (step) + "tie", 1.0f);

    driver.play (3000, 512, ppq);
    // A panic requested while playing is not served yet; the following 512 samples add no
    // all-notes-off.
    processor.getEngine().panicRequested = true;
    driver.play (512, 512, ppq);
    const auto beforeStop = driver.messages.size();
    ASSERT_EQ (driver.noteOns().size(), 1u);

    driver.head.info.setIsPlaying (false);
    const auto firstStopped = driver.runBlock (512);
    // The first stopped block releases the sounding note and serves the waiting panic, both at the
    // same frame.
    ASSERT_EQ (firstStopped.size(), 2u);
    EXPECT_TRUE (firstStopped[0].message.isNoteOff());
    EXPECT_EQ (firstStopped[0].message.getChannel(), 5);
    EXPECT_EQ (firstStopped[0].message.getNoteNumber(), 36);
    EXPECT_TRUE (firstStopped[1].message.isAllNotesOff());
    EXPECT_EQ (firstStopped[1].message.getChannel(), 5);
    EXPECT_EQ (firstStopped[0].time, firstStopped[1].time);
    EXPECT_EQ (driver.messages.size(), beforeStop + 2);

    // A press while stopped (engine still running) is served at once, exactly once.
    processor.getEngine().panicRequested = true;
    // The request is a flag, so two presses before a block still yield one all-notes-off.
    processor.getEngine().panicRequested = true;
    const auto next = driver.runBlock (512);
    ASSERT_EQ (next.size(), 1u);
    EXPECT_TRUE (next[0].message.isAllNotesOff());

    // The first stopped block plus the panic block plus these 47 make 49, so the next block is the
    // 50th.
    driver.stop (47, 512);
    const auto haltBlock = driver.runBlock (512); // the 50th stopped block
    EXPECT_EQ (haltBlock.size(), 128u);

    // After the halt a press waits for the next play and stop.
    processor.getEngine().panicRequested = true;
    // After the halt these ten stopped blocks add nothing: the total stays at the 2 + 1 + 128
    // counted so far.
    driver.stop (10, 512);
    EXPECT_EQ (driver.messages.size(), beforeStop + 2 + 1 + 128);
    driver.play (512, 512, ppq);
    driver.head.info.setIsPlaying (false);
    bool served = false;
    for (const auto& m : driver.runBlock (512))
        served = served || m.message.isAllNotesOff();
    EXPECT_TRUE (served);
}

TEST_F (TransportTest, SampleRateChangeWhilePlayingReachesTheEngine)
{
    driver.play (2048, 512, ppq);
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.getEngine().getSampleRate(), 48000.0f);
    // 48000 * 60 / 120 / 4 = 6000 samples per sixteenth at the new rate.
    EXPECT_EQ (processor.getEngine().getStepLengths().sixteenthLength(), 6000);
}

// The block in which the host's tempo changes already plays at the new tempo: from beat 1
// at 240 BPM a sixteenth lasts 2756.25 samples, not 5512.5.
TEST_F (TransportTest, TempoChangeReachesTheEngineInTheSameBlock)
{
    driver.play (22050, 512, ppq, 120.0); // one beat
    driver.head.info.setBpm (240.0);
    driver.head.info.setPpqPosition (1.0);
    const auto block = driver.runBlock (8192);

    std::vector<juce::int64> frames;
    for (const auto& m : block)
        if (m.message.isNoteOn())
            frames.push_back (m.time - 22050);
    const juce::int64 expected[] = {6, 2764, 5522}; // 2756 + 2 apart
    ASSERT_EQ (frames.size(), std::size (expected));
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_NEAR ((double)frames[k], (double)expected[k], 2.0) << "note " << k;
}
} // namespace

namespace
{
using namespace trellix::test;

TEST (Bypass, EndsTheSoundingNoteAndPassesNothingThrough)
{
    TrellixAudioProcessor processor;
    ProcessorDriver driver (processor);
    setParameter (processor, trellix::ids::midiChannel, 6.0f); // channel 7
    setParameter (processor, "grid3_row1_step1tie", 1.0f);

    double ppq = 0.0;
    driver.play (1024, 512, ppq);
    // The tie keeps this note sounding, so there is exactly one note-on.
    ASSERT_EQ (driver.noteOns().size(), 1u);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    juce::AudioBuffer<float> audio (2, 512);
    processor.processBlockBypassed (audio, midi);

    // The incoming note 60 is dropped; only the note-off for 36 on channel 7 remains.
    ASSERT_EQ (midi.getNumEvents(), 1);
    const auto off = (*midi.begin()).getMessage();
    EXPECT_TRUE (off.isNoteOff());
    EXPECT_EQ (off.getChannel(), 7);
    EXPECT_EQ (off.getNoteNumber(), 36);

    // Back on: the row starts again from its start step at once.
    const auto resumed = driver.runBlock (512);
    ASSERT_FALSE (resumed.empty());
    EXPECT_TRUE (resumed.front().message.isNoteOn());
}
} // namespace
