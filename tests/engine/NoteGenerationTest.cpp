// The engine on its own, sample by sample, without the processor's realignment: at
// 120 BPM and 44.1 kHz a 1/16 step is 5512 samples and lasts 5514 with its 2 extra.
#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// A 1/16 at 120 BPM is 44100 / 2 / 4 = 5512.5 samples, taken as 5512, and each step adds 2 more.
constexpr int stepSamples = 5514;
constexpr int sixteenth = 5512;

struct EngineTest : ::testing::Test
{
    // Every test starts from the first release's defaults, as the processor delivers them at
    // start-up.
    EngineTest() { applyDefaults (engine); }

    void set (const char* id, float value) { applyById (engine, id, value); }
    void setStep (int stepNumber, int kind, float value)
    {
        engine.applyParameter (ids::stepParameterIndex (stepNumber, kind), value);
    }

    // run is declared after engine so that the engine exists when run binds its reference to it.
    Trellix_SeqEngine engine{44100.0f, 120.0f};
    EngineRun run{engine};
};

TEST_F (EngineTest, DefaultsPlayNote36Velocity100ForHalfOfEachStep)
{
    // Four steps, with note-ons expected at 0, 5514, 11028 and 16542.
    run.run (stepSamples * 4, true);

    const auto ons = run.noteOns();
    ASSERT_EQ (ons.size(), 4u);
    for (size_t i = 0; i < ons.size(); ++i)
    {
        EXPECT_EQ (ons[i].time, (long)(i * stepSamples));
        EXPECT_EQ (ons[i].message.getNoteNumber(), 36);
        EXPECT_EQ (ons[i].message.getVelocity(), 100);
        EXPECT_EQ (ons[i].message.getChannel(), 1);
    }

    const auto offs = run.noteOffs();
    ASSERT_GE (offs.size(), 3u);
    // Half of a 1/16: a note-off at 2756 samples after each note-on.
    EXPECT_EQ (offs[0].time, sixteenth / 2);
    EXPECT_EQ (offs[1].time, stepSamples + sixteenth / 2);
}

// Gates 0 and 0.001 both come out at the 10-sample floor, 0.5 at 5512 / 2 = 2756, and 1.0 at 99 %
// of 5512, 5456.88, truncated by the cast to 5456.
TEST_F (EngineTest, GateLengthsAreAtLeastTenSamplesAndAtMostNinetyNinePercent)
{
    const struct
    {
        float gate;
        long length;
    } cases[] = {{0.0f, 10}, {0.001f, 10}, {0.5f, 2756}, {1.0f, (long)(sixteenth * 0.99f)}};

    for (const auto& c : cases)
    {
        // A fresh engine per gate, so each run starts at step 1 with no note held over.
        Trellix_SeqEngine e (44100.0f, 120.0f);
        applyDefaults (e);
        setAllSteps (e, ids::kindGate, c.gate);
        EngineRun r (e);
        r.run (stepSamples, true);

        const auto offs = r.noteOffs();
        ASSERT_EQ (offs.size(), 1u) << "gate " << c.gate;
        EXPECT_EQ (offs[0].time, c.length) << "gate " << c.gate;
    }
}

TEST_F (EngineTest, TiedStepHoldsUntilTheNextStepWhichReleasesBeforeItsNoteOn)
{
    setStep (1, ids::kindTie, 1.0f);
    run.run (stepSamples + 10, true);

    ASSERT_EQ (run.events.size(), 3u);
    EXPECT_TRUE (run.events[0].message.isNoteOn());
    EXPECT_TRUE (run.events[1].message.isNoteOff());
    EXPECT_TRUE (run.events[2].message.isNoteOn());
    EXPECT_EQ (run.events[1].time, stepSamples);
    // The tied note ends and the next starts on the same sample, with the note-off first.
    EXPECT_EQ (run.events[2].time, stepSamples);
    EXPECT_EQ (run.events[1].message.getNoteNumber(), run.events[2].message.getNoteNumber());
}

TEST_F (EngineTest, TieCountsFromAnyPositiveValueAndMuteFromAnyNonZeroValue)
{
    setStep (1, ids::kindTie, 0.001f);
    setStep (2, ids::kindMute, 0.001f);
    run.run (stepSamples * 2 - 10, true);

    // Step 1 is held to the start of step 2, which ends it and plays nothing.
    ASSERT_EQ (run.noteOns().size(), 1u);
    ASSERT_EQ (run.noteOffs().size(), 1u);
    EXPECT_EQ (run.noteOffs()[0].time, stepSamples);
}

TEST_F (EngineTest, VelocityZeroIsSentAsItIs)
{
    setAllSteps (engine, ids::kindVelo, 0.0f);
    run.run (stepSamples, true);
    // The step's note-on with velocity 0 is sent as status 0x90 followed later by its own
    // note-off, giving two events and no note-on that isNoteOn() accepts.
    ASSERT_EQ (run.noteOns().size(), 0u); // a zero-velocity note-on counts as a note-off
    ASSERT_EQ (run.events.size(), 2u);
    EXPECT_EQ (run.events[0].message.getRawData()[0], 0x90);
    EXPECT_EQ (run.events[0].message.getVelocity(), 0);
}

