#!/usr/bin/env bash
# lv2info, lilv's own listing, names every factory preset of the bundle; and each preset
# lies in the bank named after its category (the data read as N-Triples with serdi).
# Usage: presets-listed.sh <bundle folder> <plug-in URI> <factory preset folder>
set -euo pipefail

bundle="$1"
uri="$2"
presets="$3"

info="$(LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" lv2info "$uri")"
# The preset names lv2info prints, between its "Presets:" line and the next heading.
listing="$(sed -n '/^\tPresets:/,/^\t[A-Z]/p' <<< "$info" | sed '1d;$d')"
triples="$(serdi -i turtle -o ntriples "$bundle/presets.ttl")"
label='<http://www.w3.org/2000/01/rdf-schema#label>'
bankOf='<http://lv2plug.in/ns/ext/presets#bank>'

failures=0
count=0
while IFS= read -r -d '' file; do
    relative="${file#"$presets"/}"
    category="${relative%%/*}"
    name="${relative#*/}"
    name="${name%.qvpreset}"
    count=$((count + 1))

    # Here-strings rather than pipes: grep -q stops reading early, which would fail the
    # writing side of a pipe.
    if ! grep -qF "$category/$name" <<< "$listing"; then
        echo "lv2info does not list $category/$name" >&2
        failures=$((failures + 1))
        continue
    fi

    preset="$(grep -F " $label \"$category/$name\" ." <<< "$triples" | cut -d' ' -f1)"
    bank="$(grep -F "$preset $bankOf " <<< "$triples" | cut -d' ' -f3)"
    if [ -z "$preset" ] || [ -z "$bank" ] || ! grep -qF "$bank $label \"$category\" ." <<< "$triples"; then
        echo "$category/$name is not in the bank \"$category\"" >&2
        failures=$((failures + 1))
    fi
done < <(find "$presets" -name '*.qvpreset' -print0 | sort -z)

listed="$(grep -c '/' <<< "$listing" || true)"
echo "$count factory presets, $listed presets listed by lv2info"
if [ "$count" -eq 0 ] || [ "$listed" -ne "$count" ]; then
    echo "presets-listed.sh: lv2info lists $listed presets for $count factory presets" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
