// Ratchets, conditions, Fill and micro-timing at the engine: where each repeat and each
// nudged note falls, which passes a step plays on, and that the engine never leaves a note
// hanging with any of them.
#include "EngineFixture.h"

#include "engine/SlotContents.h"
#include "engine/StepExtras.h"
#include "engine/SwingWarp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
namespace condition = trellix::condition;
using trellix::SlotContents;
using trellix::StepExtras;

// Runs the engine block by block with the host's position moving on with it (swing warps
// the host's timeline, so the position must be true), collecting absolute sample times.
struct TimedRun : EngineRun
{
    explicit TimedRun (Trellix_SeqEngine& e, double startPosition = 0.0) : EngineRun (e) { position = startPosition; }

    void run (long numSamples, int blockSize, bool playing = true) { runOnTimeline (numSamples, blockSize, playing); }

    std::vector<long> times (bool noteOn) const
    {
        std::vector<long> out;
        for (const auto& e : events)
            if (noteOn ? e.message.isNoteOn() : e.message.isNoteOff())
                out.push_back (e.time);
        return out;
    }
};

void setAllExtras (Trellix_SeqEngine& engine, int slot, int kind, int value)
{
    StepExtras extras = engine.getStepExtras().get (slot);
    for (int step = 0; step < ids::numSteps; ++step)
        extras.set (kind, step, value);
    engine.getStepExtras().setSlot (slot, extras);
}

//==============================================================================
TEST (StepExtras, TableConditionNamesAndRanges)
{
    // Every code has a name that reads back as it, and A:B names the codes in order.
    for (int code = 0; code < condition::numCodes; ++code)
    {
        char text[16];
        condition::name (code, text);
        EXPECT_EQ (condition::fromName (text), code) << text;
    }
    EXPECT_EQ (condition::numCodes, trellix::stepExtraRows[trellix::extraCondition].maximum + 1);
    EXPECT_EQ (condition::ratio (1, 2), condition::firstRatio);
    EXPECT_EQ (condition::ratio (8, 8), condition::numCodes - 1);
    for (const auto* bad : {"0:2", "3:2", "1:9", "1:1", "Sometimes", "1:2x", ""})
        EXPECT_EQ (condition::fromName (bad), -1) << bad;

    // Values are held to their row's range; the defaults are the rows' defaults.
    StepExtras extras;
    EXPECT_TRUE (extras.isDefault());
    extras.set (trellix::extraRatchet, 3, 0);
    extras.set (trellix::extraNudge, 4, 40);
    extras.set (trellix::extraCondition, 5, -1);
    EXPECT_EQ (extras.ratchet (3), 1);
    EXPECT_EQ (extras.nudge (4), 12);
    EXPECT_EQ (extras.condition (5), 0);
    extras.set (trellix::extraNudge, 4, -13);
    EXPECT_EQ (extras.nudge (4), -12);
    EXPECT_EQ (extras.ratchet (0), trellix::stepExtraRows[trellix::extraRatchet].defaultValue);
}

//==============================================================================
// Ratchets: N notes evenly over the step, each the gate's share of its part; swing warps
// every one of them. The expected times are worked out here from the step grid: with no
// realignment the step clock starts step j at j x (length + 2) samples, the step stands
// for j x the exact length on the host's grid, and repeat k sits round(k x exact / N)
// samples after the step's start.
struct RatchetCase
{
    float bpm, rate;
    int speed; // speed index
    int blockSize;
    float swing;
    int swingGrid;
};

std::ostream& operator<< (std::ostream& os, const RatchetCase& c)
{
    return os << c.bpm << " BPM, " << c.rate << " Hz, speed " << c.speed << ", blocks of " << c.blockSize << ", swing " << c.swing
              << " grid " << c.swingGrid;
}

