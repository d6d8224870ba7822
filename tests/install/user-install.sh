#!/usr/bin/env bash
# scripts/install-user.sh puts the plug-ins and trellix-render into a user's folders, and
# scripts/uninstall.sh takes exactly those away: a user who already had other plug-ins,
# tools, presets and settings has every one of them afterwards, unchanged, and nothing of
# ours is left. Runs against a scratch home.
# Usage: user-install.sh <source folder> <build folder>
set -euo pipefail

root="$1"
build="$2"
home="$(mktemp -d /tmp/trellix-user-install-XXXXXX)"
trap 'rm -rf "$home"' EXIT

# What the user had: other plug-ins in every folder, a tool, presets and settings of ours
# (made by the plug-in itself, never by the install).
mkdir -p "$home/.vst3/Other.vst3/Contents" "$home/.lv2/Other.lv2" "$home/.vst" "$home/.local/bin" \
    "$home/Documents/Quorvane/Trellix_free/User" "$home/.config"
echo other > "$home/.vst3/Other.vst3/Contents/x"
echo other > "$home/.lv2/Other.lv2/manifest.ttl"
echo other > "$home/.vst/Other.so"
echo other > "$home/.local/bin/other-tool"
echo mine > "$home/Documents/Quorvane/Trellix_free/User/Mine.qvpreset"
echo settings > "$home/.config/Trellix_free.settings"

listing() { (cd "$home" && find . -printf '%M %p\n' | sort && find . -type f -exec md5sum {} + | sort); }
before="$(listing)"

HOME="$home" TRELLIX_BUILD_DIR="$build" "$root/scripts/install-user.sh" > /dev/null
for installed in .vst3/Trellix_free.vst3 .lv2/Trellix_free.lv2/manifest.ttl .vst/Trellix_free.so .local/bin/trellix-render; do
    [ -e "$home/$installed" ] || { echo "the install did not put $installed" >&2; exit 1; }
done
[ -x "$home/.local/bin/trellix-render" ] || { echo "trellix-render is not executable" >&2; exit 1; }

HOME="$home" "$root/scripts/uninstall.sh" > /dev/null
after="$(listing)"

if [ "$before" != "$after" ]; then
    echo "uninstall.sh did not give back the user's folders as they were:" >&2
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
    exit 1
fi

# Once more: nothing to take away is not an error, and still touches nothing.
HOME="$home" "$root/scripts/uninstall.sh" > /dev/null
[ "$(listing)" = "$before" ]
echo "install and uninstall left the user's folders as they were"
