#pragma once

namespace trellix
{
inline constexpr const char* pluginName = "Trellix_free";
// The project's one version number (project() in CMakeLists.txt), written by the build.
extern const char* const pluginVersion;
} // namespace trellix
