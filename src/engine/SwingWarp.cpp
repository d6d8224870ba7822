#include "engine/SwingWarp.h"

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
} // namespace

SwingWarp::SwingWarp (float newAmount, int gridCode) noexcept
    : amount (newAmount > 0.0f ? std::min ((double)newAmount, 1.0) : 0.0), unit (unitBeats (gridCode)), firstPair (pairStartBeat (gridCode))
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
    const double inPairs = (ppq - firstPair) / (2.0 * unit);
    const double x = inPairs - std::floor (inPairs);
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
    return samples >= 0.0 ? (int)std::ceil (std::min (samples, maxDelaySamples) - 0.5 - 1.0e-6) : 0;
}
