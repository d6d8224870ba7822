#pragma once

#include <atomic>
#include <cstdint>

// The "R2" direction: a walk of one step up or down inside the window of `size` steps
// that begins at `start`, turning back at both ends.
//
// The walk is a function of the step counter: move k goes up or down by a counter-keyed
// draw, and a walk that turns back at both ends of a window of s steps is the same as a
// free walk around a circle of 2s - 2 places, folded like the ping-pong order. So the
// place after m moves needs only how many of the m draws went up, which is summed 64
// draws at a time. The sum starts afresh every movesPerEpoch moves (from the window's
// first step, as at a transport start), which bounds the work for any song position; a
// cursor carries it on from one step to the next, so a playing walk costs one draw a step.
class Trellix_RandomWalk
{
public:
    // Written by the thread that changes a parameter; read by the audio thread.
    void setStart (int newStart) noexcept { start.store (newStart, std::memory_order_relaxed); }
    void setSize (int newSize) noexcept { size.store (newSize, std::memory_order_relaxed); }

    // Window entry i: (start + i) mod 16. Computed rather than stored, so a change of
    // start or size from another thread can never be seen half-written.
    int windowEntry (int i) const noexcept;

    // Audio thread: the step of step counter c (c >= 0) for `seed`. The first step (c = 0)
    // is one move away from the window's first step.
    int stepForCounter (std::uint32_t seed, std::int64_t c) noexcept;

    // How many of the first `moves` moves (0..movesPerEpoch) of `epoch` go up.
    int upMoves (std::uint32_t seed, std::int64_t epoch, int moves) noexcept;

    static constexpr int movesPerEpoch = 1 << 16;

private:
    std::atomic<int> start{0}, size{16};

    // Audio thread only: the up moves among the first `cursorWords` * 64 of an epoch.
    std::uint32_t cursorSeed = 0;
    std::int64_t cursorEpoch = -1;
    int cursorWords = 0, cursorUps = 0;
};