TEST (Ratchets, EveryRepeatAtItsShareOfTheStepAtAnyTempoRateBlockSizeAndSwing)
{
    const RatchetCase cases[] = {
        {120.0f, 44100.0f, 1, 512, 0.0f, 2},  {97.0f, 48000.0f, 1, 1, 0.0f, 2},   {180.0f, 96000.0f, 0, 4096, 0.0f, 2},
        {60.0f, 44100.0f, 2, 333, 0.0f, 2},   {120.0f, 44100.0f, 1, 512, 0.67f, 2}, {133.0f, 48000.0f, 0, 64, 1.0f, 2},
        {75.0f, 22050.0f, 2, 1000, 0.5f, 1}, {140.0f, 48000.0f, 3, 777, 0.8f, 0},
    };

    for (const auto& c : cases)
        for (int ratchet = 1; ratchet <= 8; ++ratchet)
        {
            SCOPED_TRACE (testing::Message() << c << ", ratchet " << ratchet);
            Trellix_SeqEngine engine (c.rate, c.bpm);
            applyDefaults (engine);
            trellix::test::applyById (engine, ids::seqSpeed, (float)c.speed);
            trellix::test::applyById (engine, ids::swingAmount, c.swing);
            trellix::test::applyById (engine, ids::swingTimeSig, (float)c.swingGrid);
            setAllSteps (engine, ids::kindGate, 0.3f);
            setAllExtras (engine, 0, trellix::extraRatchet, ratchet);

            const auto& lengths = engine.getStepLengths();
            const int length = lengths.stepLength (c.speed);
            const double exact = lengths.exactStepLength (c.speed);
            const int steps = 5;
            TimedRun run (engine);
            run.run ((long)steps * (length + 2) - 1, c.blockSize);

            const SwingWarp warp (c.swing, c.swingGrid);
            const int gate = std::max (10, (int)((float)length * 0.3f / (float)ratchet));
            std::vector<long> ons, offs;
            for (int j = 0; j < steps; ++j)
                for (int k = 0; k < ratchet; ++k)
                {
                    const double offset = std::round (k * (exact / ratchet));
                    const long start = (long)j * (length + 2) + (long)offset;
                    const double grid = j * exact + offset;
                    const auto at = [&] (double ahead)
                    { return (long)std::llround (start + ahead) + warp.delaySamples ((grid + ahead) * lengths.exactBeatsPerSample(), lengths.exactSamplesPerBeat()); };
                    // What swing moves past the end of the run is not sent yet.
                    if (at (0.0) < run.now)
                        ons.push_back (at (0.0));
                    if (at (gate) < run.now)
                        offs.push_back (at (gate));
                }

            EXPECT_EQ (run.times (true), ons);
            EXPECT_EQ (run.times (false), offs);
            EXPECT_GE (ons.size(), (size_t) (4 * ratchet));
        }
}

class RatchetTest : public ::testing::Test
{
protected:
    RatchetTest() { applyDefaults (engine); }

    void setStep (int stepNumber, int kind, float value)
    {
        engine.applyParameter (ids::stepParameterIndex (stepNumber, kind), value);
    }

    Trellix_SeqEngine engine{44100.0f, 120.0f};
    static constexpr int stepSamples = 5514; // 1/16 at 120 BPM with its 2 extra samples
};

TEST_F (RatchetTest, ATiedStepsRepeatsPlayAndItsLastHoldsUntilTheNextStep)
{
    setStep (1, ids::kindTie, 1.0f);
    auto extras = engine.getStepExtras().get (0);
    extras.set (trellix::extraRatchet, 0, 4);
    engine.getStepExtras().setSlot (0, extras);

    TimedRun run (engine);
    run.run (stepSamples + 10, 512);

    // Four notes a quarter of the step apart; the first three end after half their share,
    // the last at the next step's note-on, just before it.
    const long share = std::lround (5512.5 / 4.0), gate = (long)(5512.0f * 0.5f / 4.0f);
    EXPECT_EQ (run.times (true), (std::vector<long>{0, share, std::lround (2 * 5512.5 / 4.0), std::lround (3 * 5512.5 / 4.0), stepSamples}));
    EXPECT_EQ (run.times (false), (std::vector<long>{gate, share + gate, std::lround (2 * 5512.5 / 4.0) + gate, stepSamples}));
}

