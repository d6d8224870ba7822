// The "Pattern" parameter and the settings beside it, through the processor: automation
// switches the slot, the pattern parameters follow the playing slot without an undo step,
// editing edits the playing slot, and with "Pattern Keys" eight keys select the slots.
#include "support/MessagePump.h"
#include "support/ProcessorDriver.h"

#include "engine/SlotContents.h"

#include <gtest/gtest.h>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

constexpr int veloOfStep1 = SlotContents::stepValue (0, ids::kindVelo);

float parameterValue (TrellixAudioProcessor& p, int index)
{
    auto* parameter = p.getParameterByIndex (index);
    return parameter->convertFrom0to1 (parameter->getValue());
}

TEST (PatternParameter, ComeAfterEveryOtherParameterWithTheirTextsAndDefaults)
{
    TrellixAudioProcessor p;
    const struct
    {
        const char* id;
        const char* name;
        const char* defaultText;
    } expected[] = {{ids::pattern, "Pattern", "A"}, {ids::switchAt, "Switch At", "Next Bar"}, {ids::chain, "Chain", "Off"}, {ids::patternKeys, "Pattern Keys", "Off"}};

    for (int i = 0; i < 4; ++i)
    {
        auto* parameter = p.getParameterByIndex (ids::firstSlotParameterIndex + i);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, expected[i].id);
        EXPECT_EQ (parameter->getName (64), expected[i].name);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 64), expected[i].defaultText);
    }
    EXPECT_EQ (p.getParameterByIndex (ids::firstSlotParameterIndex - 1)->paramID, ids::followSong);
    EXPECT_EQ (ids::firstSlotParameterIndex + 4, ids::numParameters);
}

// Automating "Pattern" switches at the switch point; then the pattern parameters show the
// new slot's values (hosts notified), with nothing to undo, and editing a step edits it.
TEST (PatternParameter, AutomationSwitchesAndTheParametersFollowThePlayingSlot)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p);
    auto& slots = p.getEngine().getPatternSlots();
    slots.set (2, veloOfStep1, 0.25f);
    slots.set (2, SlotContents::directionValue, 1.0f);
    setParameter (p, ids::switchAt, 0.0f); // next step
    p.undoManager->clearUndoHistory();

    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<int> changed;
    } host;
    p.addListener (&host);

    double ppq = 0.0;
    driver.play (2048, 512, ppq);
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 0);
    setParameter (p, ids::pattern, 2.0f); // as a host's automation would
    driver.play (8192, 512, ppq);
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 2);

    ASSERT_TRUE (pumpUntil ([&] { return p.getEngine().getShownSlot() == 2; }, 2000));
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (veloOfStep1)), 0.25f);
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (SlotContents::directionValue)), 1.0f);
    EXPECT_NE (std::find (host.changed.begin(), host.changed.end(), SlotContents::parameterIndex (veloOfStep1)), host.changed.end());
    EXPECT_FALSE (p.undoManager->canUndo());
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), 0.79f) << "slot A kept its own values";

    // An edit now edits the playing slot C, not A.
    setParameter (p, juce::String (ids::stepPrefix) + "1velo", 0.5f);
    EXPECT_FLOAT_EQ (slots.get (2, veloOfStep1), 0.5f);
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), 0.79f);
    p.removeListener (&host);
}

// A change made in the window (inside a gesture on its parameter): an undoable edit.
void editAsUser (TrellixAudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.parameters->getParameter (id);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
    p.undoManager->beginNewTransaction();
}

const juce::String velocityOfStep1 = juce::String (ids::stepPrefix) + "1velo";

// Switches to slot C by automation (next step) and runs until it plays; with `follow`, also
// until the parameters show it.
void switchToC (TrellixAudioProcessor& p, ProcessorDriver& driver, double& ppq, bool follow)
{
    setParameter (p, ids::pattern, 2.0f);
    driver.play (8192, 512, ppq);
    ASSERT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 2);
    if (follow)
    {
        ASSERT_TRUE (pumpUntil ([&] { return p.getEngine().getShownSlot() == 2; }, 2000));
    }
}

// Slot C's step 1 has velocity 0.25, A's its default; a switch lands on the next step, and
// nothing is in the undo history yet.
class EditAcrossASwitch : public ::testing::Test
{
protected:
    EditAcrossASwitch()
    {
        slots.set (2, veloOfStep1, 0.25f);
        setParameter (p, ids::switchAt, 0.0f);
        p.undoManager->clearUndoHistory();
    }

    TrellixAudioProcessor p;
    ProcessorDriver driver{p};
    PatternSlots& slots = p.getEngine().getPatternSlots();
    const float velocityOfA = slots.get (0, veloOfStep1);
};

