#!/bin/sh
# Each manual page renders without a warning, names its program, and describes every option that
# the program's --help prints, so the page cannot fall behind the program.
#   check_man_pages.sh PROGRAM PAGE [PROGRAM PAGE]...
# Exit 77 (skipped) when groff is not installed.
set -u
command -v groff >/dev/null 2>&1 || { echo "groff is not installed: skipped"; exit 77; }
failed=0
while [ $# -ge 2 ]; do
    program=$1
    page=$2
    shift 2
    name=$(basename "$program")
    warnings=$(groff -ww -z -man "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page: groff warns:"
        echo "$warnings"
        failed=1
    fi
    if ! grep -q "^\.TH $(echo "$name" | tr '[:lower:]' '[:upper:]') " "$page"; then
        echo "$page: its .TH line does not name $name"
        failed=1
    fi
    help=$("$program" --help 2>&1)
    options=$(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    [ -n "$options" ] || { echo "$name --help printed no option"; failed=1; }
    for option in $options; do
        # In the page's source a dash is written \- .
        roff=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
        if ! grep -q -- "$roff" "$page"; then
            echo "$page: does not describe $option (printed by $name --help)"
            failed=1
        fi
    done
    [ "$failed" -ne 0 ] || echo "$page: renders cleanly, describes $(echo $options | wc -w) options"
done
exit "$failed"
