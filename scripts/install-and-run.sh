#!/usr/bin/env bash
# Installs what is needed, builds, installs the VST3, LV2 and VST2 plug-ins into the
# user's plug-in folders and the trellix-render tool into ~/.local/bin, and starts the
# Standalone.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" Trellix_VST3 Trellix_LV2 Trellix_VST Trellix_Standalone trellix-render

"$root/scripts/install-user.sh"

artefacts="$build/Trellix_artefacts/Release"
exec "$artefacts/Standalone/Trellix_free"
