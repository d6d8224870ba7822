#pragma once

// The keys a keyboard holds, in the order they were pressed, as a monophonic synth keeps
// them: the last one pressed is in effect; releasing it goes back to the one pressed before
// it that is still held. With the sustain pedal down a released key stays on the stack
// (marked as up) until the pedal comes up; pressing it again moves it to the top. Fixed
// capacity (every MIDI note once): the audio thread never allocates.
class KeyStack
{
public:
    static constexpr int capacity = 128;

    // A note number outside 0..127 is ignored.
    void press (int note) noexcept;
    // Takes the key off the stack, or with `sustained` leaves it there marked as up.
    // Returns whether the key was on the stack.
    bool release (int note, bool sustained) noexcept;
    // The pedal came up: every key marked as up leaves the stack.
    void dropReleasedKeys() noexcept;
    void clear() noexcept { count = 0; }

    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    // The key in effect, -1 when none is held.
    int top() const noexcept { return count > 0 ? keys[count - 1].note : -1; }
    bool contains (int note) const noexcept { return find (note) >= 0; }

private:
    struct Key
    {
        unsigned char note;
        bool down;
    };

    int find (int note) const noexcept;
    void removeAt (int index) noexcept;

    Key keys[capacity]{};
    int count = 0;
};
