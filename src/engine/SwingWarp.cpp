#include "engine/SwingWarp.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double units[SwingWarp::numGrids] = {1.0, 0.5, 0.25, 1.0};
constexpr double pairStarts[SwingWarp::numGrids] = {0.0, 0.0, 0.0, 1.0};

// The delay can never exceed half a beat; this only keeps an absurd tempo from
// overflowing the conversion to samples (a step length stops at the same bound).
constexpr double maxDelaySamples = 1.0e9;

int clampedCode (int code) noexcept
{
    return std::clamp (code, 0, SwingWarp::numGrids - 1);
}

// std::floor, by truncation where that gives the same result: the general floor is a
// library call on most builds, and a host position is normally positive.
double wholePart (double x) noexcept
{
    return x >= 0.0 && x < 1.0e15 ? (double)(juce::int64)x : std::floor (x);
}
} // namespace

SwingWarp::SwingWarp (float newAmount, int gridCode) noexcept
    : amount (newAmount > 0.0f ? std::min ((double)newAmount, 1.0) : 0.0), unit (unitBeats (gridCode)),
      firstPair (pairStartBeat (gridCode)), pairsPerBeat (0.5 / unit)
{
}

double SwingWarp::unitBeats (int gridCode) noexcept
{
    return units[clampedCode (gridCode)];
}

double SwingWarp::pairStartBeat (int gridCode) noexcept
{
    return pairStarts[clampedCode (gridCode)];
}

double SwingWarp::delayBeats (double ppq) const noexcept
{
    // Where in its pair the position lies, 0..1, then its distance from the nearer end
    // of the pair: the delay is amount x unit x that distance, half a unit's worth at the
    // middle.
    // (The pair is 2, 1 or 1/2 beats long: multiplying by its inverse is exact.)
    const double inPairs = (ppq - firstPair) * pairsPerBeat;
    const double x = inPairs - wholePart (inPairs);
    return amount * unit * std::min (x, 1.0 - x);
}

int SwingWarp::delaySamples (double ppq, double samplesPerBeat) const noexcept
{
    if (isStraight())
        return 0;

    // To the nearest sample; an exact half goes to the earlier one. A delay that should be
    // a whole and a half (a half sixteenth of 5512.5 samples) may come out of the division a
    // hair above or below it; the small allowance rounds both alike.
    const double samples = delayBeats (ppq) * samplesPerBeat;
    if (!(samples >= 0.0))
        return 0;

    const double halfDown = std::min (samples, maxDelaySamples) - 0.5 - 1.0e-6;
    if (halfDown <= 0.0)
        return 0;

    const int whole = (int)halfDown; // the ceiling of halfDown, without a library call
    return (double)whole < halfDown ? whole + 1 : whole;
}
