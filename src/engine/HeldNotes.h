#pragma once

// The notes the engine has started and not yet released, oldest first. Each remembers
// the channel its note-on went out on, so its note-off goes to the same channel even if
// the output channel changed in between. Fixed capacity: the audio thread never allocates.
class HeldNotes
{
public:
    struct Note
    {
        int number;
        int channel;
    };

    static constexpr int capacity = 4;

    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    const Note& last() const noexcept { return notes[count - 1]; }
    const Note& operator[] (int i) const noexcept { return notes[i]; }

    bool append (Note n) noexcept
    {
        if (count == capacity)
            return false;
        notes[count++] = n;
        return true;
    }

    Note removeLast() noexcept { return notes[--count]; }
    void clear() noexcept { count = 0; }

private:
    Note notes[capacity]{};
    int count = 0;
};
