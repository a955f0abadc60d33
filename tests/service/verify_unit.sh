#!/bin/sh
# systemd-analyze verify on modemd's template unit as the build configured it, with ExecStart
# pointing at the modemd just built (the unit names the installed one, which need not exist yet).
# Any complaint fails, also those systemd-analyze only warns about. Exit 77 (skip) without systemd.
#   usage: verify_unit.sh UNIT MODEMD
set -u
unit=$1 modemd=$2
command -v systemd-analyze >/dev/null 2>&1 || { echo "skipped: no systemd-analyze (package systemd)"; exit 77; }
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
grep -q '^ExecStart=/[^ ]*/modemd ' "$unit" || { echo "FAIL: $unit starts no modemd"; exit 1; }
sed "s#^ExecStart=/[^ ]*/modemd #ExecStart=$modemd #" "$unit" > "$dir/modemd@.service"
# An instance as the udev rule names it, and the template itself.
cp "$dir/modemd@.service" "$dir/modemd@cdc-wdm0.service"
for u in modemd@.service modemd@cdc-wdm0.service; do
    out=$(cd "$dir" && systemd-analyze verify --man=no "./$u" 2>&1)
    rc=$?
    if [ $rc -ne 0 ] || [ -n "$out" ]; then
        echo "FAIL: systemd-analyze verify $u (status $rc):"
        echo "$out"
        exit 1
    fi
done
echo "ok: $unit verified"
