#!/usr/bin/env bash
# Takes away what scripts/install-user.sh (and so scripts/install-and-run.sh) put into the
# user's folders: the VST3, LV2 and VST2 plug-ins and trellix-render. Nothing else is
# touched: the folders themselves stay (other plug-ins may live there), and so do the
# user's presets (~/Documents/Quorvane/Trellix_free) and settings
# (~/.config/Trellix_free.settings), which belong to the user.
set -euo pipefail

removed=0
for item in "$HOME/.vst3/Trellix_free.vst3" "$HOME/.lv2/Trellix_free.lv2" "$HOME/.vst/Trellix_free.so" \
    "$HOME/.local/bin/trellix-render"; do
    if [ -e "$item" ] || [ -L "$item" ]; then
        rm -rf -- "$item"
        echo "removed $item"
        removed=$((removed + 1))
    fi
done
[ "$removed" -gt 0 ] || echo "Trellix_free was not installed for this user"
