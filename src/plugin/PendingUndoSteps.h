#pragma once

#include <array>

// The user's changes that parameterChanged has seen and the undo history has not got yet.
// parameterChanged runs under the framework's lock on its parameter, which the audio thread
// takes too when a host automates that parameter; the undo manager allocates, so it is
// called only after that lock is let go (PendingUndoSteps::takeAll). A parameter changed
// again before then keeps one entry: its first value before and its latest after, as one
// undo step keeps it. Message thread only; adding never allocates.
class PendingUndoSteps
{
public:
    struct Change
    {
        int index; // the parameter's
        int slot;  // the slot a pattern value changed in (-1: not a pattern value)
        float before, after;
    };

    static constexpr int capacity = 512;

    // False when full: take what is there first.
    bool add (const Change& c) noexcept
    {
        for (int i = 0; i < count; ++i)
            if (changes[(size_t)i].index == c.index && changes[(size_t)i].slot == c.slot)
            {
                changes[(size_t)i].after = c.after;
                return true;
            }
        if (count == capacity)
            return false;
        changes[(size_t)count++] = c;
        return true;
    }

    bool isEmpty() const noexcept { return count == 0; }

    // Hands every change to `record`, in the order they came, and forgets them.
    template <typename Record> void takeAll (Record&& record)
    {
        const int n = count;
        count = 0;
        for (int i = 0; i < n; ++i)
            record (changes[(size_t)i]);
    }

private:
    std::array<Change, capacity> changes{};
    int count = 0;
};
