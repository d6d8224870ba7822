#pragma once

namespace trellix
{
inline constexpr const char* pluginName = "Trellix_free";
// The project's one version number (project() in CMakeLists.txt), given by the build.
inline constexpr const char* pluginVersion = TRELLIX_VERSION;
} // namespace trellix
