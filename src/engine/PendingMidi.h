#pragma once

#include <juce_core/juce_core.h>

// Note messages the swing has moved later than the sample where the step clock made them,
// waiting for their sample (which may lie in a later block). Oldest first, and they leave
// in that order. Fixed capacity: the audio thread never allocates.
class PendingMidi
{
public:
    struct Event
    {
        juce::int64 due; // the engine's running sample count at which it goes out
        juce::uint8 bytes[3];
    };

    // Far more than swing ever holds back at a steady tempo (a few steps' worth of
    // messages); only a sudden fall to a much faster tempo, while a message waits on the
    // slow one, could fill it.
    static constexpr int capacity = 128;

    bool isEmpty() const noexcept { return count == 0; }
    bool isFull() const noexcept { return count == capacity; }
    int size() const noexcept { return count; }

    const Event& front() const noexcept { return events[head]; }
    const Event& operator[] (int i) const noexcept { return events[(head + i) % capacity]; }

    void push (const Event& e) noexcept
    {
        events[(head + count) % capacity] = e;
        ++count;
    }

    void pop() noexcept
    {
        head = (head + 1) % capacity;
        --count;
    }

    void clear() noexcept { head = count = 0; }

private:
    int head = 0, count = 0; // before the events: what every block looks at shares a cache line with its neighbours
    Event events[capacity]{};
};
