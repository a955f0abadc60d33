#!/bin/sh
# Every program answers --version with its name and the project's one version, on standard output,
# with exit status 0; and each installed one --help on standard output only (nothing on standard
# error), status 0.
#   check_versions.sh VERSION PROGRAM... (EMULATOR: the cross target's emulator, '|'-separated)
set -u
version=$1
shift
emulator=$(printf '%s' "${EMULATOR:-}" | tr '|' ' ')
failed=0
for program in "$@"; do
    name=$(basename "$program")
    # shellcheck disable=SC2086
    out=$($emulator "$program" --version 2>&1)
    rc=$?
    if [ "$rc" -ne 0 ] || [ "$out" != "$name $version" ]; then
        echo "$name --version: exit $rc, printed '$out'; expected '$name $version'"
        failed=1
    else
        echo "$out"
    fi
done
for program in "$@"; do
    name=$(basename "$program")
    [ "$name" = sdk_standin ] && continue # a test stand-in, not an installed program
    # shellcheck disable=SC2086
    err=$($emulator "$program" --help 2>&1 >/dev/null)
    # shellcheck disable=SC2086
    out=$($emulator "$program" --help 2>/dev/null)
    rc=$?
    if [ "$rc" -ne 0 ] || [ -z "$out" ] || [ -n "$err" ]; then
        echo "$name --help: exit $rc, $(printf '%s' "$out" | wc -l) lines on standard output, on standard error '$err'"
        failed=1
    fi
done
exit "$failed"
