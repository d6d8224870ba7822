#!/usr/bin/env bash
# Configures and builds everything (plug-ins, tests, benchmarks, tools) in build/.
# Usage: scripts/build.sh [extra ninja targets...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TRELLIX_BUILD_DIR:-$root/build}"

# ccache shares compiled JUCE modules between build folders and runs.
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" -- "$@"
