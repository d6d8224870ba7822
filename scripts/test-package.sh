#!/usr/bin/env bash
# The Debian package as a user gets it. Builds it (scripts/package.sh), checks it with
# lintian (no errors), installs it with apt-get, loads the installed VST3, LV2 and VST2
# with the hosting tests' loader and plays notes, lists the installed LV2's presets with
# lv2info, starts the installed trellix-render, then removes the package and checks that
# none of its files is left.
#
# The install happens in a private mount namespace in which /usr, /etc and /var are
# throw-away overlays of the real ones, so a developer's machine keeps its own system (and
# its other plug-in builds) untouched. TRELLIX_PACKAGE_TEST_IN_PLACE=1 installs into the
# real system instead, for a machine of its own.
# Usage: scripts/test-package.sh (as root, after scripts/build.sh has built the tests)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"
uri="https://quorvane.example/plugins/trellix_free"

if [ "${1:-}" != "--installed" ]; then
    deb="$("$root/scripts/package.sh" | grep '\.deb$')"
    echo "== lintian $deb"
    lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"

    if [ "${TRELLIX_PACKAGE_TEST_IN_PLACE:-0}" = 1 ]; then
        exec "$0" --installed "$deb"
    fi
    overlay="$(mktemp -d /tmp/trellix-package-test-XXXXXX)"
    trap 'rm -rf "$overlay"' EXIT
    status=0
    # Status 90: no overlay could be made here (a container without the right to mount).
    unshare --mount --propagation private bash -c '
        for dir in usr etc var; do
            mkdir -p "$1/$dir/upper" "$1/$dir/work" &&
                mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$1/$dir/upper,workdir=$1/$dir/work" "/$dir" || exit 90
        done
        exec "$2" --installed "$3"' bash "$overlay" "$0" "$deb" || status=$?
    if [ "$status" -eq 90 ] || { [ "$status" -ne 0 ] && ! unshare --mount true 2> /dev/null; }; then
        echo "test-package.sh: no throw-away overlay possible here; installing into the system itself" >&2
        exec "$0" --installed "$deb"
    fi
    exit "$status"
fi

deb="$2"
export DEBIAN_FRONTEND=noninteractive

echo "== apt-get install $deb"
apt-get install -y -qq --no-install-recommends "$deb" > /dev/null
files="$(dpkg -L trellix-free)"

for installed in /usr/lib/vst3/Trellix_free.vst3 /usr/lib/lv2/Trellix_free.lv2/manifest.ttl /usr/lib/lxvst/Trellix_free.so \
    /usr/bin/trellix-free /usr/bin/trellix-render /usr/share/applications/trellix-free.desktop \
    /usr/share/man/man1/trellix-render.1.gz; do
    [ -e "$installed" ] || { echo "test-package.sh: $installed is not installed" >&2; exit 1; }
done

echo "== the installed plug-ins in a host"
TRELLIX_VST3_BUNDLE=/usr/lib/vst3/Trellix_free.vst3 TRELLIX_LV2_BUNDLE=/usr/lib/lv2/Trellix_free.lv2 \
    TRELLIX_VST2_LIBRARY=/usr/lib/lxvst/Trellix_free.so \
    "$build/tests/hosting/hosting_tests" --gtest_brief=1 \
    --gtest_filter='Formats/HostedBinary.PlaysTheDefaultsAndFollowsTheChannelParameter/*:Formats/HostedBinary.ReportsTheParametersWithTheirNamesAndDefaults/*'

echo "== lv2info on the installed LV2"
"$root/tests/lv2/presets-listed.sh" /usr/lib/lv2/Trellix_free.lv2 "$uri" "$root/resources/presets"
"$root/tests/lv2/midi-plugin.sh" /usr/lib/lv2/Trellix_free.lv2 "$uri"
grep -q "Bundle:.*file:///usr/lib/lv2/Trellix_free.lv2/" <<< "$(lv2info "$uri")" ||
    { echo "test-package.sh: lv2info does not find the installed bundle" >&2; exit 1; }

echo "== trellix-render --help"
grep -q '^usage: trellix-render' <<< "$(trellix-render --help)"

echo "== apt-get remove"
apt-get remove -y -qq --purge trellix-free > /dev/null
left=0
while IFS= read -r path; do
    case "$path" in /. | /usr | /usr/lib | /usr/bin | /usr/share | /usr/share/applications | /usr/share/icons* | \
        /usr/share/man | /usr/share/man/man1 | /usr/share/doc | /usr/lib/lv2 | /usr/lib/vst3 | /usr/lib/lxvst) continue ;; esac
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left after removal: $path" >&2
        left=$((left + 1))
    fi
done <<< "$files"
[ "$left" -eq 0 ]
echo "test-package.sh: the package installs, works and removes cleanly"
