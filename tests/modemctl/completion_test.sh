#!/bin/bash
# The installed bash completion of modemctl, in bash, against the modemctl just built: what each
# partial command line completes to. Exit 77 (skip) without bash.
#   usage: completion_test.sh MODEMCTL COMPLETION_SCRIPT
set -u
modemctl=$1 script=$2
# shellcheck source=/dev/null
source "$script" || exit 1
fails=0
# expect "WORDS..." "EXPECTED": the line typed so far (the last word is the one completed; "" for a
# new word) and the completions, joined by spaces.
expect() {
    local line=$1 want=$2
    eval "COMP_WORDS=(\"\$modemctl\" $line)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _modemctl
    local got="${COMPREPLY[*]}"
    if [ "$got" != "$want" ]; then
        echo "FAIL: modemctl $line: got '$got', want '$want'"
        fails=$((fails + 1))
    fi
}
# What --help lists, from the same tables: every service, and every command of each.
services=$("$modemctl" --help | sed -n '/^Services:/,/^$/s/^  \([a-z]*\) .*/\1/p' | tr '\n' ' ')
services=${services% }
[ -n "$services" ] || { echo "FAIL: no services in modemctl --help"; exit 1; }
expect '""' "$services"
expect '--json --timeout 100 ""' "$services"
expect 's' "$(printf '%s\n' $services | grep '^s' | tr '\n' ' ' | sed 's/ $//')"
for service in $services; do
    commands=$("$modemctl" "$service" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p' | tr '\n' ' ')
    expect "$service \"\"" "${commands% }"
done
expect 'dms verify' "verify-pin"
expect 'dms set-' "set-operating-mode set-pin-protection"
expect 'dms verify-pin ""' ""
expect '--j' "--json"
expect 'nosuch ""' ""
dir=$(mktemp -d) && mkdir "$dir/sockets"
expect "--ipc-dir $dir/so" "$dir/sockets"
rm -rf "$dir"
complete -p modemctl >/dev/null || { echo "FAIL: no completion registered for modemctl"; fails=$((fails + 1)); }
[ $fails -eq 0 ] && echo "ok: completion"
exit $((fails > 0))
