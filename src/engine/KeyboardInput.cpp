#include "engine/KeyboardInput.h"

#include "engine/SlotContents.h"

namespace trellix::keys
{
KeyboardInput::Change KeyboardInput::beginBlock() noexcept
{
    // The values are read after the count: a change that lands meanwhile counts again and
    // is read at the next block at the latest.
    const auto changes = shared.changes();
    if (changes == changesSeen)
        return Change::none;
    changesSeen = changes;

    const auto next = shared.read();
    if (next == current)
        return Change::none;

    // One rule for the four settings that decide what a key is: whatever the keys did ends
    // at the change, and a key held across it means nothing until it is pressed again.
    const bool afresh = next.mode != current.mode || next.latch != current.latch || next.thru != current.thru ||
                        next.patternKeys != current.patternKeys;
    current = next;
    if (!afresh)
        return Change::shift;

    forgetKeys();
    owners.forget (true);
    return Change::afresh;
}

void KeyboardInput::forgetKeys() noexcept
{
    stack.clear();
    owners.forget (false);
    latchedKey = -1;
    pedalDown = false;
}

int KeyboardInput::keyInEffect() const noexcept
{
    if (!stack.isEmpty())
        return stack.top();
    return current.latch == Latch::on ? latchedKey : -1;
}

KeyboardInput::Use KeyboardInput::handle (const unsigned char* bytes, int size) noexcept
{
    if (size < 1)
        return Use::unused;

    const int type = bytes[0] & 0xf0;
    const int data1 = size > 1 ? bytes[1] & 0x7f : 0;
    const int data2 = size > 2 ? bytes[2] & 0x7f : 0;

    if (type == 0x90 && size == 3)
        return data2 > 0 ? noteOn (data1) : noteOff (data1);
    if (type == 0x80 && size == 3)
        return noteOff (data1);

    if (current.mode != Mode::off && type == 0xb0 && size == 3 && data1 == sustainController && current.latch == Latch::pedal)
    {
        const bool down = data2 >= 64;
        if (down == pedalDown)
            return Use::consumed;

        pedalDown = down;
        if (down)
            return Use::consumed;

        stack.dropReleasedKeys();
        return Use::keysChanged;
    }
    return Use::unused;
}

bool KeyboardInput::isPatternKey (int note) const noexcept
{
    return current.patternKeys >= 0 && note >= current.patternKeys && note < current.patternKeys + trellix::numPatternSlots;
}

KeyboardInput::Use KeyboardInput::noteOn (int note) noexcept
{
    if (current.mode == Mode::off)
    {
        owners.take (note, KeyOwners::Owner::passed);
        return Use::unused;
    }
    if (isPatternKey (note))
    {
        owners.take (note, KeyOwners::Owner::patternKey);
        return Use::patternKey;
    }

    owners.take (note, KeyOwners::Owner::keyboard);
    stack.press (note);
    latchedKey = -1;
    return Use::keyPressed;
}

KeyboardInput::Use KeyboardInput::noteOff (int note) noexcept
{
    switch (owners.release (note))
    {
        case KeyOwners::Owner::keyboard:
            return keyUp (note);
        case KeyOwners::Owner::patternKey:
        case KeyOwners::Owner::forgotten:
            return Use::consumed;
        case KeyOwners::Owner::passed:
        case KeyOwners::Owner::none:
            break;
    }
    // A passed note's end (or a note-off whose note-on never came): it ends a note that
    // passed through, if one sounds.
    return Use::unused;
}

KeyboardInput::Use KeyboardInput::keyUp (int note) noexcept
{
    const int before = keyInEffect();
    if (!stack.release (note, sustains()))
        return Use::consumed;

    if (stack.isEmpty())
        latchedKey = before;
    return Use::keysChanged;
}
} // namespace trellix::keys
