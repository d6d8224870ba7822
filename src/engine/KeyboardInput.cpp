#include "engine/KeyboardInput.h"

namespace trellix::keys
{
bool KeyboardInput::beginBlock() noexcept
{
    // The values are read after the count: a change that lands meanwhile counts again and
    // is read at the next block at the latest.
    const auto changes = shared.changes();
    if (changes == changesSeen)
        return false;
    changesSeen = changes;

    const auto next = shared.read();
    if (next == current)
        return false;

    if (next.mode != current.mode)
        forgetKeys();
    else if (next.latch != current.latch)
    {
        latchedKey = -1;
        stack.dropReleasedKeys();
        pedalDown = false;
    }

    current = next;
    return true;
}

void KeyboardInput::forgetKeys() noexcept
{
    stack.clear();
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
    if (current.mode == Mode::off || size < 1)
        return Use::unused;

    const int type = bytes[0] & 0xf0;
    const int data1 = size > 1 ? bytes[1] & 0x7f : 0;
    const int data2 = size > 2 ? bytes[2] & 0x7f : 0;

    if (type == 0x90 && size == 3)
        return data2 > 0 ? keyDown (data1) : keyUp (data1);
    if (type == 0x80 && size == 3)
        return keyUp (data1);

    if (type == 0xb0 && size == 3 && data1 == sustainController && current.latch == Latch::pedal)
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

KeyboardInput::Use KeyboardInput::keyDown (int note) noexcept
{
    stack.press (note);
    latchedKey = -1;
    return Use::keyPressed;
}

KeyboardInput::Use KeyboardInput::keyUp (int note) noexcept
{
    // A note-off for a key the keyboard does not hold (a note that began before Key Mode was
    // switched on) is not the keyboard's: it may end a note that passed through.
    const int before = keyInEffect();
    if (!stack.release (note, sustains()))
        return Use::unused;

    if (stack.isEmpty())
        latchedKey = before;
    return Use::keysChanged;
}
} // namespace trellix::keys
