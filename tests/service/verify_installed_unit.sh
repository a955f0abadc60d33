#!/bin/sh
# modemd's unit as `cmake --install --prefix /usr` with DESTDIR installs it: its ExecStart names
# /usr/bin/modemd (the prefix of the install, not the build's, and without DESTDIR), it uses
# RuntimeDirectory=, and systemd-analyze verify accepts it (with ExecStart pointed at the DESTDIR's
# /usr/bin/modemd, which this machine need not have under /usr). Exit 77 (skip) without systemd-analyze.
#   usage: verify_installed_unit.sh BUILD_DIR
set -u
build=$1
command -v systemd-analyze >/dev/null 2>&1 || { echo "skipped: no systemd-analyze (package systemd)"; exit 77; }
dest=$(mktemp -d) || exit 1
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: install"; exit 1; }
unit=$dest/usr/lib/systemd/system/modemd@.service
[ -f "$unit" ] || { echo "FAIL: no $unit"; exit 1; }
grep -q '^ExecStart=/usr/bin/modemd --device /dev/%i ' "$unit" || { echo "FAIL: ExecStart:"; grep ExecStart "$unit"; exit 1; }
grep -q '^RuntimeDirectory=modemapi$' "$unit" || { echo "FAIL: no RuntimeDirectory=modemapi"; exit 1; }
[ -x "$dest/usr/bin/modemd" ] || { echo "FAIL: no $dest/usr/bin/modemd"; exit 1; }
check=$dest/check
mkdir "$check"
sed "s#^ExecStart=/usr/bin/modemd #ExecStart=$dest/usr/bin/modemd #" "$unit" > "$check/modemd@.service"
cp "$check/modemd@.service" "$check/modemd@cdc-wdm0.service"
for u in modemd@.service modemd@cdc-wdm0.service; do
    out=$(cd "$check" && systemd-analyze verify --man=no "./$u" 2>&1)
    rc=$?
    if [ $rc -ne 0 ] || [ -n "$out" ]; then
        echo "FAIL: systemd-analyze verify $u (status $rc):"
        echo "$out"
        exit 1
    fi
done
echo "ok: $unit names /usr/bin/modemd and verifies"