TEST_F (RatchetTest, OneProbabilityDrawDecidesTheWholeStep)
{
    // The same seed and the same half probability, with and without ratchets: the same
    // steps play, each with all its repeats or none.
    setAllSteps (engine, ids::kindProb, 0.5f);
    Trellix_SeqEngine plain (44100.0f, 120.0f);
    applyDefaults (plain);
    setAllSteps (plain, ids::kindProb, 0.5f);
    setAllExtras (engine, 0, trellix::extraRatchet, 3);

    const int steps = 64;
    TimedRun ratcheted (engine), single (plain);
    ratcheted.run ((long)steps * stepSamples, 480);
    single.run ((long)steps * stepSamples, 480);

    std::map<long, int> perStep;
    for (const long t : ratcheted.times (true))
        ++perStep[t / stepSamples];
    std::vector<long> playedSteps;
    for (const auto& [step, count] : perStep)
    {
        EXPECT_EQ (count, 3) << "step " << step;
        playedSteps.push_back (step);
    }
    std::vector<long> singleSteps;
    for (const long t : single.times (true))
        singleSteps.push_back (t / stepSamples);
    EXPECT_EQ (playedSteps, singleSteps);
    EXPECT_GT (singleSteps.size(), 16u);
    EXPECT_LT (singleSteps.size(), 48u);
}

TEST (Ratchets, AStepCutShortByAFasterTempoTakesItsUnplayedRepeatsWithIt)
{
    // Quarter-note steps at 60 BPM, the first of 4 repeats (12000 samples apart); half way
    // through it the tempo goes to 240 BPM and the realignment ends the step early.
    Trellix_SeqEngine engine (48000.0f, 60.0f);
    applyDefaults (engine);
    trellix::test::applyById (engine, ids::seqSpeed, 3.0f);
    StepExtras extras;
    extras.set (trellix::extraRatchet, 0, 4);
    engine.getStepExtras().setSlot (0, extras);
    TimedRun run (engine);
    run.run (24000, 500);
    engine.setTempo (240.0f);
    ASSERT_TRUE (engine.resyncClocks (0.5));
    run.position = 0.5;
    run.run (24000, 500);

    // The second step (one note) on the new tempo's grid, and nothing of the first after it.
    const auto ons = run.times (true);
    ASSERT_GE (ons.size(), 4u);
    const long next = ons[3];
    EXPECT_GT (next, 24000);
    EXPECT_LT (next, 36000);
    EXPECT_EQ (std::vector<long> (ons.begin(), ons.begin() + 5), (std::vector<long>{0, 12000, 24000, next, next + 12002}));
}

//==============================================================================
// Conditions. Each of the 16 steps gets a condition; the slot's pass is its 16 steps, so
// step s of pass p plays at step counter 16 p + s.
struct ConditionCase
{
    const char* condition;
    const char* passes; // pass 0..15: x plays, . rests
};

constexpr ConditionCase conditionCases[] = {
    {"Always", "xxxxxxxxxxxxxxxx"},    {"First", "x..............."},     {"Not First", ".xxxxxxxxxxxxxxx"},
    {"Fill", "................"},      {"Not Fill", "xxxxxxxxxxxxxxxx"},  {"1:2", "x.x.x.x.x.x.x.x."},
    {"2:2", ".x.x.x.x.x.x.x.x"},       {"1:3", "x..x..x..x..x..x"},   {"3:3", "..x..x..x..x..x."},
    {"2:4", ".x...x...x...x.."},       {"4:5", "...x....x....x.."},   {"6:7", ".....x......x..."},
    {"1:8", "x.......x......."},       {"8:8", ".......x.......x"},   {"3:8", "..x.......x....."},
    {"5:6", "....x.....x....."},
};

// Which passes each step played, as the strings above.
std::vector<std::string> passesPlayed (const std::vector<EngineEvent>& noteOns, long stepSamples, int steps, int passes)
{
    std::vector<std::string> out ((size_t)steps, std::string ((size_t)passes, '.'));
    for (const auto& e : noteOns)
    {
        const long counter = e.time / stepSamples;
        out[(size_t)(counter % steps)][(size_t)(counter / steps)] = 'x';
    }
    return out;
}

