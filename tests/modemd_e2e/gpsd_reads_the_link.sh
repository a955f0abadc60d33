#!/bin/sh
# gpsd (Debian's, an independent NMEA reader) reads modemd's NMEA link: qmuxsim with a fix, modemd
# --gnss --nmea-link on it, gpsd -N -n on a port of this test's own, and gpspipe -w must show a TPV
# of mode 3 at the emulator's fix; modemctl gnss fix --json must agree. Exits 77 (skipped) without
# gpsd or gpspipe.
#   usage: gpsd_reads_the_link.sh QMUXSIM MODEMD MODEMCTL
set -u
QMUXSIM=$1 MODEMD=$2 MODEMCTL=$3
GPSD=$(command -v gpsd || { [ -x /usr/sbin/gpsd ] && echo /usr/sbin/gpsd; })
[ -n "$GPSD" ] || { echo "gpsd not found (Debian package gpsd): skipped"; exit 77; }
command -v gpspipe >/dev/null || { echo "gpspipe not found (Debian package gpsd-clients): skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 not found (it picks a free port): skipped"; exit 77; }

dir=$(mktemp -d /tmp/gpsd-link-XXXXXX)
mkdir -m 700 "$dir/ipc"
pids=
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$dir"/*.log "$dir"/*.json; do [ -f "$f" ] && { echo "--- $f"; tail -n 30 "$f"; }; done
    exit 1
}
# Waits up to 30 s for a command to succeed.
await() {
    i=0
    until "$@"; do
        i=$((i + 1))
        [ $i -ge 300 ] && return 1
        sleep 0.1
    done
}

"$QMUXSIM" --link "$dir/modem" --fix 48.1173,11.5167,545.4 >"$dir/qmuxsim.log" 2>&1 &
pids="$pids $!"
await test -e "$dir/modem" || fail "qmuxsim did not come up"
"$MODEMD" --device "$dir/modem" --ipc-dir "$dir/ipc" --no-qmi-proxy --gnss --nmea-link "$dir/nmea" \
    >"$dir/modemd.log" 2>&1 &
pids="$pids $!"
await grep -q "position session 0 started" "$dir/modemd.log" || fail "modemd started no position session"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$GPSD" -N -n -S "$port" -P "$dir/gpsd.pid" "$dir/nmea" >"$dir/gpsd.log" 2>&1 &
pids="$pids $!"
# gpsd listens once it has set up; gpspipe is retried until it connects.
await sh -c "timeout 5 gpspipe -w -n 1 127.0.0.1:$port >/dev/null 2>&1" || fail "gpsd does not listen on $port"
timeout 60 gpspipe -w -n 14 "127.0.0.1:$port" >"$dir/gpspipe.json" 2>"$dir/gpspipe.log"
tpv=$(grep '"class":"TPV"' "$dir/gpspipe.json" | grep '"mode":3' | tail -n 1)
[ -n "$tpv" ] || fail "no TPV of mode 3 from gpsd"
echo "$tpv" | grep -q '"lat":48\.1173000' || fail "TPV latitude: $tpv"
echo "$tpv" | grep -q '"lon":11\.5167000' || fail "TPV longitude: $tpv"
echo "$tpv" | grep -q '"altMSL":545\.4' || fail "TPV altitude: $tpv"
echo "gpsd: $tpv"

fix=$("$MODEMCTL" --ipc-dir "$dir/ipc" --json gnss fix --wait 20) || fail "modemctl gnss fix: $fix"
echo "$fix" | grep -q '"latitude":48\.117300,"longitude":11\.516700,"altitude_m":545\.4' || fail "modemctl: $fix"
echo "modemctl: $fix"
exit 0
