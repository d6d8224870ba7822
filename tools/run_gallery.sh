#!/bin/sh
# Runs the look-and-feel gallery: run_gallery.sh <gallery program> <output.png>
# With no X display it starts a virtual one (xvfb-run, packages xvfb, xauth, x11-utils) and
# creates the window-manager atoms JUCE expects, since no window manager runs there.
set -e
program="$1"
output="$2"

if [ -n "$DISPLAY" ] && xprop -root >/dev/null 2>&1; then
    exec "$program" "$output"
fi

exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
    xprop -root -f WM_PROTOCOLS 32a -set WM_PROTOCOLS WM_DELETE_WINDOW &&
    xprop -root -f WM_STATE 32c -set WM_STATE 1 &&
    exec "$0" "$1"' "$program" "$output"
