#!/usr/bin/env bash
# Copies the built plug-ins into the user's plug-in folders (VST3 ~/.vst3, LV2 ~/.lv2,
# VST2 ~/.vst) and trellix-render into ~/.local/bin. scripts/uninstall.sh takes exactly
# these away again. Build first (scripts/install-and-run.sh does both).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"
artefacts="$build/Trellix_artefacts/Release"

mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$HOME/.vst" "$HOME/.local/bin"
rm -rf "$HOME/.vst3/Trellix_free.vst3" "$HOME/.lv2/Trellix_free.lv2"
cp -r "$artefacts/VST3/Trellix_free.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/Trellix_free.lv2" "$HOME/.lv2/"
cp "$artefacts/VST/libTrellix_free.so" "$HOME/.vst/Trellix_free.so"
install -m 755 "$build/tools/trellix-render" "$HOME/.local/bin/trellix-render"
echo "Installed into ~/.vst3, ~/.lv2 and ~/.vst, and trellix-render into ~/.local/bin"
