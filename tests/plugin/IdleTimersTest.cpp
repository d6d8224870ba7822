// A session holds many instances, and an instance nobody edits runs no timer: the
// slot-follow poll runs while a switch may come, the undo grouping until it has closed its
// step. What they are for still happens: a switch asked for on any thread brings the
// parameters to the new slot, and a burst of changes is one undo step.
#include "support/MessagePump.h"
#include "support/ProcessorDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace trellix::test;
namespace ids = trellix::ids;

bool slotPollRuns (TrellixAudioProcessor& p) { return p.getSlotController().isFollowing(); }
bool undoTimerRuns (TrellixAudioProcessor& p) { return p.isTimerRunning (TrellixAudioProcessor::undoGroupingTimerId); }

TEST (IdleTimers, AnInstanceNobodyEditsRunsNoTimer)
{
    TrellixAudioProcessor p;
    ProcessorDriver driver (p);
    double ppq = 0.0;
    driver.play (44100, 512, ppq);
    EXPECT_TRUE (pumpUntil ([&] { return !slotPollRuns (p) && !undoTimerRuns (p); }, 3000));
}

TEST (IdleTimers, TheUndoTimerStopsOnceItHasClosedTheStep)
{
    TrellixAudioProcessor p;
    p.setParameterByIndex (ids::stepParameterIndex (1, ids::kindVelo), 0.3f);
    p.setParameterByIndex (ids::stepParameterIndex (2, ids::kindVelo), 0.4f);
    EXPECT_TRUE (undoTimerRuns (p));
    ASSERT_TRUE (pumpUntil ([&] { return !undoTimerRuns (p); }, 3000));
    EXPECT_EQ (p.undoManager->getNumActionsInCurrentTransaction(), 0) << "stopped before closing the step";
    EXPECT_TRUE (p.undoManager->undo());
    EXPECT_FALSE (p.undoManager->canUndo()) << "the two changes were one step";
}

// A host's automation comes on the audio thread, which starts no timer: the parameter tree
// brings the change to the message thread, and the poll follows the switch from there.
TEST (IdleTimers, ASwitchAskedForOnAnyThreadIsFollowedAndThenThePollStops)
{
    for (const bool fromAnotherThread : {false, true})
    {
        SCOPED_TRACE (fromAnotherThread ? "from another thread" : "from the message thread");
        TrellixAudioProcessor p;
        ProcessorDriver driver (p);
        setParameter (p, ids::switchAt, 0.0f); // next step
        double ppq = 0.0;
        driver.play (2048, 512, ppq);
        ASSERT_TRUE (pumpUntil ([&] { return !slotPollRuns (p); }, 3000));

        if (fromAnotherThread)
            std::thread ([&] { setParameter (p, ids::pattern, 2.0f); }).join();
        else
            setParameter (p, ids::pattern, 2.0f);
        driver.play (8192, 512, ppq);
        ASSERT_EQ (p.getEngine().getSlotSwitcher().playingSlot(), 2);

        EXPECT_TRUE (pumpUntil ([&] { return p.getEngine().getShownSlot() == 2; }, 3000));
        EXPECT_TRUE (pumpUntil ([&] { return !slotPollRuns (p); }, 3000));
    }
}

// A chain or Pattern Keys switches on the audio thread at any time: the poll runs while one is on.
TEST (IdleTimers, ThePollRunsWhileAChainOrPatternKeysIsOn)
{
    for (const char* id : {ids::chain, ids::patternKeys})
    {
        SCOPED_TRACE (id);
        TrellixAudioProcessor p;
        setParameter (p, id, 1.0f);
        pumpMessages (800);
        EXPECT_TRUE (slotPollRuns (p));
        setParameter (p, id, 0.0f);
        EXPECT_TRUE (pumpUntil ([&] { return !slotPollRuns (p); }, 3000));
    }
}
} // namespace