TEST_F (EngineTest, ProbabilityDecidesHowOftenAStepPlays)
{
    const struct
    {
        float probability;
        int minimum, maximum;
    } cases[] = {{1.0f, 400, 400}, {0.0f, 0, 0}, {0.999f, 370, 399}, {0.5f, 160, 240}};

    for (const auto& c : cases)
    {
        Trellix_SeqEngine e (44100.0f, 120.0f);
        applyDefaults (e);
        // A fixed seed makes the counts repeat from run to run.
        e.setRandomSeed (42);
        setAllSteps (e, ids::kindProb, c.probability);
        EngineRun r (e);
        // 400 steps less one sample, so the 401st step never starts; blocks of 4096.
        r.run (stepSamples * 400L - 1, true, 0.0, 4096);

        const int played = (int)r.noteOns().size();
        EXPECT_GE (played, c.minimum) << "probability " << c.probability;
        EXPECT_LE (played, c.maximum) << "probability " << c.probability;
    }
}

TEST_F (EngineTest, StoppingReleasesTheNoteOnItsChannelAndServesPanicAfterIt)
{
    // The channel parameter counts from 0, so 4 sends on channel 5.
    set (ids::midiChannel, 4); // channel 5
    setAllSteps (engine, ids::kindTie, 1.0f);
    run.run (1000, true);
    engine.panicRequested = true;
    // A panic requested while playing stays pending; only the first tied note-on has gone out.
    run.run (1000, true); // pending while playing
    ASSERT_EQ (run.events.size(), 1u);

    // On the first stopped block, at sample 2000, the held note is released on its own channel,
    // then all-notes-off follows; the request is cleared and a restart becomes pending.
    run.run (512, false);
    ASSERT_EQ (run.events.size(), 3u);
    EXPECT_TRUE (run.events[1].message.isNoteOff());
    EXPECT_EQ (run.events[1].message.getChannel(), 5);
    EXPECT_EQ (run.events[1].time, 2000);
    EXPECT_TRUE (run.events[2].message.isAllNotesOff());
    EXPECT_EQ (run.events[2].message.getChannel(), 5);
    EXPECT_EQ (run.events[2].time, 2000);
    EXPECT_FALSE (engine.panicRequested.load());
    EXPECT_TRUE (engine.isRestartPending());
}

TEST_F (EngineTest, ChannelChangeWhileANoteSoundsStillReleasesItOnItsOwnChannel)
{
    set (ids::midiChannel, 2); // channel 3
    run.run (100, true);
    // The change applies to later notes only; the note already sounding is released on channel 3.
    set (ids::midiChannel, 9); // channel 10 from now on
    run.run (stepSamples, true);

    const auto offs = run.noteOffs();
    ASSERT_GE (offs.size(), 1u);
    EXPECT_EQ (offs[0].message.getChannel(), 3);
    EXPECT_EQ (run.noteOns()[1].message.getChannel(), 10);
}

TEST_F (EngineTest, RestartAfterStopBeginsAtTheStartStep)
{
    // Start step 5: after three steps the current step is 7.
    set (ids::seqStartStep, 5);
    run.run (stepSamples * 3, true);
    EXPECT_EQ (engine.currentSteps[0].load(), 7);

    run.run (10, false);
    EXPECT_EQ (engine.currentSteps[0].load(), 7); // the light keeps the last step while stopped
    engine.resetClocks();                         // as the processor does on the first stopped block
    run.run (10, true);
    EXPECT_EQ (engine.currentSteps[0].load(), 5);
}

// A song position below zero plays nothing even while playing.
TEST_F (EngineTest, NegativePositionCountsAsStopped)
{
    run.run (stepSamples, true, -1.0);
    EXPECT_TRUE (run.noteOns().empty());
}

TEST_F (EngineTest, UnknownOrMalformedIdsChangeNothing)
{
    // Each ID is unknown or misshapen; after all of them, the default note 36 on channel 1 must
    // still play.
    for (const char* id : {"grid3_row1_step17note", "grid3_row1_step0note", "grid3_row1_step3notes", "grid3_row1_step", "grid3_row9_root",
                           "", "grid3_midi_midich2"})
        applyById (engine, id, 0.9f);

    run.run (stepSamples, true);
    ASSERT_EQ (run.noteOns().size(), 1u);
    EXPECT_EQ (run.noteOns()[0].message.getNoteNumber(), 36);
    EXPECT_EQ (run.noteOns()[0].message.getChannel(), 1);
}

TEST (StepLengths, UnusableTempoOrSampleRateKeepsTheLastValidOne)
{
    Trellix_SeqEngine e (44100.0f, 120.0f);
    // Zero, negative, NaN and infinite values all leave the last valid tempo and sample rate in
    // place.
    for (float bad : {0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        e.setTempo (bad);
        e.setSampleRate (bad);
    }
    EXPECT_EQ (e.getTempo(), 120.0f);
    EXPECT_EQ (e.getSampleRate(), 44100.0f);
    EXPECT_EQ (e.getStepLengths().sixteenthLength(), sixteenth);

    // A positive but tiny tempo must still give a step length above zero.
    e.setTempo (0.0001f); // absurdly slow: lengths stay finite
    EXPECT_GT (e.getStepLengths().stepLength (5), 0);
}
} // namespace