TEST (Conditions, EachConditionOverSixteenPasses)
{
    Trellix_SeqEngine engine (48000.0f, 120.0f);
    applyDefaults (engine);
    trellix::test::applyById (engine, ids::seqSpeed, 0.0f); // 1/32: 16 passes in 32 beats
    StepExtras extras;
    for (int step = 0; step < 16; ++step)
        extras.set (trellix::extraCondition, step, condition::fromName (conditionCases[step].condition));
    engine.getStepExtras().setSlot (0, extras);

    const long stepSamples = engine.getStepLengths().stepLength (0) + 2;
    TimedRun run (engine);
    std::vector<std::string> lit (16, std::string (16, '.'));
    for (int counter = 0; counter < 256; ++counter)
    {
        run.run (stepSamples, (int)stepSamples);
        // The step lights show a step only when it plays by its condition.
        const int shown = engine.getStepToLight();
        if (shown >= 0)
            lit[(size_t)shown][(size_t)(counter / 16)] = 'x';
        EXPECT_EQ (engine.getPlayingPass(), counter / 16);
    }

    std::vector<EngineEvent> ons;
    for (const auto& e : run.events)
        if (e.message.isNoteOn())
            ons.push_back (e);
    const auto onsPlayed = passesPlayed (ons, stepSamples, 16, 16);
    for (int step = 0; step < 16; ++step)
    {
        EXPECT_EQ (onsPlayed[(size_t)step], conditionCases[step].passes) << conditionCases[step].condition;
        EXPECT_EQ (lit[(size_t)step], conditionCases[step].passes) << "lights, " << conditionCases[step].condition;
    }
}

TEST (Conditions, FillPlaysFillStepsOnlyWhileHeldAcrossAPassBoundary)
{
    Trellix_SeqEngine engine (44100.0f, 120.0f);
    applyDefaults (engine);
    trellix::test::applyById (engine, ids::seqStepSize, 2.0f); // a pass of 4 steps
    StepExtras extras;
    extras.set (trellix::extraCondition, 0, condition::fill);
    extras.set (trellix::extraCondition, 1, condition::notFill);
    extras.set (trellix::extraCondition, 2, condition::ratio (2, 2));
    engine.getStepExtras().setSlot (0, extras);

    // Held from the third step of pass 1 to the second step of pass 2.
    TimedRun run (engine);
    const long stepSamples = 5514;
    std::string played;
    for (int counter = 0; counter < 16; ++counter)
    {
        engine.setFillHeld (counter >= 7 && counter < 10);
        const auto before = run.times (true).size();
        run.run (stepSamples, 1024);
        played += run.times (true).size() > before ? 'x' : '.';
    }
    //                  pass 0   pass 1   pass 2   pass 3
    EXPECT_EQ (played, ".x.x" ".xxx" "x..x" ".xxx");
}

//==============================================================================
// Conditions count passes per slot: in a chain A-B, B's 1:2 step plays every other time B
// comes round, and a loop of the song with Follow Song on plays what the run from the
// song's start played there, pass for pass.
void markSlotsByPitch (Trellix_SeqEngine& engine)
{
    auto& slots = engine.getPatternSlots();
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        for (int step = 0; step < ids::numSteps; ++step)
            slots.set (slot, SlotContents::stepValue (step, ids::kindNote), ((float)slot + 0.5f) / 12.0f);
}

TEST (Conditions, PassesCountPerSlotInAChain)
{
    Trellix_SeqEngine engine (44100.0f, 120.0f);
    applyDefaults (engine);
    markSlotsByPitch (engine);
    auto& slots = engine.getPatternSlots();
    slots.set (0, SlotContents::sizeValue, 0.0f); // A: 2 steps
    slots.set (1, SlotContents::sizeValue, 1.0f); // B: 3 steps
    engine.getSlotSwitcher().setChain (1);
    StepExtras b;
    b.set (trellix::extraCondition, 0, condition::ratio (1, 2));
    b.set (trellix::extraCondition, 2, condition::notFirst);
    engine.getStepExtras().setSlot (1, b);

    TimedRun run (engine);
    run.run (5514L * 5 * 4, 512);
    std::string played;
    const int noteOfA = run.events.at (0).message.getNoteNumber();
    for (const auto& e : run.events)
        if (e.message.isNoteOn())
            played += e.message.getNoteNumber() == noteOfA ? 'A' : 'B';
    // A A | B(1:2 plays) B (Not First rests) | A A | B (rests) B B | ...
    EXPECT_EQ (played, "AA" "BB" "AA" "BB" "AA" "BBB" "AA" "BB");
}

