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
if ! grep -q '^Found 0 errors' <<< "$report"; then
    echo "validate-bundle.sh: the LV2 data of $bundle has errors" >&2
    exit 1
fi
