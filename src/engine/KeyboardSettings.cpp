/*
 * Converts raw parameter values into keyboard settings and stores them in atomics for the audio
 * thread to read; apply bumps a change count after each store, so a reader that sees the new count
 * also sees the value behind it.
 */
#include "engine/KeyboardSettings.h"

#include "engine/SettingValues.h"

#include <algorithm>

namespace trellix::keys
{
namespace
{
// Truncates toward zero, so 1.9 gives 1 and -0.5 gives 0.
int whole (float value) noexcept
{
    return (int)value;
}
} // namespace

Mode modeFromValue (float value) noexcept
{
    // Out-of-range values clamp to the nearest mode: 3.7 becomes trigger, -1 becomes off.
    return (Mode)std::clamp (whole (value), 0, 2);
}

int referenceFromValue (float value) noexcept
{
    return std::clamp (whole (value), 0, 127);
}

Interval intervalFromValue (float value) noexcept
{
    // Any value of 1 or more picks inScale, so only values below 1 give chromatic.
    return whole (value) >= 1 ? Interval::inScale : Interval::chromatic;
}

Latch latchFromValue (float value) noexcept
{
    return (Latch)std::clamp (whole (value), 0, 2);
}

bool thruFromValue (float value) noexcept
{
    return value > 0.0f;
}

int patternKeysFromValue (float value) noexcept
{
    return trellix::setting::patternKeysNote (value);
}

bool SharedSettings::apply (EngineSetting setting, float value) noexcept
{
    switch (setting)
    {
        case EngineSetting::keyMode: mode.store ((int)modeFromValue (value), std::memory_order_relaxed); break;
        case EngineSetting::keyReference: reference.store (referenceFromValue (value), std::memory_order_relaxed); break;
        case EngineSetting::keyTranspose: interval.store ((int)intervalFromValue (value), std::memory_order_relaxed); break;
        case EngineSetting::keyLatch: latch.store ((int)latchFromValue (value), std::memory_order_relaxed); break;
        case EngineSetting::midiThru: thru.store (thruFromValue (value), std::memory_order_relaxed); break;
        case EngineSetting::patternKeys: patternKeys.store (patternKeysFromValue (value), std::memory_order_relaxed); break;
        default: return false;
    }
    // Release order pairs with the acquire load in changes(): the relaxed store above becomes
    // visible to a block that reads the new count.
    changeCount.fetch_add (1, std::memory_order_release);
    return true;
}

Settings SharedSettings::read() const noexcept
{
    Settings s;
    s.mode = (Mode)mode.load (std::memory_order_relaxed);
    s.reference = reference.load (std::memory_order_relaxed);
    s.interval = (Interval)interval.load (std::memory_order_relaxed);
    s.latch = (Latch)latch.load (std::memory_order_relaxed);
    s.thru = thru.load (std::memory_order_relaxed);
    s.patternKeys = patternKeys.load (std::memory_order_relaxed);
    return s;
}
} // namespace trellix::keys