struct SongCase
{
    int chain;
    double loopStart, loopEnd; // in beats
};

TEST (Conditions, AFollowSongLoopPlaysWhatTheRunFromTheSongsStartPlayedThere)
{
    const SongCase cases[] = {{0, 16.0, 24.0}, {0, 20.0, 28.0}, {1, 12.0, 24.0}, {2, 26.0, 34.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "chain " << c.chain << ", loop " << c.loopStart << " to " << c.loopEnd);
        const auto setUp = [&c] (Trellix_SeqEngine& engine)
        {
            applyDefaults (engine);
            markSlotsByPitch (engine);
            engine.setFollowSong (true);
            engine.getSlotSwitcher().setChain (c.chain);
            for (int slot = 0; slot < 4; ++slot)
            {
                engine.getPatternSlots().set (slot, SlotContents::sizeValue, (float)(2 + 2 * slot)); // 4, 6, 8, 10 steps
                StepExtras extras;
                const char* names[] = {"1:2", "2:3", "First", "Not First", "3:4", "1:5", "7:8", "2:2"};
                for (int step = 0; step < 16; ++step)
                    extras.set (trellix::extraCondition, step, condition::fromName (names[(step + slot) % 8]));
                extras.set (trellix::extraRatchet, 3, 2 + slot);
                engine.getStepExtras().setSlot (slot, extras);
            }
        };

        const double samplesPerBeat = 48000.0 * 60.0 / 120.0;
        const auto notesIn = [&] (const TimedRun& run, double fromBeat, double toBeat, long offset)
        {
            std::vector<std::pair<long, int>> out;
            for (const auto& e : run.events)
            {
                const double beat = (double)(e.time + offset) / samplesPerBeat;
                if (e.message.isNoteOn() && beat >= fromBeat && beat < toBeat)
                    out.push_back ({e.time + offset - std::lround (fromBeat * samplesPerBeat), e.message.getNoteNumber()});
            }
            return out;
        };

        Trellix_SeqEngine fromStart (48000.0f, 120.0f);
        setUp (fromStart);
        TimedRun whole (fromStart);
        whole.run (std::lround (c.loopEnd * samplesPerBeat), 480);
        const auto expected = notesIn (whole, c.loopStart, c.loopEnd, 0);
        ASSERT_GT (expected.size(), 10u);

        // Three passes of the loop, the transport jumping back at its end.
        Trellix_SeqEngine looped (48000.0f, 120.0f);
        setUp (looped);
        for (int pass = 0; pass < 3; ++pass)
        {
            TimedRun loop (looped, c.loopStart);
            loop.run (std::lround ((c.loopEnd - c.loopStart) * samplesPerBeat), 480);
            EXPECT_EQ (notesIn (loop, c.loopStart, c.loopEnd, std::lround (c.loopStart * samplesPerBeat)), expected) << "pass " << pass;
        }
    }
}

//==============================================================================
// Micro-timing: the second step moved by n/24 of a step, its repeats with it, swing applied
// to where it then stands. Worked out from the step grid as for the ratchets: a step moved
// earlier begins its nudge before the boundary the step clock has set for it (the first
// step's start plus its length and 2 samples); swing reads each message's place on the
// host's grid from the step the clock is in when it is sent; what a step moved later still
// had to play when the next step begins ends there.
struct NudgeCase
{
    float bpm, rate;
    int speed, blockSize;
    float swing;
    int nudge, ratchet;
};

std::ostream& operator<< (std::ostream& os, const NudgeCase& c)
{
    return os << c.bpm << " BPM, " << c.rate << " Hz, speed " << c.speed << ", blocks of " << c.blockSize << ", swing " << c.swing
              << ", nudge " << c.nudge << ", ratchet " << c.ratchet;
}

