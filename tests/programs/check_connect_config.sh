#!/bin/sh
# modemd --check-config: the installed sample passes; a password is shown as (set), never itself; a
# bad file is refused with exit status 2 and its file, line and reason on standard error.
# usage: check_connect_config.sh MODEMD SAMPLE   (EMULATOR: the target's emulator, words joined by '|')
set -u
modemd=$1 sample=$2
run() { if [ -n "${EMULATOR:-}" ]; then $(echo "$EMULATOR" | tr '|' ' ') "$@"; else "$@"; fi; }
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run "$modemd" --check-config "$sample" > "$dir/out" 2>&1 || fail "the sample is refused: $(cat "$dir/out")"
grep -qx 'name=home' "$dir/out" || fail "no name=home in: $(cat "$dir/out")"

printf 'apn=internet.example\nuser=u\npassword=Sesame-42\n' > "$dir/secret.conf"
run "$modemd" --check-config "$dir/secret.conf" > "$dir/out" 2>&1 || fail "a good file refused: $(cat "$dir/out")"
grep -qx 'password=(set)' "$dir/out" || fail "password not shown as (set): $(cat "$dir/out")"
! grep -q 'Sesame-42' "$dir/out" || fail "the password was printed"

printf 'apn=internet.example\n# a comment\nip-family=5\n' > "$dir/bad.conf"
run "$modemd" --check-config "$dir/bad.conf" > "$dir/out" 2> "$dir/err"
status=$?
[ "$status" -eq 2 ] || fail "a bad file exits $status, not 2"
grep -q "bad.conf: line 3: ip-family must be 4, 6 or 4v6" "$dir/err" || fail "stderr: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "output on standard output: $(cat "$dir/out")"
echo "ok"
