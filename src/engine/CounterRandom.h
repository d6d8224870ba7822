#pragma once

#include <cstdint>

// Random numbers that are a pure function of a seed, a stream and an index: the draw for a
// step depends only on which step it is, never on the draws before it. So a song position
// reached by a locate, a loop or a bounce at any block size gets the very numbers a run
// from the start got there, and nothing needs replaying.
namespace trellix::counterRandom
{
// The independent sequences drawn from one seed.
enum Stream : std::uint32_t
{
    probabilityStream = 1,
    randomStepStream = 2,
    randomWalkStream = 3
};

// 64 well-mixed bits for (seed, stream, index): two rounds of a 64-bit finaliser over the
// index offset by the key, so neighbouring indices and seeds give unrelated bits.
constexpr std::uint64_t bits (std::uint32_t seed, std::uint32_t stream, std::int64_t index) noexcept
{
    const std::uint64_t key = ((std::uint64_t)seed << 8) ^ (std::uint64_t)stream;
    std::uint64_t z = (std::uint64_t)index + 0x9e3779b97f4a7c15ull * (key + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    z = (z ^ (z >> 33)) * 0xff51afd7ed558ccdull;
    z = (z ^ (z >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return z ^ (z >> 33);
}

// A whole number 0..range-1 (range >= 1), evenly spread: the top 32 bits scaled.
constexpr int below (std::uint32_t seed, std::uint32_t stream, std::int64_t index, int range) noexcept
{
    return (int)(((bits (seed, stream, index) >> 32) * (std::uint64_t)range) >> 32);
}
} // namespace trellix::counterRandom
