// The pattern slots and chains, at the engine: which slot's step plays at each step.
#include "EngineFixture.h"

#include "engine/SlotContents.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

// Every step says which slot and step it is: the note knob gives each slot its own pitch
// (one semitone apart on the chromatic scale), the velocity gives the step.
void markSlots (Trellix_SeqEngine& engine)
{
    auto& slots = engine.getPatternSlots();
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        for (int step = 0; step < ids::numSteps; ++step)
        {
            slots.set (slot, SlotContents::stepValue (step, ids::kindNote), ((float)slot + 0.5f) / 12.0f);
            slots.set (slot, SlotContents::stepValue (step, ids::kindVelo), (float)((step + 1) * 7) / 127.0f);
        }
}

struct Played
{
    int slot, step;
    bool operator== (const Played& o) const { return slot == o.slot && step == o.step; }
};

std::ostream& operator<< (std::ostream& os, const Played& p)
{
    return os << trellix::slotNames[juce::jlimit (0, 7, p.slot)] << p.step;
}

std::vector<Played> played (const EngineRun& run, int slotZeroNote)
{
    std::vector<Played> out;
    for (const auto& e : run.noteOns())
        out.push_back ({e.message.getNoteNumber() - slotZeroNote, e.message.getVelocity() / 7 - 1});
    return out;
}

struct SlotSetup
{
    int direction, size, start;
};

void setUpSlot (Trellix_SeqEngine& engine, int slot, const SlotSetup& s)
{
    auto& slots = engine.getPatternSlots();
    slots.set (slot, SlotContents::directionValue, (float)s.direction);
    slots.set (slot, SlotContents::sizeValue, (float)(s.size - 2));
    slots.set (slot, SlotContents::startValue, (float)s.start);
}

// The step a slot set up like this plays at its j-th step (a fresh order with the same seed).
int modelStep (const SlotSetup& s, std::int64_t j, std::uint32_t seed)
{
    Trellix_StepOrder order;
    order.setRandomSeed (seed);
    order.setDirection (s.direction);
    order.setSize (s.size);
    order.setStart (s.start);
    return order.stepForCounter (j);
}

constexpr double stepSamples = 44100.0 * 60.0 / 120.0 / 4.0; // 1/16 at 120 BPM

// The note slot A's steps play with the default settings.
int slotZeroNote()
{
    Trellix_SeqEngine engine (44100.0f, 120.0f);
    applyDefaults (engine);
    markSlots (engine);
    EngineRun run (engine);
    run.run (100, true);
    return run.noteOns().at (0).message.getNoteNumber();
}

TEST (PatternSlots, DefaultPatternIsEveryParametersDefault)
{
    // The parameter table's defaults, as the engine tests deliver them.
    Trellix_SeqEngine delivered (44100.0f, 120.0f);
    applyDefaults (delivered);
    EXPECT_EQ (delivered.getPatternSlots().pattern (0), SlotContents::defaults());

    // A fresh engine holds the default pattern in every slot.
    Trellix_SeqEngine fresh (44100.0f, 120.0f);
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        EXPECT_EQ (fresh.getPatternSlots().pattern (slot), SlotContents::defaults()) << slot;
}