// An edit made before a switch is undone in the slot it was made in, not in the slot the
// parameters show by then; redo puts it back there too.
TEST_F (EditAcrossASwitch, UndoAndRedoGoBackToTheSlotTheEditWasMadeIn)
{

    editAsUser (p, velocityOfStep1, 0.5f);
    ASSERT_FLOAT_EQ (slots.get (0, veloOfStep1), 0.5f);
    double ppq = 0.0;
    switchToC (p, driver, ppq, true);

    ASSERT_TRUE (p.undoManager->undo());
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), velocityOfA);
    EXPECT_FLOAT_EQ (slots.get (2, veloOfStep1), 0.25f) << "the undo went into the slot shown";
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (veloOfStep1)), 0.25f);

    ASSERT_TRUE (p.undoManager->redo());
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), 0.5f);
    EXPECT_FLOAT_EQ (slots.get (2, veloOfStep1), 0.25f);
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (veloOfStep1)), 0.25f);
}

// Between the switch on the audio thread and the parameters showing the new slot, an edit
// of a step edits the slot that plays; the parameters then show it, and its undo goes there.
TEST_F (EditAcrossASwitch, AnEditRightAfterTheSwitchEditsTheSlotThatPlays)
{

    double ppq = 0.0;
    switchToC (p, driver, ppq, false);
    ASSERT_EQ (p.getEngine().getShownSlot(), 0) << "the parameters followed before the edit";
    editAsUser (p, velocityOfStep1, 0.5f);
    EXPECT_FLOAT_EQ (slots.get (2, veloOfStep1), 0.5f);
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), velocityOfA);

    ASSERT_TRUE (pumpUntil ([&] { return p.getEngine().getShownSlot() == 2; }, 2000));
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (veloOfStep1)), 0.5f);
    ASSERT_TRUE (p.undoManager->undo());
    EXPECT_FLOAT_EQ (slots.get (2, veloOfStep1), 0.25f);
    EXPECT_FLOAT_EQ (slots.get (0, veloOfStep1), velocityOfA);
    EXPECT_FLOAT_EQ (parameterValue (p, SlotContents::parameterIndex (veloOfStep1)), 0.25f);
}

// A chain's step moves the parameters (and "Pattern") along without asking for a switch.
TEST (PatternParameter, AChainsStepMovesPatternWithoutAskingForASwitch)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p);
    setParameter (p, ids::chain, 1.0f); // A-B
    setParameter (p, juce::String (ids::seqStepSize), 0.0f); // passes of two steps
    p.getEngine().getPatternSlots().set (1, SlotContents::sizeValue, 0.0f);

    double ppq = 0.0;
    driver.play (2 * 5513 + 100, 512, ppq); // into B's first pass
    ASSERT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 1);
    ASSERT_TRUE (pumpUntil ([&] { return parameterValue (p, ids::firstSlotParameterIndex) == 1.0f; }, 2000));
    EXPECT_EQ (p.getEngine().getSlotSwitcher().queuedSlot(), -1);
    driver.play (2 * 5513, 512, ppq);
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 0) << "the chain went on";
}

// With a keyboard playing the plug-in and "Pattern Keys" on, the eight keys from that note
// select slots A..H (and neither transpose nor pass through); other keys transpose as before.
TEST (PatternParameter, PatternKeysSelectSlotsInsteadOfTransposing)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p);
    setParameter (p, ids::keyMode, 1.0f); // Transpose
    setParameter (p, ids::midiThru, 1.0f);
    setParameter (p, ids::patternKeys, 36.0f + 1.0f); // C3 .. G3
    setParameter (p, ids::switchAt, 0.0f);

    double ppq = 0.0;
    driver.head.info.setIsPlaying (true);
    driver.head.info.setBpm (120.0);
    auto block = [&] (const juce::MidiBuffer& in)
    {
        driver.head.info.setPpqPosition (ppq);
        const auto out = driver.runBlock (512, &in);
        ppq += 512.0 / 44100.0 * 2.0;
        return out;
    };

    block ({});
    juce::MidiBuffer keys;
    keys.addEvent (juce::MidiMessage::noteOn (1, 36 + 3, (juce::uint8)100), 10);
    keys.addEvent (juce::MidiMessage::noteOff (1, 36 + 3), 200);
    const auto out = block (keys);
    for (const auto& m : out)
        EXPECT_NE (m.message.getNoteNumber(), 36 + 3) << "the slot key passed through";
    for (int i = 0; i < 12; ++i)
        block ({});
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 3);
    EXPECT_EQ (p.getEngine().getNoteRowData().getKey(), -1) << "a slot key transposed";

    // A key outside the eight transposes.
    juce::MidiBuffer other;
    other.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 0);
    block (other);
    EXPECT_EQ (p.getEngine().getNoteRowData().getKey(), 60);
    EXPECT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 3);
}
} // namespace
