/*
 * Holds each slot's extras as atomic bytes behind a started/finished counter pair, a sequence lock
 * that lets any thread write and the audio thread copy without locking. Writers raise started,
 * store clamped values, then raise finished and the shared changes count. takeChangedSlots copies
 * into played only the slots whose counts match both before and after the copy. get reads the live
 * bytes without that check.
 */
#include "engine/StepExtrasSlots.h"

StepExtrasSlots::Slot::Slot() noexcept
{
    const trellix::StepExtras defaults;
    for (int k = 0; k < trellix::numStepExtraKinds; ++k)
        for (int s = 0; s < trellix::ids::numSteps; ++s)
            values[(std::size_t)(k * trellix::ids::numSteps + s)].store ((std::int8_t)defaults.get (k, s), std::memory_order_relaxed);
}

void StepExtrasSlots::setSlot (int slot, const trellix::StepExtras& extras) noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots)
        return;

    auto& s = slots[(std::size_t)slot];
    s.started.fetch_add (1, std::memory_order_relaxed);
    // The release fence after raising started means a reader that sees any new value also sees the
    // raised count.
    std::atomic_thread_fence (std::memory_order_release);
    for (int k = 0; k < trellix::numStepExtraKinds; ++k)
        for (int step = 0; step < trellix::ids::numSteps; ++step)
            s.values[(std::size_t)(k * trellix::ids::numSteps + step)].store (
                (std::int8_t)trellix::StepExtras::clampToRow (k, extras.get (k, step)), std::memory_order_relaxed);
    // finished is raised last, with release, so a reader that acquires it sees every value stored
    // before it.
    s.finished.fetch_add (1, std::memory_order_release);
    // changes only tells takeChanges that something moved; the per-slot counts say which slot.
    changes.fetch_add (1, std::memory_order_release);
}

void StepExtrasSlots::set (int slot, int kind, int step, int value) noexcept
{
    if (slot < 0 || slot >= trellix::numPatternSlots || kind < 0 || kind >= trellix::numStepExtraKinds || step < 0 ||
        step >= trellix::ids::numSteps)
        return;

    auto& s = slots[(std::size_t)slot];
    s.started.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    s.values[(std::size_t)(kind * trellix::ids::numSteps + step)].store ((std::int8_t)trellix::StepExtras::clampToRow (kind, value),
                                                                         std::memory_order_relaxed);
    s.finished.fetch_add (1, std::memory_order_release);
    changes.fetch_add (1, std::memory_order_release);
}

trellix::StepExtras StepExtrasSlots::get (int slot) const noexcept
{
    trellix::StepExtras extras;
    if (slot < 0 || slot >= trellix::numPatternSlots)
        return extras;

    const auto& s = slots[(std::size_t)slot];
    for (int k = 0; k < trellix::numStepExtraKinds; ++k)
        for (int step = 0; step < trellix::ids::numSteps; ++step)
            extras.values[(std::size_t)k][(std::size_t)step] = s.values[(std::size_t)(k * trellix::ids::numSteps + step)].load (std::memory_order_relaxed);
    return extras;
}

void StepExtrasSlots::takeChangedSlots() noexcept
{
    // Read before the slots: a change made while they are read is taken next block.
    const auto seen = changes.load (std::memory_order_acquire);
    // Stays true only if no slot was skipped mid-write; otherwise changesTaken stays behind, so
    // the next takeChanges scans again.
    bool allTaken = true;

    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        auto& s = slots[i];
        // Finished before started: equal counts mean no write was under way.
        const auto finished = s.finished.load (std::memory_order_acquire);
        if (finished == s.taken)
            continue;
        const auto started = s.started.load (std::memory_order_acquire);
        // A write is under way, so the slot waits for a later block.
        if (started != finished)
        {
            allTaken = false;
            continue;
        }

        trellix::StepExtras copy;
        for (int k = 0; k < trellix::numStepExtraKinds; ++k)
            for (int step = 0; step < trellix::ids::numSteps; ++step)
                copy.values[(std::size_t)k][(std::size_t)step] = s.values[(std::size_t)(k * trellix::ids::numSteps + step)].load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);
        // The acquire fence orders the copy before this reread; a changed started means a write
        // overlapped the copy.
        if (s.started.load (std::memory_order_relaxed) != started)
        {
            allTaken = false; // written meanwhile: perhaps torn
            continue;
        }

        played[i] = copy;
        // Recording finished marks this write as taken; any later write raises finished past it.
        s.taken = finished;
    }

    if (allTaken)
        changesTaken = seen;

    // Recomputed over every played slot, since one slot's change can set or clear the flag.
    movedEarlier = false;
    for (const auto& extras : played)
        for (int step = 0; step < trellix::ids::numSteps; ++step)
            movedEarlier = movedEarlier || extras.nudge (step) < 0;
}
