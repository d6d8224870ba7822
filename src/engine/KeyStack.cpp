/*
 * Holds the keys as an array from oldest to newest, so the top is the last element; find scans
 * from the top down and removals shift later keys down, which keeps the order they were pressed
 * in.
 */
#include "engine/KeyStack.h"

int KeyStack::find (int note) const noexcept
{
    for (int i = count; --i >= 0;)
        if (keys[i].note == note)
            return i;
    return -1;
}

void KeyStack::removeAt (int index) noexcept
{
    for (int i = index; i + 1 < count; ++i)
        keys[i] = keys[i + 1];
    --count;
}

void KeyStack::press (int note) noexcept
{
    if (note < 0 || note >= capacity)
        return;

    // A key already there (held again after a release under the pedal) moves to the top.
    if (const int i = find (note); i >= 0)
        removeAt (i);

    // Removing a note before pushing it keeps each note on the stack at most once, so the 128
    // slots never overflow.
    keys[count++] = {(unsigned char)note, true};
}

bool KeyStack::release (int note, bool sustained) noexcept
{
    const int i = find (note);
    if (i < 0)
        return false;

    if (sustained)
        keys[i].down = false;
    else
        removeAt (i);
    return true;
}

void KeyStack::dropReleasedKeys() noexcept
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (keys[i].down)
            keys[kept++] = keys[i];
    count = kept;
}
