// The eight slots in the saved state and in preset files: a round trip keeps every slot and
// the playing one; a state from before the slots loads into slot A with the others at the
// default pattern; the playing slot's values stay where the one pattern always was.
#include "StateTestSupport.h"
#include "support/WhatPlays.h"

#include "engine/SlotContents.h"
#include "plugin/FactoryPrograms.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

// Every slot's every value different and uneven (in each parameter's range).
void fillSlots (TrellixAudioProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        for (int v = 0; v < SlotContents::numValues; ++v)
            p.getEngine().getPatternSlots().set (slot, v, p.getParameterByIndex (SlotContents::parameterIndex (v))->convertFrom0to1 (random.nextFloat()));
}

// The slot's values as the parameters would hold them: normalised.
std::vector<float> normalised (TrellixAudioProcessor& p, const SlotContents& pattern)
{
    std::vector<float> out;
    for (int v = 0; v < SlotContents::numValues; ++v)
        out.push_back (p.getParameterByIndex (SlotContents::parameterIndex (v))->convertTo0to1 (pattern.values[(size_t)v]));
    return out;
}

void expectSameSlots (TrellixAudioProcessor& a, TrellixAudioProcessor& b)
{
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
    {
        const auto x = normalised (a, a.getEngine().getPatternSlots().pattern (slot));
        const auto y = normalised (b, b.getEngine().getPatternSlots().pattern (slot));
        for (size_t v = 0; v < x.size(); ++v)
            EXPECT_NEAR (x[v], y[v], 1.0e-6f) << "slot " << slot << ", value " << v;
    }
}

// The slot plays and the parameters hold its values (as after they followed a switch).
void showSlot (TrellixAudioProcessor& p, int slot)
{
    p.getEngine().getSlotSwitcher().selectNow (slot);
    p.getSlotController().followPlayingSlot();
}

void playSlotC (TrellixAudioProcessor& p)
{
    showSlot (p, 2);
}

juce::XmlElement factoryProgram (const juce::String& name)
{
    const auto& programs = trellix::factoryPrograms();
    for (size_t i = 0; i < programs.size(); ++i)
        if (programs[i].name == name)
            return *trellix::factoryProgramState ((int)i);
    ADD_FAILURE() << "no program " << name;
    return juce::XmlElement ("none");
}

// Right after a switch, before the parameters show the new slot, automation edits the new
// slot; a state taken then holds each slot's own values, not the parameters' mix of both.
TEST (SlotState, AStateTakenRightAfterASwitchHoldsEachSlotsOwnValues)
{
    TrellixAudioProcessor p;
    fillSlots (p, 7);
    p.getSlotController().followPlayingSlot(); // A plays and the parameters show it
    const auto slotA = p.getEngine().getPatternSlots().pattern (0);

    p.getEngine().getSlotSwitcher().selectNow (2);
    auto* velocity = p.parameters->getParameter (juce::String (ids::stepPrefix) + "1velo");
    velocity->setValue (velocity->convertTo0to1 (0.5f));
    ASSERT_EQ (p.getEngine().getShownSlot(), 0);

    TrellixAudioProcessor loaded;
    applyChunk (loaded, stateOf (p));
    const auto a = normalised (loaded, loaded.getEngine().getPatternSlots().pattern (0));
    const auto expected = normalised (p, slotA);
    for (size_t v = 0; v < a.size(); ++v)
        EXPECT_NEAR (a[v], expected[v], 1.0e-6f) << "value " << v;
    EXPECT_FLOAT_EQ (loaded.getEngine().getPatternSlots().get (2, SlotContents::stepValue (0, ids::kindVelo)), 0.5f);
}

TEST (SlotState, EightSlotsAndThePlayingOneMakeTheRoundTrip)
{
    TrellixAudioProcessor saved;
    fillSlots (saved, 7);
    playSlotC (saved);
    const auto chunk = stateOf (saved);

    TrellixAudioProcessor loaded;
    fillSlots (loaded, 99);
    applyChunk (loaded, chunk);

    expectSameSlots (saved, loaded);
    EXPECT_EQ (loaded.getEngine().getShownSlot(), 2);
    EXPECT_EQ (loaded.getEngine().getSlotSwitcher().playingSlot(), 2);
    EXPECT_EQ (stateOf (loaded), chunk);

    // As a preset file's element, too.
    TrellixAudioProcessor fromPreset;
    fromPreset.applyStateXml (saved.buildStateXml());
    expectSameSlots (saved, fromPreset);
    EXPECT_EQ (fromPreset.buildStateXml().toString(), saved.buildStateXml().toString());
}

// A reader that skips what it does not know finds the playing slot where the one pattern
// always was: in the parameters' attributes.
TEST (SlotState, ThePlayingSlotsValuesStayWhereThePatternAlwaysWas)
{
    TrellixAudioProcessor p;
    fillSlots (p, 3);
    playSlotC (p);
    const auto element = p.buildStateXml();
    const auto c = normalised (p, p.getEngine().getPatternSlots().pattern (2));

    for (int v = 0; v < SlotContents::numValues; ++v)
        EXPECT_NEAR (element.getDoubleAttribute (p.parameterIndexList[SlotContents::parameterIndex (v)]), c[(size_t)v], 1.0e-6) << v;
    EXPECT_FALSE (element.hasAttribute ("patternSlotC"));
    EXPECT_TRUE (element.hasAttribute ("patternSlotA"));
}

