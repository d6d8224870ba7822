/*
 * Tests the randomize and reset tools against a processor. Each test fills the parameters with
 * marker values, takes a snapshot, runs one handler call and compares the new snapshot with the
 * old one index by index. The markers are chosen so that a written parameter cannot keep its
 * marker, which lets changedIndices name exactly the indices a call wrote. rowIndices and
 * stepIndices give the indices that one kind or one step owns, as ids::stepParameterIndex lays
 * them out. Two tests also count draws over many presses to check how often the switches come on
 * and how widely the continuous values spread.
 */
#include "ToolsTestSupport.h"

#include "editor/RandomizeHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// Every randomised kind draws in [0, 1) and the switches become exactly 0 or 1, so a
// parameter still at 1.0 (continuous) or 0.5 (tie, mute) was not written.
constexpr float untouchedContinuous = 1.0f;
constexpr float untouchedSwitch = 0.5f;

// Differs from every default (note 0, oct 1/3, velo 0.79, gate 0.5, prob 1, tie 0, mute 0).
constexpr float nonDefault = 0.25f;

struct RandomizeHandlerTest : ::testing::Test
{
    TrellixAudioProcessor processor;
    // Built with an explicit second argument, unlike the one-argument form that the seeding test
    // at the end uses.
    RandomizeHandler handler{processor, 20240611};

    // Indices whose value differs between two snapshots.
    static std::set<int> changedIndices (const ParameterValues& before, const ParameterValues& after)
    {
        std::set<int> changed;
        // The comparison is exact, so a write that stored the marker value again would go unseen;
        // the marker values are chosen so that a draw cannot land on them.
        for (int i = 0; i < ids::numParameters; ++i)
            if (before[(size_t)i] != after[(size_t)i])
                changed.insert (i);
        return changed;
    }

    static std::set<int> rowIndices (int kind)
    {
        std::set<int> indices;
        for (int step = 1; step <= ids::numSteps; ++step)
            indices.insert (ids::stepParameterIndex (step, kind));
        return indices;
    }

    static std::set<int> stepIndices (int step)
    {
        std::set<int> indices;
        for (int kind = 0; kind < ids::numStepKinds; ++kind)
            indices.insert (ids::stepParameterIndex (step, kind));
        return indices;
    }

    // From every parameter away from its default, `reset` changes exactly `indices`, each
    // back to its default.
    void expectResetsToDefaultsOnly (const std::function<void()>& reset, const std::set<int>& indices)
    {
        // nonDefault puts the parameters away from their defaults, so a parameter that is put back
        // shows up as changed, while one left alone keeps its filled value and stays out of the
        // set.
        fillAll (processor, nonDefault, nonDefault);
        const auto before = snapshot (processor);

        reset();

        const auto after = snapshot (processor);
        EXPECT_EQ (changedIndices (before, after), indices);
        for (int index : indices)
            EXPECT_EQ (after[(size_t)index], processor.getDefaultByIndex (index));
    }

    // Checks a freshly drawn value: switches exactly 0 or 1, everything else in [0, 1).
    void expectDrawnValue (int index, int kind) const
    {
        const float v = processor.getValueByIndex (index);
        if (isSwitchKind (kind))
            EXPECT_TRUE (v == 0.0f || v == 1.0f) << "index " << index << " = " << v;
        else
            EXPECT_TRUE (v >= 0.0f && v < 1.0f) << "index " << index << " = " << v;
    }
};

TEST_F (RandomizeHandlerTest, RandomizeRowWritesEveryStepOfThatKindAndNothingElse)
{
    for (int kind = 0; kind < ids::numStepKinds; ++kind)
    {
        SCOPED_TRACE ("kind " + std::to_string (kind));
        // Refilled for each kind, so every index starts on its marker before the press, whatever
        // the previous kind's press wrote.
        fillAll (processor, untouchedContinuous, untouchedSwitch);
        const auto before = snapshot (processor);

        handler.randomizeRowParameter (kind);

        EXPECT_EQ (changedIndices (before, snapshot (processor)), rowIndices (kind));
        for (int index : rowIndices (kind))
            expectDrawnValue (index, kind);
    }
}

TEST_F (RandomizeHandlerTest, RandomizeStepWritesItsSevenValuesAndNothingElse)
{
    struct Case
    {
        int step;
        int firstIndex;
    };

    // Seven parameters per step, laid out one after another from index 3: step 16 starts at 3 + 15
    // * 7 = 108, and step 7 at 3 + 6 * 7 = 45.
    for (const auto& c : {Case{1, 3}, Case{16, 108}, Case{7, 45}})
    {
        SCOPED_TRACE ("step " + std::to_string (c.step));
        fillAll (processor, untouchedContinuous, untouchedSwitch);
        const auto before = snapshot (processor);

        handler.randomizeStep (c.step);

        std::set<int> expected;
        for (int i = c.firstIndex; i < c.firstIndex + ids::numStepKinds; ++i)
            expected.insert (i);
        EXPECT_EQ (changedIndices (before, snapshot (processor)), expected);

        for (int kind = 0; kind < ids::numStepKinds; ++kind)
            expectDrawnValue (c.firstIndex + kind, kind);
    }
}

TEST_F (RandomizeHandlerTest, ResetRowRestoresTheSixteenDefaultsOnly)
{
    for (int kind = 0; kind < ids::numStepKinds; ++kind)
    {
        SCOPED_TRACE ("kind " + std::to_string (kind));
        expectResetsToDefaultsOnly ([&] { handler.resetRowParameter (kind); }, rowIndices (kind));
    }
}

