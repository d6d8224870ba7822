/*
 * Turns a step counter into a window step. stepForCounter splits the move count into an epoch and
 * a move within it, upMoves counts the up draws among those moves, and ups minus downs is folded
 * onto the window by the ping-pong order. upMoves keeps a cursor of whole 64-draw words already
 * summed, so successive counters in one epoch add at most one new word.
 */
#include "engine/RandomWalk.h"

#include "engine/CounterRandom.h"
#include "engine/StepOrder.h"

namespace
{
// 65536 moves / 64 = 1024 words per epoch.
constexpr int wordsPerEpoch = Trellix_RandomWalk::movesPerEpoch / 64;

std::uint64_t moveWord (std::uint32_t seed, std::int64_t epoch, int word) noexcept
{
    // Word keys run on across epochs as epoch * 1024 + word, so no two epochs share a key.
    return trellix::counterRandom::bits (seed, trellix::counterRandom::randomWalkStream, epoch * wordsPerEpoch + word);
}

int ones (std::uint64_t word) noexcept
{
    return __builtin_popcountll (word);
}
} // namespace

int Trellix_RandomWalk::windowEntry (int i) const noexcept
{
    return (start.load (std::memory_order_relaxed) + i) % 16;
}

int Trellix_RandomWalk::upMoves (std::uint32_t seed, std::int64_t epoch, int moves) noexcept
{
    const int fullWords = moves >> 6;

    // A new seed or epoch, or fewer whole words than the cursor holds (a jump back), drops the sum
    // and counts from word 0.
    if (seed != cursorSeed || epoch != cursorEpoch || fullWords < cursorWords)
    {
        cursorSeed = seed;
        cursorEpoch = epoch;
        cursorWords = 0;
        cursorUps = 0;
    }

    for (; cursorWords < fullWords; ++cursorWords)
        cursorUps += ones (moveWord (seed, epoch, cursorWords));

    const int rest = moves & 63;
    if (rest == 0)
        return cursorUps;
    // Example: moves = 70 gives one whole word plus the low 6 bits of word 1 (mask 63); rest stays
    // below 64, so the shift is in range.
    return cursorUps + ones (moveWord (seed, epoch, fullWords) & ((std::uint64_t{1} << rest) - 1));
}

int Trellix_RandomWalk::stepForCounter (std::uint32_t seed, std::int64_t c) noexcept
{
    const int windowSize = size.load (std::memory_order_relaxed);
    // Example: c = 65535 gives moves 65536, epoch 1 and inEpoch 0, so place 0: the window's first
    // step again.
    const std::int64_t moves = c + 1;
    const int inEpoch = (int)(moves % movesPerEpoch);

    // Up moves minus down moves, as a place on the circle of 2s - 2 places.
    const int circle = 2 * windowSize - 2;
    int place = (2 * upMoves (seed, moves / movesPerEpoch, inEpoch) - inEpoch) % circle;
    // The C++ remainder keeps the sign: three downs in a 16-step window give -3 % 30 = -3, moved
    // to 27.
    if (place < 0)
        place += circle;

    return windowEntry (Trellix_StepOrder::pingPongA (place, windowSize));
}
