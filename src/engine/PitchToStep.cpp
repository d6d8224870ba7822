#include "engine/PitchToStep.h"

#include "engine/SettingValues.h"

#include <algorithm>
#include <cstdlib>

namespace trellix::record
{
namespace
{
constexpr int lowestOctave = 0, highestOctave = 3; // the octave parameter's whole values

// The engine truncates knob × span + 36 + octave offset to a whole "position" r; the
// global octave, the scale, the key, transpose and root follow from r alone. With whole
// octaves and a span of at least an octave, every r from the lowest octave's knob at 0 to
// the highest's at 1 is reached, and the pitch never falls as r rises: that is what lets
// the search below halve its range.
class Positions
{
public:
    explicit Positions (const pitch::Settings& s) noexcept
        : settings (s), span (std::max (12, (int)s.knobSpan)), lowest (36 + offset (lowestOctave)),
          highest (36 + offset (highestOctave) + span)
    {
    }

    int first() const noexcept { return lowest; }
    int last() const noexcept { return highest; }

    // The knob value whose truncated position is `semitones` above the knob's bottom:
    // the middle of that semitone's stretch, or 1 for the top (the knob stops there).
    float knobFor (int semitones) const noexcept { return semitones >= span ? 1.0f : ((float)semitones + 0.5f) / (float)span; }

    // Semitones above the knob's bottom that position r needs at octave o (out of the
    // knob's reach when outside 0..span).
    int knobSemitones (int r, int octave) const noexcept { return r - 36 - offset (octave); }
    bool reaches (int r, int octave) const noexcept
    {
        const int n = knobSemitones (r, octave);
        return n >= 0 && n <= span;
    }

    // The pitch the engine plays at position r (any octave reaching it gives the same).
    int pitchAt (int r) const noexcept
    {
        int octave = highestOctave;
        while (octave > lowestOctave && !reaches (r, octave))
            --octave;
        return played (r, octave);
    }

    int played (int r, int octave) const noexcept
    {
        return pitch::noteNumber (knobFor (knobSemitones (r, octave)), setting::octaveSemitones ((float)octave), settings);
    }

    // How far the pitch r stands for before the scale moves it is from what it plays:
    // 0 where the knob names the note itself.
    int distanceFromNamed (int r, int playedPitch) const noexcept
    {
        return std::abs (r + settings.globalOctave + settings.transpose + settings.root - playedPitch);
    }

private:
    static int offset (int octave) noexcept { return (int)setting::octaveSemitones ((float)octave); }

    const pitch::Settings& settings;
    const int span, lowest, highest;
};

// The highest position that plays `pitch` or lower; `positions.first()` if none does.
int highestAtOrBelow (const Positions& positions, int pitch) noexcept
{
    int lo = positions.first(), hi = positions.last();
    if (positions.pitchAt (hi) <= pitch)
        return hi;
    // pitchAt (lo) <= pitch < pitchAt (hi), or nothing plays that low.
    if (positions.pitchAt (lo) > pitch)
        return lo;
    while (hi - lo > 1)
    {
        const int mid = lo + (hi - lo) / 2;
        (positions.pitchAt (mid) <= pitch ? lo : hi) = mid;
    }
    return lo;
}

// Of the positions that play `played` around r (they lie side by side), the one whose
// knob names that note.
int namingPosition (const Positions& positions, int r, int played) noexcept
{
    int best = r;
    for (int step : {-1, 1})
        for (int other = r + step; other >= positions.first() && other <= positions.last() && positions.pitchAt (other) == played;
             other += step)
            if (positions.distanceFromNamed (other, played) < positions.distanceFromNamed (best, played))
                best = other;
    return best;
}

int octaveFor (const Positions& positions, int r, float preferredOctave) noexcept
{
    const int preferred = std::clamp ((int)(preferredOctave + 0.5f), lowestOctave, highestOctave);
    int best = -1;
    for (int octave = highestOctave; octave >= lowestOctave; --octave)
        if (positions.reaches (r, octave) && (best < 0 || std::abs (octave - preferred) < std::abs (best - preferred)))
            best = octave;
    return best;
}
} // namespace

StepPitch stepValuesForPitch (int wanted, const pitch::Settings& settings, float preferredOctave) noexcept
{
    wanted = std::clamp (wanted, 0, 127);
    const Positions positions (settings);

    int r = highestAtOrBelow (positions, wanted);
    const int found = positions.pitchAt (r);

    StepPitch result;
    if (found == wanted)
        result.fit = PitchFit::exact;
    else if (found < wanted && r < positions.last())
        result.fit = PitchFit::scaleNoteBelow;
    else
        result.fit = PitchFit::nearestInReach;

    r = namingPosition (positions, r, found);
    const int octave = octaveFor (positions, r, preferredOctave);
    result.octave = (float)octave;
    result.note = positions.knobFor (positions.knobSemitones (r, octave));
    result.pitch = positions.played (r, octave);
    return result;
}
} // namespace trellix::record