TEST_F (RandomizeHandlerTest, ResetStepRestoresItsSevenDefaultsOnly)
{
    // Steps 1 and 16 are the two ends of the range; 11 is one step in between.
    for (int step : {1, 16, 11})
    {
        SCOPED_TRACE ("step " + std::to_string (step));
        expectResetsToDefaultsOnly ([&] { handler.resetStep (step); }, stepIndices (step));
    }
}

TEST_F (RandomizeHandlerTest, OutOfRangeKindsAndStepsWriteNothing)
{
    // The markers sit away from the defaults, so a reset that got past a range check would also
    // change the snapshot.
    fillAll (processor, nonDefault, nonDefault);
    const auto before = snapshot (processor);

    // Kinds run from 0 to 6, so -1 and 7 lie just outside the range and 100 lies far outside;
    // steps run from 1 to 16, hence 0, 17 and -3.
    for (int bad : {-1, 7, 100})
    {
        handler.randomizeRowParameter (bad);
        handler.resetRowParameter (bad);
    }
    for (int bad : {0, 17, -3})
    {
        handler.randomizeStep (bad);
        handler.resetStep (bad);
    }

    EXPECT_EQ (snapshot (processor), before);
}

// Each switch is on with probability 0.2: over 16 000 draws the on-rate has a standard
// deviation of 0.0032, so 0.2 +/- 0.02 is a bound of about six deviations.
TEST_F (RandomizeHandlerTest, TieAndMuteAreOnOneTimeInFive)
{
    constexpr int presses = 1000;

    struct Case
    {
        const char* name;
        int kind;
        bool perStep;
    };

    for (const auto& c : {Case{"tie row", ids::kindTie, false}, Case{"mute row", ids::kindMute, false},
                          Case{"tie by step", ids::kindTie, true}, Case{"mute by step", ids::kindMute, true}})
    {
        SCOPED_TRACE (c.name);
        int on = 0;
        int draws = 0;

        for (int press = 0; press < presses; ++press)
        {
            // The pressed step cycles 1, 2, ..., 16, 1, and so on. A row press gives sixteen draws
            // (16 000 in all), and a step press gives one (1 000 in all).
            const int step = press % ids::numSteps + 1;
            if (c.perStep)
                handler.randomizeStep (step);
            else
                handler.randomizeRowParameter (c.kind);

            for (int s = 1; s <= ids::numSteps; ++s)
            {
                // In the by-step cases only the pressed step was drawn; the other steps hold
                // values from earlier presses and would be counted again.
                if (c.perStep && s != step)
                    continue;

                const float v = processor.getValueByIndex (ids::stepParameterIndex (s, c.kind));
                ASSERT_TRUE (v == 0.0f || v == 1.0f) << v;
                on += v == 1.0f ? 1 : 0;
                ++draws;
            }
        }

        EXPECT_NEAR ((double)on / draws, 0.2, 0.02) << on << " of " << draws;
    }
}

// The knob-range setting does not narrow the draws: they cover the whole normalised range.
TEST_F (RandomizeHandlerTest, ContinuousDrawsCoverTheWholeRange)
{
    // With the knob-range setting at its lowest, draws that followed it would fall short of the
    // bounds checked below.
    processor.setParameterByIndex (processor.parameterIndexList.indexOf (ids::knobRange), 0.0f);

    for (int kind : {(int)ids::kindNote, (int)ids::kindOct, (int)ids::kindVelo, (int)ids::kindGate, (int)ids::kindProb})
    {
        SCOPED_TRACE ("kind " + std::to_string (kind));
        float lowest = 1.0f;
        float highest = 0.0f;
        double sum = 0.0;

        constexpr int presses = 200;
        for (int press = 0; press < presses; ++press)
        {
            handler.randomizeRowParameter (kind);
            for (int step = 1; step <= ids::numSteps; ++step)
            {
                const float v = processor.getValueByIndex (ids::stepParameterIndex (step, kind));
                lowest = std::min (lowest, v);
                highest = std::max (highest, v);
                sum += v;
            }
        }

        // Each kind gets 200 * 16 = 3 200 draws; with uniform draws, the chance that none falls
        // below 0.01 is 0.99^3200, about e^-32.
        EXPECT_LT (lowest, 0.01f);
        EXPECT_GT (highest, 0.99f);
        EXPECT_NEAR (sum / (presses * ids::numSteps), 0.5, 0.03); // sd of the mean ~0.005
    }
}

TEST (RandomizeHandlerSeeding, HandlersCreatedOneAfterTheOtherDrawDifferentSequences)
{
    TrellixAudioProcessor processor;

    // Returns the whole snapshot, so two rows compare equal only if every parameter matches.
    auto drawRow = [&] (RandomizeHandler& handler)
    {
        handler.randomizeRowParameter (ids::kindNote);
        return snapshot (processor);
    };

    // Like two editors: the first is gone before the second is made.
    auto first = std::make_unique<RandomizeHandler> (processor);
    const auto firstRow = drawRow (*first);
    // The second handler draws starting from the first handler's row. If it repeated the same
    // sequence, it would write the same values and the two snapshots would be equal.
    first.reset();

    auto second = std::make_unique<RandomizeHandler> (processor);
    const auto secondRow = drawRow (*second);

    EXPECT_NE (firstRow, secondRow);
}
} // namespace
