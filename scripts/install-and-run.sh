#!/usr/bin/env bash
# Installs what is needed, builds, installs the VST3, LV2 and VST2 plug-ins into the
# user's plug-in folders and the trellix-render tool into ~/.local/bin, and starts the
# Standalone.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" Trellix_VST3 Trellix_LV2 Trellix_VST Trellix_Standalone trellix-render

artefacts="$build/Trellix_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$HOME/.vst"
rm -rf "$HOME/.vst3/Trellix_free.vst3" "$HOME/.lv2/Trellix_free.lv2"
cp -r "$artefacts/VST3/Trellix_free.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/Trellix_free.lv2" "$HOME/.lv2/"
cp "$artefacts/VST/libTrellix_free.so" "$HOME/.vst/Trellix_free.so"
mkdir -p "$HOME/.local/bin"
install -m 755 "$build/tools/trellix-render" "$HOME/.local/bin/trellix-render"
echo "Installed into ~/.vst3, ~/.lv2 and ~/.vst, and trellix-render into ~/.local/bin"

exec "$artefacts/Standalone/Trellix_free"
