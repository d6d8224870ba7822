#!/bin/sh
# Runs a program on a virtual display: run_on_virtual_display.sh <program> [arguments...]
#
# Uses xvfb-run (packages xvfb, xauth and x11-utils) when it is there, else the current
# display. No window manager runs on the virtual display, so the two window-manager atoms
# JUCE expects are created first.
set -e

if ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$@"
fi

exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
    xprop -root -f WM_PROTOCOLS 32a -set WM_PROTOCOLS WM_DELETE_WINDOW &&
    xprop -root -f WM_STATE 32c -set WM_STATE 1 &&
    exec "$@"' sh "$@"
