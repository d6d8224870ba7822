#!/usr/bin/env bash
# The Debian package as a user gets it. Builds it (scripts/package.sh), checks it with
# lintian (no errors), installs it with apt-get, loads the installed VST3, LV2 and VST2
# with the hosting tests' loader and plays notes, lists the installed LV2's presets with
# lv2info, starts the installed trellix-render, then removes the package and the packages
# its installation pulled in, and checks that none of its files is left.
#
# The install happens in a private mount namespace in which /usr, /etc and /var are
# throw-away overlays of the real ones, so a developer's machine keeps its own system (and
# its other plug-in builds) untouched. Where no overlay can be mounted, the test installs
# into the real system only where that is safe and asked for: with
# TRELLIX_PACKAGE_TEST_IN_PLACE=1 (a machine of its own), or on CI (CI=true, a throw-away
# machine); anywhere else it fails and says why. Installed for real, it removes exactly what
# it installed (the package and the packages apt pulled in for it), whatever way the test
# ends; a copy of the package that was installed before is left as it is, and the test fails
# (it cannot test the built package there).
# Usage: scripts/test-package.sh (as root, after scripts/build.sh has built the tests)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"
uri="https://quorvane.example/plugins/trellix_free"
package=trellix-free

if [ "${1:-}" != "--installed" ]; then
    deb="$("$root/scripts/package.sh" | grep '\.deb$')"
    echo "== lintian $deb"
    lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"

    if [ "${TRELLIX_PACKAGE_TEST_IN_PLACE:-0}" = 1 ]; then
        status=0
        TRELLIX_PACKAGE_TEST_IN_OVERLAY=0 "$0" --installed "$deb" || status=$?
        exit "$status"
    fi
    overlay="$(mktemp -d /tmp/trellix-package-test-XXXXXX)"
    trap 'rm -rf "$overlay"' EXIT
    status=0
    # Status 90: no overlay could be made here (a container without the right to mount).
    # TRELLIX_PACKAGE_TEST_PRETEND_NO_OVERLAY=1 takes that way without trying, to check it.
    if [ "${TRELLIX_PACKAGE_TEST_PRETEND_NO_OVERLAY:-0}" = 1 ]; then
        status=90
    else
        TRELLIX_PACKAGE_TEST_IN_OVERLAY=1 unshare --mount --propagation private bash -c '
            for dir in usr etc var; do
                mkdir -p "$1/$dir/upper" "$1/$dir/work" &&
                    mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$1/$dir/upper,workdir=$1/$dir/work" "/$dir" || exit 90
            done
            exec "$2" --installed "$3"' bash "$overlay" "$0" "$deb" || status=$?
    fi
    if [ "$status" -eq 90 ] || { [ "$status" -ne 0 ] && ! unshare --mount true 2> /dev/null; }; then
        if [ "${CI:-}" != true ]; then
            echo "test-package.sh: no throw-away overlay of /usr, /etc and /var can be mounted here (it needs root and the" \
                "right to mount), and this is no CI machine: the package is not installed into this system. To test it" \
                "here for real, on a machine of its own, set TRELLIX_PACKAGE_TEST_IN_PLACE=1." >&2
            exit 1
        fi
        echo "test-package.sh: no throw-away overlay possible here; on CI's own machine, installing into the system itself" >&2
        status=0
        TRELLIX_PACKAGE_TEST_IN_OVERLAY=0 "$0" --installed "$deb" || status=$?
    fi
    exit "$status"
fi

deb="$2"
export DEBIAN_FRONTEND=noninteractive

is_installed() {
    dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2> /dev/null | grep -q '^.i'
}

if is_installed "$package"; then
    version="$(dpkg-query -W -f='${Version}' "$package")"
    if [ "${TRELLIX_PACKAGE_TEST_IN_OVERLAY:-0}" = 1 ]; then
        # The system's own copy stays as it is; only the overlay loses it.
        echo "== $package $version is installed on this system: removed in the throw-away overlay, to test the built one"
        dpkg --purge "$package" > /dev/null
    else
        echo "test-package.sh: $package $version is already installed on this system. The test leaves it as it is," \
            "and so cannot install and test the built package here: remove it first (apt-get remove $package)," \
            "or run the test where the throw-away overlay can be mounted." >&2
        exit 1
    fi
fi

# What apt will install: the package and the packages it needs that are not installed yet
# (an upgrade of an installed one, shown with its old version in brackets, is not ours).
# Exactly these are removed at the end, on every way out of the test.
mapfile -t added < <(apt-get install -s --no-install-recommends "$deb" | awk '$1 == "Inst" && $3 !~ /^\[/ { print $2 }')
[[ " ${added[*]} " == *" $package "* ]] || added+=("$package")
remove_added() {
    local still=()
    for name in "${added[@]}"; do
        if is_installed "$name"; then still+=("$name"); fi
    done
    if [ "${#still[@]}" -gt 0 ]; then
        apt-get remove -y -qq --purge "${still[@]}" > /dev/null
    fi
}
trap remove_added EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== apt-get install $deb (with ${#added[@]} new package(s): ${added[*]})"
apt-get install -y -qq --no-install-recommends "$deb" > /dev/null
files="$(dpkg -L "$package")"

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

echo "== apt-get remove (${added[*]})"
remove_added
left=0
for name in "${added[@]}"; do
    if is_installed "$name"; then
        echo "still installed after removal: $name" >&2
        left=$((left + 1))
    fi
done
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
