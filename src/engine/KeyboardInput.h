#pragma once

#include "engine/KeyOwners.h"
#include "engine/KeyStack.h"
#include "engine/KeyboardSettings.h"

#include <atomic>

namespace trellix::keys
{
// What the plug-in makes of the MIDI a keyboard sends it: the settings (any thread), the
// keys held, the pedal and the latched key (audio thread). It decides which key is in
// effect; the processor turns that into a transposition and, in Trigger mode, into the
// pattern starting and stopping. Every key's note-off goes to whatever took its note-on:
// the keyboard, Pattern Keys, or the output as a passed note.
class KeyboardInput
{
public:
    // How one incoming message was used.
    enum class Use
    {
        unused,     // not the keyboard's: it may pass through to the output
        consumed,   // the keyboard's, changing nothing that plays
        keyPressed, // a key went down (it is now the key in effect)
        keysChanged, // keys released or the pedal moved: the key in effect may differ
        patternKey  // a Pattern Keys key went down: it asks for its slot (patternSlot)
    };

    // What a block's settings changed.
    enum class Change
    {
        none,
        shift,  // Key Reference or Interval: the key in effect shifts differently
        afresh  // Key Mode, Latch, Thru or Pattern Keys: the keyboard starts afresh
    };

    SharedSettings& sharedSettings() noexcept { return shared; }
    const SharedSettings& sharedSettings() const noexcept { return shared; }

    // Any thread: Panic was pressed. The audio thread forgets every key at its next block.
    void requestPanic() noexcept { panicRequested.store (true, std::memory_order_relaxed); }

    // Audio thread, once per block before the block's messages: takes the settings. A new
    // Key Mode, Latch, Thru or Pattern Keys starts the keyboard afresh: every key, the pedal
    // and the latched key are forgotten, and a key still held (the keyboard's, a Pattern
    // Keys key or a passed note) is ignored until it is pressed again; the processor ends
    // the passed notes at the same moment.
    Change beginBlock() noexcept;
    const Settings& settings() const noexcept { return current; }

    // Audio thread: one incoming message (1 to 3 bytes).
    Use handle (const unsigned char* bytes, int size) noexcept;

    // The key in effect: the last one pressed that is still held (or held by the pedal), or
    // with Latch On the last one in effect when all were released; -1 for none.
    int keyInEffect() const noexcept;

    // The pattern runs from the keys: Trigger mode with a key in effect.
    bool triggers() const noexcept { return current.mode == Mode::trigger && keyInEffect() >= 0; }

    // Forgets every key, the pedal and the latched key (Panic, the host's stop, bypass).
    // The keys still held are ignored until pressed again; passed notes keep their owner.
    void forgetKeys() noexcept;

    // The slot a Pattern Keys note selects (valid after Use::patternKey for that note).
    int patternSlot (int note) const noexcept { return note - current.patternKeys; }

    // Audio thread: whether Panic was pressed since the last call.
    bool takePanic() noexcept
    {
        return panicRequested.load (std::memory_order_relaxed) && panicRequested.exchange (false, std::memory_order_relaxed);
    }

    const KeyStack& getKeyStack() const noexcept { return stack; }

private:
    bool sustains() const noexcept { return current.latch == Latch::pedal && pedalDown; }
    bool isPatternKey (int note) const noexcept;
    Use noteOn (int note) noexcept;
    Use noteOff (int note) noexcept;
    Use keyUp (int note) noexcept;

    SharedSettings shared;
    std::atomic<bool> panicRequested{false};

    // Audio thread only.
    Settings current;
    KeyStack stack;
    KeyOwners owners;
    int latchedKey = -1;
    bool pedalDown = false;
    unsigned int changesSeen = 0;
};
} // namespace trellix::keys