// A state saved before the slots existed (no "Pattern", no slot attributes) loads into A,
// B..H at the default pattern, whatever the slots held before.
TEST (SlotState, AStateFromBeforeLoadsIntoSlotA)
{
    TrellixAudioProcessor old;
    setDistinctValues (old, 5);
    auto element = old.buildStateXml();
    for (int i = ids::firstSlotParameterIndex; i < ids::numParameters; ++i)
        element.removeAttribute (old.parameterIndexList[i]);
    for (const auto* name : trellix::slotNames)
        element.removeAttribute (juce::String ("patternSlot") + name);

    TrellixAudioProcessor p;
    fillSlots (p, 11);
    playSlotC (p);
    p.applyStateXml (element);

    EXPECT_EQ (p.getEngine().getShownSlot(), 0);
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 0);
    const auto a = normalised (p, p.getEngine().getPatternSlots().pattern (0));
    for (int v = 0; v < SlotContents::numValues; ++v)
        EXPECT_NEAR (a[(size_t)v], old.getValueByIndex (SlotContents::parameterIndex (v)), 1.0e-6f) << v;
    for (int slot = 1; slot < trellix::numPatternSlots; ++slot)
        EXPECT_EQ (p.getEngine().getPatternSlots().pattern (slot), SlotContents::defaults()) << slot;
}
// A state or preset loaded while another slot is shown: every slot plays what was saved,
// also where a loaded value equals what the parameters held (a parameter that keeps its
// value tells no one), and the next save writes it. The reference is a new instance that
// loaded the same element.
TEST (SlotState, ALoadOverAnotherShownSlotPlaysWhatWasSaved)
{
    const int muteOfStep1 = ids::stepParameterIndex (1, ids::kindMute);
    const int noteOfStep3 = ids::stepParameterIndex (3, ids::kindNote);

    const struct
    {
        const char* name;
        std::function<juce::XmlElement (TrellixAudioProcessor&)> prepare; // returns what is loaded
    } cases[] = {
        {"a preset, after step 1 was muted in A and B shown",
         [&] (TrellixAudioProcessor& p)
         {
             p.setParameterByIndex (muteOfStep1, 1.0f);
             showSlot (p, 1);
             return factoryProgram ("Bass/Octave Pump");
         }},
        {"the same preset again, after A was copied to B, A edited and B shown",
         [&] (TrellixAudioProcessor& p)
         {
             const auto preset = factoryProgram ("Bass/Acid Line C Minor");
             p.applyStateXml (preset);
             p.getSlotController().copy (0);
             p.getSlotController().paste (4);
             p.setParameterByIndex (muteOfStep1, 1.0f);
             p.setParameterByIndex (noteOfStep3, 0.9f);
             showSlot (p, 4);
             return preset;
         }},
        {"a state whose shown slot's values another slot shows",
         [&] (TrellixAudioProcessor& p)
         {
             TrellixAudioProcessor saved;
             fillSlots (saved, 7);
             for (int step = 0; step < ids::numSteps; ++step) // C plays every step
                 saved.getEngine().getPatternSlots().set (2, SlotContents::stepValue (step, ids::kindMute), 0.0f);
             playSlotC (saved);
             fillSlots (p, 99);
             p.getEngine().getPatternSlots().setPattern (3, saved.getEngine().getPatternSlots().pattern (2));
             showSlot (p, 3);
             return saved.buildStateXml();
         }},
    };

    const struct
    {
        const char* name;
        std::function<void (TrellixAudioProcessor&, const juce::XmlElement&)> load;
    } ways[] = {
        {"as a preset", [] (TrellixAudioProcessor& p, const juce::XmlElement& e) { p.applyStateXml (e); }},
        {"as the host's state",
         [] (TrellixAudioProcessor& p, const juce::XmlElement& e)
         {
             juce::MemoryBlock chunk;
             juce::AudioProcessor::copyXmlToBinary (e, chunk);
             applyChunk (p, chunk);
         }},
    };

    for (const auto& c : cases)
        for (const auto& way : ways)
        {
            SCOPED_TRACE (juce::String (c.name) + ", loaded " + way.name);
            TrellixAudioProcessor p;
            const auto element = c.prepare (p);
            way.load (p, element);

            TrellixAudioProcessor reference;
            way.load (reference, element);

            EXPECT_EQ (p.buildStateXml().toString(), reference.buildStateXml().toString());
            const auto expected = whatPlays (reference);
            ASSERT_FALSE (expected.empty());
            EXPECT_EQ (whatPlays (p), expected);
        }
}
// A load on the message thread (the preset menu, the arrows) is one undo step: its Undo
// brings back every slot, the settings and the seed as they were.
TEST (SlotState, UndoingALoadBringsBackEverySlot)
{
    TrellixAudioProcessor p;
    fillSlots (p, 5);
    p.getSlotController().followPlayingSlot();
    p.getRandomSeed().set (4242);
    const auto stateWithoutName = [&p]
    {
        auto state = p.buildStateXml();
        state.removeAttribute ("presetName");
        return state.toString();
    };
    const auto before = stateWithoutName();
    p.undoManager->clearUndoHistory();

    p.applyStateXml (factoryProgram ("Bass/Acid Line C Minor"));
    ASSERT_NE (stateWithoutName(), before);
    p.undoManager->beginNewTransaction();
    ASSERT_TRUE (p.undoManager->undo());
    EXPECT_FALSE (p.undoManager->canUndo()) << "more than one step";
    EXPECT_EQ (stateWithoutName(), before);
}
} // namespace
