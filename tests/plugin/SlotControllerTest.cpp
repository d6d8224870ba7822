// The slot controller: a slot asked for by a click, by the "Pattern" parameter or by a
// Pattern Keys key is one and the same request from then on (asked for, blinking, then
// playing with the parameters showing it), and the controller's timer, which the header
// blinks by, runs only while a switch may come.
#include "support/MessagePump.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

// Counts what the header is told.
struct Header : SlotController::Listener
{
    void slotsChanged() override { ++changes; }
    void blinkTick() override { ++blinks; }
    int changes = 0, blinks = 0;
};

float shownValue (TrellixAudioProcessor& p, int index)
{
    auto* parameter = p.getParameterByIndex (index);
    return parameter->convertFrom0to1 (parameter->getValue());
}

constexpr int firstVelocity = trellix::SlotContents::stepValue (0, ids::kindVelo);

TEST (SlotController, AClickThePatternParameterAndAPatternKeyAskTheSameWay)
{
    enum Source
    {
        click,
        patternParameter,
        patternKey
    };
    for (const auto source : {click, patternParameter, patternKey})
    {
        SCOPED_TRACE (source == click ? "click" : (source == patternParameter ? "Pattern parameter" : "Pattern Key"));
        TrellixAudioProcessor p;
        ProcessorDriver driver (p);
        auto& slots = p.getSlotController();
        Header header;
        slots.addListener (&header);

        auto c = trellix::SlotContents::defaults();
        c.values[(size_t)firstVelocity] = 0.33f;
        p.writeSlotPattern (2, c);
        if (source == patternKey)
        {
            setParameter (p, ids::keyMode, 1.0f);      // Transpose
            setParameter (p, ids::patternKeys, 49.0f); // keys 48..55 select A..H
        }

        // In bar 1, waiting for bar 2 ("Next Bar").
        double ppq = 0.0;
        driver.play (4096, 512, ppq);
        pumpMessages (50);
        header = {};

        if (source == click)
            slots.askFor (2);
        else if (source == patternParameter)
            std::thread ([&] { setParameter (p, ids::pattern, 2.0f); }).join(); // a host's automation
        else
        {
            juce::MidiBuffer key;
            key.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8)100), 0);
            driver.runBlock (512, &key);
        }
        driver.play (512, 512, ppq);

        EXPECT_EQ (slots.askedSlot(), 2);
        EXPECT_EQ (slots.playingSlot(), 0);
        EXPECT_TRUE (pumpUntil ([&] { return header.blinks >= 2; }, 2000)) << "the header was not told to blink";
        EXPECT_GE (header.changes, 1);

        // Past the bar line C plays, and the parameters show it.
        while (ppq < 4.5)
            driver.play (512, 512, ppq);
        ASSERT_EQ (slots.playingSlot(), 2);
        EXPECT_EQ (slots.askedSlot(), -1);
        EXPECT_TRUE (pumpUntil ([&] { return p.getEngine().getShownSlot() == 2; }, 2000));
        EXPECT_FLOAT_EQ (shownValue (p, p.parameterIndexList.indexOf (ids::pattern)), 2.0f);
        EXPECT_NEAR (shownValue (p, trellix::SlotContents::parameterIndex (firstVelocity)), 0.33f, 1.0e-6f);

        // Nothing waits any more (Pattern Keys, on, may switch at any time).
        if (source == patternKey)
        {
            pumpMessages (100);
            EXPECT_TRUE (slots.isFollowing());
        }
        else
        {
            EXPECT_TRUE (pumpUntil ([&] { return !slots.isFollowing(); }, 2000));
            const int blinks = header.blinks, changes = header.changes;
            pumpMessages (300);
            EXPECT_EQ (header.blinks, blinks);
            EXPECT_EQ (header.changes, changes);
        }
        slots.removeListener (&header);
    }
}

// Before the audio thread has taken a request, the slot counts as asked for already, so the
// header blinks from the click on and the timer waits for it; asked for again, the playing
// slot cancels it. A loaded state plays its slot at once: nothing blinks.
TEST (SlotController, ASlotAskedForBeforeTheAudioThreadTakesIt)
{
    TrellixAudioProcessor p;
    auto& slots = p.getSlotController();
    ASSERT_TRUE (pumpUntil ([&] { return !slots.isFollowing(); }, 2000));

    slots.askFor (3);
    EXPECT_EQ (slots.askedSlot(), 3);
    pumpMessages (200);
    EXPECT_TRUE (slots.isFollowing()) << "stopped while the slot asked for waits";

    slots.askFor (0);
    EXPECT_EQ (slots.askedSlot(), -1);
    EXPECT_TRUE (pumpUntil ([&] { return !slots.isFollowing(); }, 2000));

    juce::MemoryBlock state;
    {
        TrellixAudioProcessor other;
        other.getEngine().getSlotSwitcher().selectNow (5);
        other.getSlotController().followPlayingSlot();
        other.getStateInformation (state);
    }
    p.setStateInformation (state.getData(), (int)state.getSize());
    EXPECT_EQ (slots.playingSlot(), 5);
    EXPECT_EQ (slots.askedSlot(), -1);
    EXPECT_TRUE (pumpUntil ([&] { return !slots.isFollowing(); }, 2000));
}
} // namespace
