#pragma once

// Swing as a warp of the host's timeline. The grid groups the timeline into pairs of grid
// units, counted from the host's beat 0; the second unit of each pair starts late, by
// amount x half a unit (amount 1 puts it at three quarters of the pair, 2/3 at the
// triplet position). Inside a pair the warp is linear on each side: positions in the first
// unit stretch, positions in the second compress, the pair's ends stay put. So the delay of
// a position rises from 0 at the start of a pair to its largest at the middle and falls
// back to 0 at the end, and no two positions change order.
//
// Grid codes, as the "grid3_swing_timesig" parameter numbers them:
//   0 "1/4"      quarter notes, pairs from beat 0: beats 2 and 4 of a 4/4 bar come late
//   1 "1/8"      eighth notes: every off-beat eighth comes late
//   2 "1/16"     sixteenth notes: every second sixteenth comes late
//   3 "1/4 alt"  quarter notes, pairs from beat 1: beats 3 and 1 of a 4/4 bar come late
class SwingWarp
{
public:
    static constexpr int numGrids = 4;

    // What hosts and the editor call each grid.
    static constexpr const char* gridNames[numGrids] = {"1/4", "1/8", "1/16", "1/4 alt"};

    SwingWarp() = default;

    // Amounts outside 0..1 (or not a number) are clamped; codes outside 0..3 too.
    SwingWarp (float amount, int gridCode) noexcept;

    bool isStraight() const noexcept { return amount <= 0.0; }

    // Length of one grid unit in beats, and where the first pair starts (beat 0 or 1).
    static double unitBeats (int gridCode) noexcept;
    static double pairStartBeat (int gridCode) noexcept;

    // How much later than `ppq` (a host position in quarter notes) the warp puts it, in
    // beats, and rounded to whole samples at `samplesPerBeat` (a half to the earlier one).
    double delayBeats (double ppq) const noexcept;
    int delaySamples (double ppq, double samplesPerBeat) const noexcept;

private:
    double amount = 0.0;
    double unit = 0.25;
    double firstPair = 0.0;
    double pairsPerBeat = 2.0;
};
