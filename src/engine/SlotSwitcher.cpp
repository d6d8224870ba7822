#include "engine/SlotSwitcher.h"

#include <cmath>
#include <limits>

namespace
{
// A step boundary this close before a beat is on it (the grid positions are computed in
// doubles; the shortest step is a 1/32 note).
constexpr double onGrid = 1.0e-4;

// The first line at or after `ppq` (or just before it) of the grid of `length` through `origin`.
double nextLine (double ppq, double origin, double length) noexcept
{
    return origin + length * std::ceil ((ppq - origin) / length - onGrid / length);
}

int clampSlot (int slot) noexcept
{
    return slot < 0 ? 0 : (slot >= trellix::numPatternSlots ? trellix::numPatternSlots - 1 : slot);
}
} // namespace

double SlotSwitcher::switchPosition (int at, double ppq, const trellix::Meter& meter) noexcept
{
    switch (at)
    {
        case nextBeat:
            return nextLine (ppq, meter.barStart, meter.beatLength());
        case nextBar:
            return nextLine (ppq, meter.barStart, meter.barLength());
        default:
            return -std::numeric_limits<double>::infinity();
    }
}

int SlotSwitcher::askedSlot() const noexcept
{
    if (requests.load (std::memory_order_acquire) != requestsTaken.load (std::memory_order_acquire))
    {
        const int slot = clampSlot (requested.load (std::memory_order_relaxed));
        return slot != playingSlot() ? slot : -1;
    }
    return queuedSlot();
}

void SlotSwitcher::selectNow (int slot) noexcept
{
    // Until the audio thread takes it, the slot counts as asked for and playing: nothing blinks.
    requested.store (clampSlot (slot), std::memory_order_relaxed);
    forced.store (clampSlot (slot), std::memory_order_relaxed);
    published.store (clampSlot (slot), std::memory_order_relaxed);
    publishedQueue.store (-1, std::memory_order_relaxed);
    requests.fetch_add (1, std::memory_order_release);
}

void SlotSwitcher::takeNewRequest (int seen, double ppq, bool rolling) noexcept
{
    requestsSeen = seen;

    if (const int f = forced.exchange (-1, std::memory_order_relaxed); f >= 0)
    {
        queue (-1);
        play (f);
        return;
    }

    const int slot = clampSlot (requested.load (std::memory_order_relaxed));

    if (!rolling)
    {
        queue (-1);
        play (slot);
    }
    else if (slot == playing)
    {
        queue (-1);
    }
    else if (slot != queued) // asked again, it keeps waiting for the point it was asked for
    {
        queuedAt = switchAt.load (std::memory_order_relaxed);
        target = switchPosition (queuedAt, ppq, meter);
        queue (slot);
    }
}

bool SlotSwitcher::atStepBoundary (double ppq, std::int64_t stepsIntoSlot, int passLength) noexcept
{
    const auto due = dueAtStepBoundary (ppq, stepsIntoSlot, passLength);
    if (due.slot < 0)
        return false;
    if (due.queued)
        queue (-1);
    play (due.slot);
    return true;
}

SlotSwitcher::Due SlotSwitcher::dueAtStepBoundary (double ppq, std::int64_t stepsIntoSlot, int passLength) const noexcept
{
    const bool passEnds = stepsIntoSlot > 0 && passLength > 0 && stepsIntoSlot % passLength == 0;

    if (queued >= 0 && (movedSinceQueued || (queuedAt == endOfPattern ? passEnds : ppq >= target - onGrid)))
        return {queued, true};

    if (passEnds)
        if (const int c = chain.load (std::memory_order_relaxed); c > 0)
            return {nextInChain (playing, c), false};
    return {};
}

void SlotSwitcher::play (int slot) noexcept
{
    playing = slot;
    published.store (slot, std::memory_order_relaxed);
}

void SlotSwitcher::queue (int slot) noexcept
{
    queued = slot;
    movedSinceQueued = false;
    publishedQueue.store (slot, std::memory_order_relaxed);
}
