#!/bin/sh
# Runs the look-and-feel gallery: run_gallery.sh <gallery program> <output.png>
#
# The gallery moves the mouse pointer over a small window of its own to draw hover and press
# states, so it runs on a virtual display (xvfb-run, from the packages xvfb, xauth and
# x11-utils) whenever one can be started. No window manager runs there, so the two
# window-manager atoms JUCE expects are created first. Without xvfb-run it uses the current
# display, and with no display at all it still draws, showing resting states only.
set -e
program="$1"
output="$2"

if ! command -v xvfb-run >/dev/null 2>&1; then
    exec "$program" "$output"
fi

exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
    xprop -root -f WM_PROTOCOLS 32a -set WM_PROTOCOLS WM_DELETE_WINDOW &&
    xprop -root -f WM_STATE 32c -set WM_STATE 1 &&
    exec "$0" "$1"' "$program" "$output"
