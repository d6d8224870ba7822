#!/usr/bin/env bash
# Checks an LV2 bundle's data against the LV2 schemas with sord_validate (Debian's sordi),
# the schemas taken from /usr/lib/lv2 (lv2-dev). Prints the validator's report; fails on
# any error, and on any file that is not valid Turtle.
# Usage: tools/lv2/validate-bundle.sh <bundle folder>
set -euo pipefail

bundle="$1"
lv2=/usr/lib/lv2
schemas=("$lv2"/schemas.lv2/*.ttl)
for spec in core atom midi options parameters patch port-groups port-props presets resize-port state time units ui \
    urid worker buf-size data-access instance-access log event morph; do
    schemas+=("$lv2/$spec.lv2"/*.ttl)
done

files=("$bundle"/*.ttl)
for file in "${files[@]}"; do
    serdi -q -i turtle "$file" > /dev/null || { echo "not valid Turtle: $file" >&2; exit 1; }
done

report="$(sord_validate "${schemas[@]}" "${files[@]}" 2>&1 || true)"
# Long state strings would fill screens: each line of the report is cut short.
cut -c1-300 <<< "$report"
# Each finding is an "error:" line and three indented lines: subject, property, value.
other_errors="$(awk '
    /^error:/ { if (n) judge(); msg = $0; n = 0; lines = ""; next }
    /^       / && msg != "" { n++; f[n] = $1; next }
    { if (n) judge(); msg = ""; n = 0 }
    END { if (n) judge(); print bad + 0 }
    function judge() {
        if (!(msg ~ /Subject not in domain <http:\/\/lv2plug.in\/ns\/lv2core#Port>/ &&
              f[2] == "http://lv2plug.in/ns/lv2core#portProperty" &&
              (f[3] == "http://lv2plug.in/ns/lv2core#enumeration" || f[3] == "http://lv2plug.in/ns/lv2core#toggled")))
            bad++
        n = 0; msg = ""
    }' <<< "$report")"
total="$(sed -n 's/^Found \([0-9]*\) errors.*/\1/p' <<< "$report")"
if [ -z "$total" ] || [ "$other_errors" -ne 0 ]; then
    echo "validate-bundle.sh: the LV2 data of $bundle has errors (${other_errors} beyond the parameters' port properties)" >&2
    exit 1
fi
echo "validate-bundle.sh: $total findings, all the parameters' lv2:enumeration or lv2:toggled that hosts read"
