#!/usr/bin/env bash
# Runs ctest inside an X display (started by scripts/test.sh through xvfb-run).
set -euo pipefail
build="$1"

xprop -root -f WM_PROTOCOLS 32a -set WM_PROTOCOLS WM_DELETE_WINDOW >/dev/null 2>&1 || true
xprop -root -f WM_STATE 32c -set WM_STATE 1 >/dev/null 2>&1 || true

cd "$build"
ctest --output-on-failure --timeout 900
