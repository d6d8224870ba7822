#!/usr/bin/env bash
# lv2info, lilv's own view of the bundle: a MIDI plug-in (its class, labelled "MIDI Plugin" by
# the LV2 core, "MIDI" where an older bundle on the path labels it so) with no audio port.
# Usage: tests/lv2/midi-plugin.sh <bundle folder> <plug-in URI>
set -euo pipefail

bundle="$(cd "$1" && pwd)"
uri="$2"
info="$(LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" lv2info "$uri")"

fail() { echo "midi-plugin.sh: $1" >&2; echo "$info" | head -40 >&2; exit 1; }
grep -Eq "^[[:space:]]*Class:[[:space:]]*MIDI( Plugin)?[[:space:]]*$" <<< "$info" || fail "lv2info does not show the MIDI plug-in class"
! grep -q "lv2core#AudioPort" <<< "$info" || fail "lv2info shows an audio port"
grep -q "atom#AtomPort" <<< "$info" || fail "lv2info shows no atom port (MIDI in and out)"
echo "midi-plugin.sh: a MIDI plug-in with no audio port"
