// A slot replaced while it plays (a paste, a clear, a load) reaches the audio thread whole:
// no step plays some of the old pattern's values and some of the new one's. And the audio
// thread's parameter changes run beside the message thread's bringing the parameters to a
// slot without sharing anything but atomics (run under the thread sanitizer).
#include "support/ProcessorDriver.h"

#include "engine/SlotContents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;
using trellix::SlotContents;

// Every step of the pattern alike: the note knob, octave and velocity given, always playing.
SlotContents everyStep (float noteKnob, float octave, float velocity)
{
    auto p = SlotContents::defaults();
    for (int step = 0; step < ids::numSteps; ++step)
    {
        p.values[(size_t)SlotContents::stepValue (step, ids::kindNote)] = noteKnob;
        p.values[(size_t)SlotContents::stepValue (step, ids::kindOct)] = octave;
        p.values[(size_t)SlotContents::stepValue (step, ids::kindVelo)] = velocity;
    }
    return p;
}

using NoteAndVelocity = std::pair<int, int>;

// The note and velocity slot A plays with `pattern`, on a processor of its own.
NoteAndVelocity playedBy (const SlotContents& pattern)
{
    TrellixAudioProcessor p;
    p.writeSlotPattern (0, pattern);
    ProcessorDriver driver (p);
    double ppq = 0.0;
    driver.play (4096, 512, ppq);
    p.setPlayHead (nullptr);
    const auto ons = driver.noteOns();
    return ons.empty() ? NoteAndVelocity{-1, -1} : NoteAndVelocity{ons.front().message.getNoteNumber(), ons.front().message.getVelocity()};
}

// Pastes and clears into the playing slot, one after the other, while another thread plays
// block after block at a fast tempo: every note is wholly the old pattern's or the new one's.
TEST (SlotHandOver, APasteIntoThePlayingSlotNeverPlaysAStepOfBothPatterns)
{
    const auto cleared = SlotContents::defaults();
    const auto pasted = everyStep (0.7f, 2.0f, 0.3f);
    const std::set<NoteAndVelocity> whole{playedBy (cleared), playedBy (pasted)};
    ASSERT_EQ (whole.size(), 2u);

    TrellixAudioProcessor p;
    p.writeSlotPattern (1, pasted);
    p.getSlotController().copy (1);

    std::atomic<bool> done{false};
    std::set<NoteAndVelocity> heard;
    std::thread audio ([&]
    {
        ProcessorDriver driver (p);
        double ppq = 0.0;
        while (!done.load())
        {
            driver.play (64 * 512, 512, ppq, 960.0);
            for (const auto& m : driver.noteOns())
                heard.insert ({m.message.getNoteNumber(), m.message.getVelocity()});
            driver.messages.clear();
        }
        p.setPlayHead (nullptr);
    });

    const auto until = juce::Time::getMillisecondCounter() + 1500;
    for (int n = 0; juce::Time::getMillisecondCounter() < until; ++n)
    {
        if (n % 2 == 0)
            p.getSlotController().paste (0);
        else
            p.getSlotController().clear (0);
    }
    done.store (true);
    audio.join();

    for (const auto& h : heard)
        EXPECT_TRUE (whole.count (h) == 1) << "note " << h.first << ", velocity " << h.second;
    EXPECT_EQ (heard, whole) << "both patterns played";
}

// Host automation on the audio thread while the message thread brings the parameters to
// slot after slot: the audio thread's changes reach the engine, and nothing it reads is
// written by the message thread without being atomic.
TEST (SlotHandOver, AutomationRunsBesideTheParametersFollowingASlot)
{
    TrellixAudioProcessor p;
    for (int slot = 0; slot < trellix::numPatternSlots; ++slot)
        p.writeSlotPattern (slot, everyStep ((float)slot / 8.0f, 1.0f, 0.5f));

    auto* velocity = p.parameters->getParameter (juce::String (ids::stepPrefix) + "2velo");
    std::atomic<bool> done{false};
    std::thread audio ([&]
    {
        for (int n = 0; !done.load(); ++n)
            velocity->setValueNotifyingHost (0.6f + (float)(n % 30) / 100.0f); // never the last value
        velocity->setValueNotifyingHost (0.25f);
    });

    const auto until = juce::Time::getMillisecondCounter() + 300;
    for (int n = 0; juce::Time::getMillisecondCounter() < until; ++n)
    {
        p.getEngine().getSlotSwitcher().selectNow (n % trellix::numPatternSlots);
        p.getSlotController().followPlayingSlot();
    }
    done.store (true);
    audio.join();

    // The last change came from the audio thread: the slot that plays has it.
    const int playing = p.getEngine().getSlotSwitcher().playingSlot();
    EXPECT_FLOAT_EQ (p.getEngine().getPatternSlots().get (playing, SlotContents::stepValue (1, ids::kindVelo)), 0.25f);
}
} // namespace
