#pragma once

#include <array>

namespace trellix
{
inline constexpr int numScales = 22;

using ScaleMap = std::array<int, 12>;

// Entry p of a map is the pitch class that pitch class p is moved to (0 = C).
const ScaleMap& scaleMap (int scaleIndex) noexcept;

// The name the editor shows for a scale ("Chromatic", "Major", ...).
const char* scaleName (int scaleIndex) noexcept;

// The parameter reaches 22 at the top of its range, one past the last table: such
// values (and anything else out of range) select the nearest existing table.
int clampScaleIndex (int scaleIndex) noexcept;
} // namespace trellix
