#pragma once

#include <array>
#include <cstddef>

// Tap tempo: the tempo of the latest taps, from the average of up to four intervals. A
// pause of more than two seconds starts a new count, so an old tap never drags the tempo.
class TapTempo
{
public:
    // `timeMs` is a steadily rising clock. Returns the tempo in BPM once there are two taps
    // in a row, else 0.
    double tap (double timeMs) noexcept;

    static constexpr double longestIntervalMs = 2000.0;
    static constexpr int intervalsAveraged = 4;

private:
    std::array<double, intervalsAveraged> intervals{};
    int count = 0, next = 0;
    double lastTapMs = 0.0;
    bool hasLastTap = false;
};
