#pragma once

#include "engine/Meter.h"
#include "engine/SlotContents.h"

#include <atomic>
#include <cstdint>

// Which pattern slot plays, and when a requested one takes over.
//
// A request (by the "Pattern" parameter, a slot button or a key) is taken at the position
// where the audio thread first sees it and queued for its switch point: the first step
// boundary at or after that position ("next step"), at or after the next beat or bar of
// the host's time signature (trellix::Meter), or where the playing slot's pass ends
// ("end of the pattern": a pass is the slot's step-size steps from where it began, which in
// a one-way direction ends on its last step). The new slot's first step is the step that
// begins there. While the transport stands, a request takes effect at once.
//
// The place a switch aims at may never play: a loop jumps back before it, a locate goes
// elsewhere, the transport stops and starts again. So a loop's jump, a locate and a new
// start count as a line of every kind (step, beat, bar and the end of the pass): the first
// step that begins after one is the queued switch's point. A stop puts the queued slot in
// place at once, as a request made while the transport stands. Asking again for the slot
// that waits keeps it waiting for the same point; asking for the playing slot cancels it.
//
// A chain plays slot after slot: each time a pass of the playing slot ends, the next slot
// of the chain begins, after the last one the first. A switch moves the chain to its slot.
class SlotSwitcher
{
public:
    enum SwitchAt
    {
        nextStep = 0,
        nextBeat,
        nextBar,
        endOfPattern,
        numSwitchAts
    };

    // Off, A-B, A-D, A-H.
    static constexpr int numChains = 4;
    static constexpr int chainLength (int chain) noexcept { return chain <= 0 ? 1 : (chain == 1 ? 2 : (chain == 2 ? 4 : 8)); }
    // The slot that follows `slot` in the chain (the first after its last, and after any slot outside it).
    static constexpr int nextInChain (int slot, int chain) noexcept { return slot + 1 < chainLength (chain) ? slot + 1 : 0; }

    // Any thread.
    void request (int slot) noexcept
    {
        requested.store (slot, std::memory_order_relaxed);
        requests.fetch_add (1, std::memory_order_release);
    }
    void setSwitchAt (int value) noexcept { switchAt.store (value, std::memory_order_relaxed); }
    void setChain (int value) noexcept { chain.store (value, std::memory_order_relaxed); }
    int getSwitchAt() const noexcept { return switchAt.load (std::memory_order_relaxed); }
    int getChain() const noexcept { return chain.load (std::memory_order_relaxed); }

    // The slot playing, and the one waiting for its switch point (-1: none), as the audio
    // thread last left them. Any thread.
    int playingSlot() const noexcept { return published.load (std::memory_order_relaxed); }
    int queuedSlot() const noexcept { return publishedQueue.load (std::memory_order_relaxed); }
    // The slot asked for that does not play yet (-1: none), whoever asked: the one waiting
    // for its switch point, or one asked for that the audio thread has not taken yet (asking
    // for the playing slot cancels). Any thread.
    int askedSlot() const noexcept;

    // Puts a slot in place at once, outside the audio thread's timing (a state being
    // loaded). Takes effect at the audio thread's next look.
    void selectNow (int slot) noexcept;

    // ---- audio thread
    // Takes a new request seen at host position `ppq`; standing still, it plays at once.
    void takeRequest (double ppq, bool rolling) noexcept
    {
        const int seen = requests.load (std::memory_order_acquire);
        if (seen != requestsSeen)
        {
            takeNewRequest (seen, ppq, rolling);
            requestsTaken.store (seen, std::memory_order_release);
        }
    }

    // The transport started, located or looped (or a key started the row afresh): the queued
    // switch takes effect at the first step boundary from here on.
    void transportMoved() noexcept { movedSinceQueued = queued >= 0; }

    // The transport stands: the queued switch takes effect now.
    void transportStopped() noexcept
    {
        if (queued >= 0)
        {
            play (queued);
            queue (-1);
        }
    }

    // False when a step boundary cannot change the slot: nothing is queued and no chain is
    // on. Most boundaries then need no further look.
    bool maySwitch() const noexcept { return queued >= 0 || chain.load (std::memory_order_relaxed) > 0; }

    // At a step boundary (one where maySwitch() holds) that lies at `ppq` on the host's
    // grid, `stepsIntoSlot` steps after the playing slot began, whose pass is `passLength`
    // steps: true when another slot (or the same one afresh, by a chain of one) begins with
    // this step; current() is then it.
    bool atStepBoundary (double ppq, std::int64_t stepsIntoSlot, int passLength) noexcept;
    // The slot such a boundary would put in place (-1: none), changing nothing: the engine
    // looks ahead to a step moved earlier than its boundary.
    int slotAtStepBoundary (double ppq, std::int64_t stepsIntoSlot, int passLength) const noexcept
    {
        return dueAtStepBoundary (ppq, stepsIntoSlot, passLength).slot;
    }

    int current() const noexcept { return playing; }

    // Plays `slot` from this step on, as a chain that has reached it does; a queued switch
    // still waits for its point.
    void playNow (int slot) noexcept { play (slot); }

    // The host's time signature and bars, for the requests taken from now on. Audio thread.
    void setMeter (const trellix::Meter& m) noexcept { meter = m; }

    // Where a request taken at `ppq` switches (in quarter notes), for "next beat" and
    // "next bar"; any position for "next step".
    static double switchPosition (int switchAt, double ppq, const trellix::Meter& = {}) noexcept;

private:
    struct Due
    {
        int slot = -1;
        bool queued = false; // the slot is the one queued
    };
    Due dueAtStepBoundary (double ppq, std::int64_t stepsIntoSlot, int passLength) const noexcept;
    void takeNewRequest (int seen, double ppq, bool rolling) noexcept;
    void play (int slot) noexcept;
    void queue (int slot) noexcept;

    std::atomic<int> requested{0}, requests{0};
    std::atomic<int> switchAt{nextBar}, chain{0};
    std::atomic<int> published{0}, publishedQueue{-1};
    std::atomic<int> forced{-1};
    std::atomic<int> requestsTaken{0}; // the requests the audio thread has taken, published

    // Audio thread only.
    int requestsSeen = 0;
    int playing = 0;
    int queued = -1;
    int queuedAt = nextBar; // the "Switch At" the queued request was taken with
    bool movedSinceQueued = false; // the transport jumped after the queued request was taken
    double target = 0.0;
    trellix::Meter meter;
};
