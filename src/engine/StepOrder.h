#pragma once

#include "engine/RandomWalk.h"

#include <atomic>
#include <cstdint>

// Which of the 16 steps row 1 plays for a given step counter: direction, size and start
// decide the order.
class Trellix_StepOrder
{
public:
    enum Direction
    {
        forward = 0,   // ">"
        backward,      // "<"
        pingPongOnce,  // "><1": end steps once per turn
        pingPongTwice, // "><2": end steps twice per turn
        randomStep,    // "R1"
        randomWalk,    // "R2"
        firstStepOnly, // always step 0
        numDirections
    };

    // Parameter thread.
    void setDirection (int newDirection) noexcept;
    void setSize (int newSize) noexcept;
    void setStart (int newStart) noexcept;

    int getDirection() const noexcept { return direction.load (std::memory_order_relaxed); }
    int getSize() const noexcept { return size.load (std::memory_order_relaxed); }
    int getStart() const noexcept { return start.load (std::memory_order_relaxed); }

    // The seed of the random directions (and of the engine's probability draws). Any thread.
    void setRandomSeed (std::uint32_t newSeed) noexcept { seed.store (newSeed, std::memory_order_relaxed); }
    std::uint32_t getRandomSeed() const noexcept { return seed.load (std::memory_order_relaxed); }

    // Audio thread: the step for step counter c (c >= 0). Every direction, the random ones
    // too, gives the same step for the same counter, seed and settings.
    int stepForCounter (std::int64_t c) noexcept;

    // Ping-pong position tables. Entry i of table A (2s - 2 entries) and of table B (2s
    // entries) for size s; computed on demand from the current size, which is what a
    // table rebuilt on every size or direction change holds.
    static int pingPongA (int i, int s) noexcept { return i < s ? i : 2 * s - 2 - i; }
    static int pingPongB (int i, int s) noexcept { return i < s ? i : 2 * s - 1 - i; }

    Trellix_RandomWalk& getRandomWalk() noexcept { return walk; }

    static constexpr std::uint32_t defaultSeed = 1;

private:
    static int wrap (int step) noexcept { return step > 15 ? step - 16 : step; }

    std::atomic<int> direction{forward}, size{16}, start{0};
    std::atomic<std::uint32_t> seed{defaultSeed};
    Trellix_RandomWalk walk;
};
