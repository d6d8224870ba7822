// "Follow Song": the row's place comes from the host's song position, counted in steps
// from position 0, instead of from the transport start. Every block holds the step clock
// to the song: its next step falls on the first sample at or after the step's place on
// the host's grid, so a run from the start and a start, locate or loop anywhere play the
// same steps on the same samples, whatever the block sizes.
#include "engine/SongPosition.h"
#include "engine/Trellix_SeqEngine.h"

#include <algorithm>
#include <cmath>

void Trellix_SeqEngine::followSongPosition (juce::MidiBuffer& output, double position) noexcept
{
    int speed = getSpeed();
    auto place = trellix::songPosition::stepAt (position, speed);
    double length = lengths.exactStepLength (speed);
    double intoStep = place.fraction * length; // samples since the song's step began

    // In step with the song: playing the step the position lies in, or the one before it
    // with the new one's start less than half a step past (a host's rounding, a tempo
    // change), which then begins on this block's first sample.
    const bool inStep = !restartPending && row.stepCounter == place.index;
    const bool stepDue = !restartPending && row.stepCounter == place.index - 1 && intoStep < 0.5 * length;

    if (!inStep && !stepDue)
    {
        // A start, a locate, a loop or a new speed: what sounds ends here, and the row
        // continues as arriving here from the start would have it. A step that began less
        // than a sample ago begins on this block's first sample; in the middle of a step
        // nothing plays until the next begins.
        releaseHeldNotes (output, 0);
        restartPending = false;
        tieActive = false;
        noteOffCountdown = 0;
        stepLateness = 0.0;
        stepRests = false;

        // Passes too count from the song's start: without a chain the playing slot's are
        // its step-size steps from there; a chain counts each slot's below.
        passBase.fill (0);

        // Without a chain the playing slot stays and its steps line up with the song again;
        // with one, the chain's slot the song has reached plays, as far into its pass.
        slotBase = 0;
        if (switcher.getChain() > 0)
        {
            slotBase = placeChain (position);
            speed = getSpeed();
            place = trellix::songPosition::stepAt (position, speed);
            length = lengths.exactStepLength (speed);
            intoStep = place.fraction * length;
        }

        if (intoStep < 1.0)
        {
            row.stepCounter = place.index - 1;
        }
        else
        {
            row.stepCounter = place.index;
            row.step = getStepOrder().stepForCounter (place.index - slotBase);
        }
    }

    // The start of the step after the current one, in samples counted like blockStart.
    const std::int64_t nextIndex = row.stepCounter + 1;
    nominalNextStep = (double)blockStart + (double)(nextIndex - place.index) * length - intoStep;

    // A countdown set before the block's first sample runs out on sample countdown - 1.
    row.countdown = samplesToNextSongStep (0) + 1;

    // A next step moved earlier begins its nudge before that, on the song's grid too (at
    // once where a start, locate or loop lands after that moment), unless it has begun.
    if (early.counter != row.stepCounter + 1)
        lookAhead (false);
}

// From `sampleIndex`, the samples until the first one at or after the next step's place.
int Trellix_SeqEngine::samplesToNextSongStep (int sampleIndex) const noexcept
{
    // A place a rounding error past a sample counts as on it.
    const double ahead = std::ceil (nominalNextStep - (double)(blockStart + sampleIndex) - 1.0e-6);
    return (int)std::clamp (ahead, 0.0, 2.0e9);
}

// Where a chain stands at `position` had it played from its first slot at the song's
// start, each slot its pass (its step-size steps at its speed): puts that slot in place
// and returns the song step, at its speed, where its pass began.
std::int64_t Trellix_SeqEngine::placeChain (double position) noexcept
{
    const int chainLength = SlotSwitcher::chainLength (switcher.getChain());
    const auto passBeats = [this] (int slot)
    { return (double)slots.order (slot).getSize() * trellix::songPosition::stepBeats (slots.speed (slot)); };

    // Pass lengths are whole numbers of powers of two: the sums and the remainder are exact.
    double cycle = 0.0;
    for (int slot = 0; slot < chainLength; ++slot)
        cycle += passBeats (slot);

    const double song = std::max (0.0, position);
    double intoPass = std::fmod (song, cycle);
    const auto cycles = std::llround ((song - intoPass) / cycle);
    int slot = 0;
    while (slot + 1 < chainLength && intoPass >= passBeats (slot))
        intoPass -= passBeats (slot++);

    // Each slot of the chain played one pass per whole cycle, and those before this one a
    // pass more in the cycle under way.
    for (int s = 0; s < chainLength; ++s)
        passBase[(std::size_t)s] = cycles + (s < slot ? 1 : 0);

    switcher.playNow (slot);
    return std::llround ((song - intoPass) / trellix::songPosition::stepBeats (slots.speed (slot)));
}
