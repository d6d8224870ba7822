/*
 * Averages the latest intervals in a four-slot ring buffer. A first tap, a clock that did not
 * rise, or a gap over two seconds resets it and returns 0.
 */
#include "standalone/TapTempo.h"

double TapTempo::tap (double timeMs) noexcept
{
    const double interval = timeMs - lastTapMs;
    const bool continues = hasLastTap && interval > 0.0 && interval <= longestIntervalMs;
    lastTapMs = timeMs;
    hasLastTap = true;

    if (!continues)
    {
        count = 0;
        next = 0;
        return 0.0;
    }

    intervals[(std::size_t)next] = interval;
    next = (next + 1) % intervalsAveraged;
    if (count < intervalsAveraged)
        ++count;

    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += intervals[(std::size_t)i];
    // Intervals of 500 and 520 ms average 510, giving about 117.6 BPM.
    return 60000.0 / (sum / count);
}