// A chain over several rounds, each slot with its own direction, size and start: every pass
// is the playing slot's step-size steps in its own order from its first step, then the next
// slot of the chain, after the last the first. Every direction, the random ones included,
// plays in some slot.
TEST (PatternSlots, ChainsPlayEachSlotsPassInTurn)
{
    using D = Trellix_StepOrder::Direction;
    const SlotSetup setups[] = {{D::forward, 3, 0},        {D::backward, 5, 4},    {D::pingPongOnce, 4, 13}, {D::pingPongTwice, 3, 7},
                                {D::randomStep, 6, 2},     {D::randomWalk, 7, 11}, {D::firstStepOnly, 2, 5}, {D::forward, 16, 9}};
    const int note0 = slotZeroNote();

    for (int chain = 1; chain < SlotSwitcher::numChains; ++chain)
        for (int rotation = 0; rotation < 7; ++rotation)
        {
            Trellix_SeqEngine engine (44100.0f, 120.0f);
            applyDefaults (engine);
            engine.setRandomSeed (1234u + (std::uint32_t)rotation);
            markSlots (engine);
            const int length = SlotSwitcher::chainLength (chain);
            for (int slot = 0; slot < length; ++slot)
                setUpSlot (engine, slot, setups[(slot + rotation) % 8]);
            engine.getSlotSwitcher().setChain (chain);

            std::vector<Played> expected;
            for (int round = 0; round < 3; ++round)
                for (int slot = 0; slot < length; ++slot)
                {
                    const auto& s = setups[(slot + rotation) % 8];
                    for (int j = 0; j < s.size; ++j)
                        expected.push_back ({slot, modelStep (s, j, engine.getRandomSeed())});
                }

            EngineRun run (engine);
            run.run ((long)(stepSamples * (double)expected.size() + 1000.0), true, 0.0, 256);
            auto got = played (run, note0);
            got.resize (std::min (got.size(), expected.size()));
            EXPECT_EQ (got, expected) << "chain " << chain << ", rotation " << rotation;
        }
}

// A switch moves the chain: the requested slot plays from its first step at the next step,
// and when its pass ends the chain goes on from there. Chains off, slot after slot stays.
TEST (PatternSlots, ASwitchMovesTheChainToItsSlot)
{
    const int note0 = slotZeroNote();
    for (const bool chained : {true, false})
    {
        Trellix_SeqEngine engine (44100.0f, 120.0f);
        applyDefaults (engine);
        markSlots (engine);
        for (int slot = 0; slot < 4; ++slot)
            setUpSlot (engine, slot, {0, 2 + slot, 0});
        engine.getSlotSwitcher().setChain (chained ? 2 : 0); // A-D
        engine.getSlotSwitcher().setSwitchAt (SlotSwitcher::nextStep);

        EngineRun run (engine);
        run.run ((long)(stepSamples * 1.5), true, 0.0, 100); // A0 and A1 have begun
        engine.getSlotSwitcher().request (2);
        run.run ((long)(stepSamples * 14.0), true, 0.0, 100);

        const auto got = played (run, note0);
        const std::vector<Played> expected = chained ? std::vector<Played>{{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1},
                                                                           {3, 2}, {3, 3}, {3, 4}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}
                                                     : std::vector<Played>{{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 0}, {2, 1},
                                                                           {2, 2}, {2, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 0}};
        ASSERT_GE (got.size(), expected.size());
        EXPECT_EQ (std::vector<Played> (got.begin(), got.begin() + (long)expected.size()), expected) << chained;
    }
}

// "End of the pattern" waits for the playing slot's pass to end, whatever its direction.
TEST (PatternSlots, EndOfPatternSwitchesAfterThePass)
{
    const int note0 = slotZeroNote();
    using D = Trellix_StepOrder::Direction;
    for (const int direction : {(int)D::forward, (int)D::backward, (int)D::pingPongOnce, (int)D::randomStep})
    {
        Trellix_SeqEngine engine (44100.0f, 120.0f);
        applyDefaults (engine);
        markSlots (engine);
        const SlotSetup a{direction, 5, 3};
        setUpSlot (engine, 0, a);
        engine.getSlotSwitcher().setSwitchAt (SlotSwitcher::endOfPattern);

        EngineRun run (engine);
        run.run ((long)(stepSamples * 6.5), true, 0.0, 128); // inside the second pass
        engine.getSlotSwitcher().request (1);
        run.run ((long)(stepSamples * 6.0), true, 0.0, 128);

        const auto got = played (run, note0);
        ASSERT_GE (got.size(), 12u);
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ (got[(size_t)j], (Played{0, modelStep (a, j, engine.getRandomSeed())})) << direction << " " << j;
        EXPECT_EQ (got[10], (Played{1, 0})) << direction;
        EXPECT_EQ (got[11], (Played{1, 1})) << direction;
    }
}
} // namespace