TEST (MicroTiming, AStepsNotesMoveByItsNudgeAndSwingAppliesAfter)
{
    const NudgeCase cases[] = {
        {120.0f, 44100.0f, 1, 512, 0.0f, 6, 1},    {120.0f, 44100.0f, 1, 512, 0.0f, -6, 1},  {97.0f, 48000.0f, 1, 1, 0.0f, 12, 1},
        {97.0f, 48000.0f, 1, 64, 0.0f, -12, 1},    {120.0f, 44100.0f, 1, 300, 0.67f, 3, 1},  {120.0f, 44100.0f, 1, 300, 0.67f, -3, 1},
        {140.0f, 96000.0f, 2, 4096, 1.0f, -9, 1},  {140.0f, 96000.0f, 0, 777, 0.5f, 7, 1},   {120.0f, 44100.0f, 1, 512, 0.0f, 5, 3},
        {120.0f, 44100.0f, 1, 512, 0.67f, -5, 4},  {60.0f, 22050.0f, 3, 1000, 0.3f, -1, 2},  {180.0f, 48000.0f, 1, 128, 0.8f, 11, 8},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c);
        Trellix_SeqEngine engine (c.rate, c.bpm);
        applyDefaults (engine);
        trellix::test::applyById (engine, ids::seqSpeed, (float)c.speed);
        trellix::test::applyById (engine, ids::swingAmount, c.swing);
        StepExtras extras;
        extras.set (trellix::extraNudge, 1, c.nudge);
        extras.set (trellix::extraRatchet, 1, c.ratchet);
        engine.getStepExtras().setSlot (0, extras);

        const auto& lengths = engine.getStepLengths();
        const int length = lengths.stepLength (c.speed);
        const double exact = lengths.exactStepLength (c.speed);
        TimedRun run (engine);
        run.run (3L * (length + 2) - 1, c.blockSize);

        const SwingWarp warp (c.swing, 2);
        const auto swung = [&] (double sample, double grid)
        { return (long)sample + warp.delaySamples (grid * lengths.exactBeatsPerSample(), lengths.exactSamplesPerBeat()); };

        std::vector<long> expected{swung (0.0, 0.0)};
        const double offset = c.nudge * exact / 24.0, spacing = exact / c.ratchet;
        if (c.nudge < 0)
        {
            // Begun from the first step: its lateness (none) places it on the grid.
            const double first = (double)(length + 2) - (double)std::lround (-offset);
            for (int k = 0; k < c.ratchet; ++k)
            {
                const double at = first + std::round (offset + k * spacing) - std::round (offset);
                const double lateness = at >= length + 2 ? (double)(length + 2) - exact : 0.0;
                expected.push_back (swung (at, at - lateness));
            }
        }
        else
        {
            for (int k = 0; k < c.ratchet; ++k)
            {
                const double into = std::round (offset + k * spacing);
                if (into < length + 2)
                    expected.push_back (swung ((double)(length + 2) + into, exact + into));
            }
        }
        expected.push_back (swung (2.0 * (length + 2), 2.0 * exact));
        expected.erase (std::remove_if (expected.begin(), expected.end(), [&] (long t) { return t >= run.now; }), expected.end());

        EXPECT_EQ (run.times (true), expected);
        // One voice: every note ends before (or as) the next begins.
        const auto offs = run.times (false);
        const auto ons = run.times (true);
        for (size_t i = 0; i + 1 < ons.size() && i < offs.size(); ++i)
            EXPECT_LE (offs[i], ons[i + 1]) << "note " << i;
    }
}

TEST (MicroTiming, AtTheTransportsStartAnEarlyStepPlaysAtTheStartAndALateOneWaits)
{
    for (const int nudge : {-12, -1, 0, 1, 12})
    {
        Trellix_SeqEngine engine (48000.0f, 120.0f);
        applyDefaults (engine);
        StepExtras extras;
        extras.set (trellix::extraNudge, 0, nudge);
        engine.getStepExtras().setSlot (0, extras);
        TimedRun run (engine, 3.25);
        run.run (3100, 256);
        const auto ons = run.times (true);
        ASSERT_EQ (ons.size(), 1u) << nudge;
        EXPECT_EQ (ons[0], nudge <= 0 ? 0L : std::lround (nudge * 6000.0 / 24.0)) << nudge;
    }
}

