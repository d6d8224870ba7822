#pragma once

#include "engine/ParameterFacts.h"

#include <atomic>

// The settings that decide what the plug-in does with the notes a keyboard sends it. Written
// by whichever thread changes a parameter, read by the audio thread once per block.
namespace trellix::keys
{
enum class Mode
{
    off,       // incoming notes are not used
    transpose, // the held key shifts the notes the pattern plays
    trigger    // as transpose, and the keys start and stop the pattern
};

enum class Interval
{
    chromatic, // semitones
    inScale    // degrees of the row's scale and root
};

enum class Latch
{
    off,
    on,   // the last key stays in effect after release, until the next key
    pedal // the sustain pedal (CC 64 >= 64) holds the keys as a piano does
};

// The parameter values (in their own units) as the settings they play; whole numbers are
// truncated as every other whole-number setting is.
Mode modeFromValue (float value) noexcept;
int referenceFromValue (float value) noexcept; // 0..127
Interval intervalFromValue (float value) noexcept;
Latch latchFromValue (float value) noexcept;
bool thruFromValue (float value) noexcept;
// "Pattern Keys": the first of the eight slot keys, -1 for Off.
int patternKeysFromValue (float value) noexcept;

inline constexpr int defaultReference = 60;
inline constexpr int sustainController = 64;

struct Settings
{
    Mode mode = Mode::off;
    int reference = defaultReference;
    Interval interval = Interval::chromatic;
    Latch latch = Latch::off;
    bool thru = false;
    int patternKeys = -1;

    bool operator== (const Settings& o) const noexcept
    {
        return mode == o.mode && reference == o.reference && interval == o.interval && latch == o.latch && thru == o.thru &&
               patternKeys == o.patternKeys;
    }
    bool operator!= (const Settings& o) const noexcept { return !(*this == o); }
};

// The six settings as atomics, one writer per parameter.
class SharedSettings
{
public:
    // Returns false for a setting that is not one of the six.
    bool apply (EngineSetting setting, float value) noexcept;
    Settings read() const noexcept;
    int patternKeyNote() const noexcept { return patternKeys.load (std::memory_order_relaxed); }

    // Counts the changes applied: a block whose count is the one it saw last reads nothing
    // more, which keeps the block with every setting at rest at one atomic load.
    unsigned int changes() const noexcept { return changeCount.load (std::memory_order_acquire); }

private:
    std::atomic<int> mode{0}, reference{defaultReference}, interval{0}, latch{0};
    std::atomic<bool> thru{false};
    std::atomic<int> patternKeys{-1};
    std::atomic<unsigned int> changeCount{0};
};
} // namespace trellix::keys
