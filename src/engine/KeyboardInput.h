#pragma once

#include "engine/KeyStack.h"
#include "engine/KeyboardSettings.h"

#include <atomic>

namespace trellix::keys
{
// What the plug-in makes of the MIDI a keyboard sends it: the settings (any thread), the
// keys held, the pedal and the latched key (audio thread). It decides which key is in
// effect; the processor turns that into a transposition and, in Trigger mode, into the
// pattern starting and stopping.
class KeyboardInput
{
public:
    // How one incoming message was used.
    enum class Use
    {
        unused,     // not the keyboard's: it may pass through to the output
        consumed,   // the keyboard's, changing nothing that plays
        keyPressed, // a key went down (it is now the key in effect)
        keysChanged // keys released or the pedal moved: the key in effect may differ
    };

    SharedSettings& sharedSettings() noexcept { return shared; }
    const SharedSettings& sharedSettings() const noexcept { return shared; }

    // Any thread: Panic was pressed. The audio thread forgets every key at its next block.
    void requestPanic() noexcept { panicRequested.store (true, std::memory_order_relaxed); }

    // Audio thread, once per block before the block's messages: takes the settings. A new
    // Key Mode forgets every key, pedal and latch; a new Latch forgets the latched key and
    // the keys the pedal held. Returns whether any setting changed.
    bool beginBlock() noexcept;
    const Settings& settings() const noexcept { return current; }

    // Audio thread: one incoming message (1 to 3 bytes).
    Use handle (const unsigned char* bytes, int size) noexcept;

    // The key in effect: the last one pressed that is still held (or held by the pedal), or
    // with Latch On the last one in effect when all were released; -1 for none.
    int keyInEffect() const noexcept;

    // The pattern runs from the keys: Trigger mode with a key in effect.
    bool triggers() const noexcept { return current.mode == Mode::trigger && keyInEffect() >= 0; }

    // Forgets every key, the pedal and the latched key (Panic, the host's stop, bypass).
    void forgetKeys() noexcept;

    // Audio thread: whether Panic was pressed since the last call.
    bool takePanic() noexcept
    {
        return panicRequested.load (std::memory_order_relaxed) && panicRequested.exchange (false, std::memory_order_relaxed);
    }

    const KeyStack& getKeyStack() const noexcept { return stack; }

private:
    bool sustains() const noexcept { return current.latch == Latch::pedal && pedalDown; }
    Use keyDown (int note) noexcept;
    Use keyUp (int note) noexcept;

    SharedSettings shared;
    std::atomic<bool> panicRequested{false};

    // Audio thread only.
    Settings current;
    KeyStack stack;
    int latchedKey = -1;
    bool pedalDown = false;
    unsigned int changesSeen = 0;
};
} // namespace trellix::keys
