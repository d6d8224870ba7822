#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// The "R2" direction: a walk of one step up or down inside the window of `size` steps
// that begins at `start`, turning back at both ends.
class Trellix_RandomWalk
{
public:
    Trellix_RandomWalk();

    // Written by the thread that changes a parameter; read by the audio thread.
    void setStart (int newStart) noexcept { start.store (newStart, std::memory_order_relaxed); }
    void setSize (int newSize) noexcept { size.store (newSize, std::memory_order_relaxed); }

    // Window entry i: (start + i) mod 16. Computed rather than stored, so a change of
    // start or size from another thread can never be seen half-written.
    int windowEntry (int i) const noexcept;

    // Audio thread: the next step after the last position p.
    int nextStep (int lastPosition) noexcept;

    juce::Random& getRandom() noexcept { return random; }

private:
    std::atomic<int> start{0}, size{16};
    juce::Random random;
};
