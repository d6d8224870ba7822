#!/usr/bin/env bash
# Checks an LV2 bundle's data against the LV2 schemas with sord_validate (Debian's sordi),
# the schemas taken from /usr/lib/lv2 (lv2-dev). Prints the validator's report; fails on
# any finding of any kind, and on any file that is not valid Turtle.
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
total="$(sed -n 's/^Found \([0-9]*\) errors.*/\1/p' <<< "$report")"
# Any finding fails: the data holds nothing the schemas do not allow. A report without its
# count line (the validator did not finish) fails too.
if [ "${total:-}" != "0" ] || grep -q '^error:' <<< "$report"; then
    echo "validate-bundle.sh: the LV2 data of $bundle has ${total:-an unknown number of} findings" >&2
    exit 1
fi
echo "validate-bundle.sh: no findings"
