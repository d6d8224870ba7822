#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test. Tests that open a
# window run under a virtual X server.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

# The fuzz targets (clang's libFuzzer) run for a bounded time first, so that ctest's summary
# closes the output; a fuzz failure still fails the run. Without clang they are left out on a
# developer's machine (said so), but on CI (CI=true) they must run: there a missing clang
# fails the run (run-fuzzers.sh names the packages).
fuzz_status=0
if [ "${CI:-}" = true ] || command -v clang++ > /dev/null || command -v clang++-14 > /dev/null; then
    "$root/tools/run-fuzzers.sh" || fuzz_status=$?
else
    echo "test.sh: clang not found: the fuzz targets are not run (Debian: apt-get install clang libclang-rt-14-dev)" >&2
fi

# The Debian package: built, checked with lintian, installed with apt-get, used by a host,
# removed (in throw-away overlays of /usr, /etc and /var; see the script). Before ctest, so
# that ctest's summary still closes the output.
"$root/scripts/test-package.sh"

# JUCE needs the window-manager atoms a real desktop would have created; -noreset keeps
# them alive between clients.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$root/scripts/run-tests-in-display.sh" "$build"

if [ "$fuzz_status" -ne 0 ]; then
    echo "test.sh: the fuzz targets failed (status $fuzz_status)" >&2
    exit "$fuzz_status"
fi
