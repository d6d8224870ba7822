#pragma once

// The host's time signature and where its bars begin, which decide where "next beat" and
// "next bar" fall. A beat is one unit of the signature's denominator (4 / denominator
// quarter notes), a bar `numerator` such beats; bars repeat from `barStart` both ways.
// Without a host that says otherwise: 4/4 from the song's start.
namespace trellix
{
struct Meter
{
    int numerator = 4, denominator = 4;
    double barStart = 0.0; // the start of a bar, in quarter notes

    double beatLength() const noexcept { return 4.0 / denominator; }
    double barLength() const noexcept { return numerator * beatLength(); }

    // Signatures a host may report that are taken; anything else is left for the last one.
    static constexpr int maxPart = 256;
    static constexpr bool isUsable (int numerator, int denominator) noexcept
    {
        return numerator >= 1 && numerator <= maxPart && denominator >= 1 && denominator <= maxPart;
    }
};
} // namespace trellix