TEST (MicroTiming, AFollowSongLoopPlaysWhatTheRunFromTheSongsStartPlayedThere)
{
    const auto setUp = [] (Trellix_SeqEngine& engine)
    {
        applyDefaults (engine);
        engine.setFollowSong (true);
        trellix::test::applyById (engine, ids::swingAmount, 0.5f);
        StepExtras extras;
        const int nudges[] = {0, 4, 0, -6, 0, 12, 0, -12, 0, -3, 1, 0, 7, -1, 0, 0};
        for (int step = 0; step < 16; ++step)
            extras.set (trellix::extraNudge, step, nudges[step]);
        extras.set (trellix::extraRatchet, 7, 3);
        extras.set (trellix::extraRatchet, 12, 2);
        engine.getStepExtras().setSlot (0, extras);
    };

    // The loop starts on step 1 of the pattern, which is not moved earlier.
    const double samplesPerBeat = 48000.0 * 60.0 / 120.0, loopStart = 16.0, loopEnd = 24.0;
    const auto notesIn = [&] (const TimedRun& run, long offset)
    {
        std::vector<std::pair<long, int>> out;
        for (const auto& e : run.events)
        {
            const long t = e.time + offset - std::lround (loopStart * samplesPerBeat);
            if ((e.message.isNoteOn() || e.message.isNoteOff()) && t >= 0 && t < std::lround ((loopEnd - loopStart) * samplesPerBeat))
                out.push_back ({t, e.message.isNoteOn() ? 1 : 0});
        }
        return out;
    };

    Trellix_SeqEngine fromStart (48000.0f, 120.0f);
    setUp (fromStart);
    TimedRun whole (fromStart);
    whole.run (std::lround (loopEnd * samplesPerBeat), 480);
    const auto expected = notesIn (whole, 0);
    ASSERT_GT (expected.size(), 60u);

    Trellix_SeqEngine looped (48000.0f, 120.0f);
    setUp (looped);
    for (int pass = 0; pass < 3; ++pass)
    {
        TimedRun loop (looped, loopStart);
        loop.run (std::lround ((loopEnd - loopStart) * samplesPerBeat), 480);
        auto got = notesIn (loop, std::lround (loopStart * samplesPerBeat));
        // The jump back ends what sounds at the loop's end: one note-off more at its start.
        if (pass > 0 && !got.empty() && got.front() == std::make_pair (0L, 0))
            got.erase (got.begin());
        EXPECT_EQ (got, expected) << "pass " << pass;
    }
    // Every step once, the ratchets' repeats included (steps 8 and 13: 3 and 2 notes).
    EXPECT_EQ (std::count_if (expected.begin(), expected.end(), [] (const auto& e) { return e.second == 1; }), 2 * (16 + 2 + 1));

    // A locate after the moment step 4 (moved 6/24 earlier) begins, before its boundary:
    // it begins at once.
    Trellix_SeqEngine located (48000.0f, 120.0f);
    setUp (located);
    trellix::test::applyById (located, ids::swingAmount, 0.0f);
    TimedRun fromThere (located, (3.0 - 0.125) * 0.25);
    fromThere.run (2000, 480);
    ASSERT_FALSE (fromThere.times (true).empty());
    EXPECT_EQ (fromThere.times (true).front(), 0L);
}

TEST (MicroTiming, AnEarlyNoteEndsTheTiedNoteBeforeItFirst)
{
    Trellix_SeqEngine engine (44100.0f, 120.0f);
    applyDefaults (engine);
    trellix::test::applyById (engine, "grid3_row1_step1tie", 1.0f);
    StepExtras extras;
    extras.set (trellix::extraNudge, 1, -8);
    engine.getStepExtras().setSlot (0, extras);
    TimedRun run (engine);
    run.run (5514, 100);

    // The same pitch: the tied note's note-off and then the early note-on, on one sample.
    ASSERT_EQ (run.events.size(), 3u);
    const long early = 5514 - std::lround (8 * 5512.5 / 24.0);
    EXPECT_TRUE (run.events[1].message.isNoteOff());
    EXPECT_EQ (run.events[1].time, early);
    EXPECT_TRUE (run.events[2].message.isNoteOn());
    EXPECT_EQ (run.events[2].time, early);
}

