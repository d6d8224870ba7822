#pragma once

namespace trellix
{
inline constexpr const char* pluginName = "Trellix_free";
inline constexpr const char* pluginVersion = "1.0.1";
} // namespace trellix
