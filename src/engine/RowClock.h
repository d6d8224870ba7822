#pragma once

#include <atomic>
#include <cstdint>

// Row 1's position in time: which step sounds and how many samples remain until the next.
struct Trellix_RowClock
{
    int step = -1;             // current step 0..15, -1 before the first step
    int countdown = 0;         // samples left until the next step
    std::int64_t stepCounter = -1; // steps taken since the last reset, minus one (or the song's step)
    int lastNote = -1;         // last note number played, -1 after a reset
};

// Counts sixteenth notes from the transport start; realigned with the host every beat.
// Swing does not lean on it: it warps the host's own timeline (SwingWarp).
struct Trellix_SwingClock
{
    int counter = -1;
    int countdown = 0;
};