//==============================================================================
// Random ratchets, conditions, Fill, swing, tempo, speed, ties and block sizes, with
// starts, stops, jumps and Follow Song switched: never more than one note sounds, and a
// stopped block leaves nothing sounding.
TEST (StepExtrasProperty, NoStuckNotesWithRandomRatchetsConditionsAndFill)
{
    for (const juce::int64 seed : {11, 12, 13})
    {
        juce::Random random (seed);
        Trellix_SeqEngine engine (44100.0f, 120.0f);
        applyDefaults (engine);
        juce::MidiBuffer buffer;
        buffer.ensureSize (8192);
        std::map<std::pair<int, int>, int> sounding;
        bool playing = true;
        double ppq = 0.0;
        long noteOns = 0;

        for (int block = 0; block < 10000; ++block)
        {
            if (random.nextInt (20) == 0)
            {
                const int slot = random.nextInt (2);
                StepExtras extras;
                for (int step = 0; step < 16; ++step)
                {
                    extras.set (trellix::extraRatchet, step, 1 + random.nextInt (8));
                    extras.set (trellix::extraCondition, step, random.nextInt (condition::numCodes));
                    extras.set (trellix::extraNudge, step, random.nextInt (25) - 12);
                }
                engine.getStepExtras().setSlot (slot, extras);
            }
            if (random.nextInt (30) == 0)
            {
                const int step = 1 + random.nextInt (16);
                const int kind = random.nextInt (ids::numStepKinds);
                const bool isSwitch = kind == ids::kindTie || kind == ids::kindMute;
                engine.applyParameter (ids::stepParameterIndex (step, kind), isSwitch && random.nextInt (3) != 0 ? 0.0f : random.nextFloat() * (kind == ids::kindOct ? 3.0f : 1.0f));
            }
            if (random.nextInt (60) == 0)
                trellix::test::applyById (engine, ids::seqSpeed, (float)random.nextInt (4));
            if (random.nextInt (60) == 0)
                trellix::test::applyById (engine, ids::swingAmount, random.nextFloat());
            if (random.nextInt (80) == 0)
                engine.setTempo (40.0f + random.nextFloat() * 260.0f);
            if (random.nextInt (50) == 0)
                engine.setFillHeld (random.nextBool());
            if (random.nextInt (100) == 0)
                engine.setFollowSong (random.nextBool());
            if (random.nextInt (100) == 0)
                engine.getSlotSwitcher().setChain (random.nextInt (3));

            const int action = random.nextInt (200);
            if (action < (playing ? 1 : 6))
                playing = !playing;
            else if (action < 6)
                ppq = random.nextDouble() * 64.0;

            const int blockSize = 1 + random.nextInt (1024);
            buffer.clear();
            engine.processSamples (buffer, ppq, blockSize, playing);
            if (playing && ppq >= 0.0)
                engine.resyncClocks (ppq);
            for (const auto m : buffer)
            {
                const auto msg = m.getMessage();
                const std::pair<int, int> key{msg.getChannel(), msg.getNoteNumber()};
                if (msg.isNoteOn())
                {
                    ++sounding[key];
                    ++noteOns;
                }
                else if (msg.isNoteOff() && sounding.count (key) != 0 && --sounding[key] == 0)
                    sounding.erase (key);
                int total = 0;
                for (const auto& entry : sounding)
                    total += entry.second;
                ASSERT_LE (total, 1) << "seed " << seed << " block " << block;
            }
            ASSERT_LE (engine.getHeldNotes().size(), 1);
            if (playing)
                ppq += blockSize * engine.getStepLengths().exactBeatsPerSample();
            else
                ASSERT_TRUE (sounding.empty()) << "seed " << seed << " block " << block;
        }
        EXPECT_GT (noteOns, 400) << "seed " << seed << ": the run must actually play";
    }
}
} // namespace
