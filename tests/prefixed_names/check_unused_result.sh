#!/bin/sh
# A prefixed name whose plain function must have its result looked at keeps that check: a call
# that drops the result must not compile with -Werror, with this compiler and language.
#   usage: check_unused_result.sh COMPILER c|c++ INCLUDE_DIR
# One translation unit drops the result of each checked name, one call per line: it must fail,
# with an unused-result diagnostic on every one of those lines and on no other. A second one keeps
# every such result and drops those of the names declared unchecked: it must compile.
set -u
cc=$1
lang=$2
inc=$3
if ! command -v "$cc" >/dev/null 2>&1; then
    echo "SKIP: no $cc on this machine"
    exit 77
fi
case $lang in
c) std=-std=c11 ;;
*) std=-std=c++20 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checked='NUVSDKLITE_qmbuild(p, p, 0, 1, w)
NUVSDKLITEFW_qmunpackresp(p, p, 0, 1)
NUVSDKLITELIBSDP_GetByte(p, p)
NUVSDKLITE_PutWord(p, 1)
NUVSDKLITE_qmQmiGetResponseTLVlength(p)
NUVSDKLITE_PkQmiDmsZEKANuvGetFSN(w, p)
NUVSDKLITE_UpkQmiDmsZEKANuvGetFSN(p, r)'
unchecked='NUVSDKLITE_qmrelreqbkp()
NUVSDKLITEFW_slmemcpy(p, p, 1)
NUVSDKLITELIBSDP_piget16(&p)
NUVSDKLITELIBSDP_piput16(1, &p)'

# unit NAME: writes the translation unit NAME.src whose function body is read from standard input.
unit() {
    {
        echo '#include "modemapi/qmcore.h"'
        echo '#include "modemapi/qadms.h"'
        echo '#include "modemapi/byteorder.h"'
        echo 'void probe(BYTE *p, WORD *w, QmiDmsZEKANuvGetFSNResp *r);'
        echo 'void probe(BYTE *p, WORD *w, QmiDmsZEKANuvGetFSNResp *r) {'
        echo '    (void)p; (void)w; (void)r;'
        cat
        echo '}'
    } >"$work/$1.src"
}
build() {
    "$cc" -x "$lang" $std -c -o "$work/$1.o" -Wall -Wextra -Werror -I "$inc" "$work/$1.src" >"$work/$1.log" 2>&1
}

echo "$checked" | sed 's/$/;/' | unit dropped
if build dropped; then
    echo "FAIL ($cc, $lang): dropped results of prefixed names compile:"
    echo "$checked"
    exit 1
fi
want=$(grep -n '^NUVSDKLITE' "$work/dropped.src" | cut -d: -f1 | sort -n | tr '\n' ' ')
got=$(grep 'unused-result' "$work/dropped.log" | sed -n 's/^[^:]*dropped\.src:\([0-9]*\):.*/\1/p' | sort -n | uniq |
    tr '\n' ' ')
if [ "$want" != "$got" ]; then
    echo "FAIL ($cc, $lang): unused-result diagnostics on lines [$got], calls on lines [$want]:"
    cat -n "$work/dropped.src"
    cat "$work/dropped.log"
    exit 1
fi

{
    echo "$checked" | sed 's/^/    if (/; s/$/) return;/'
    echo "$unchecked" | sed 's/$/;/'
} | unit kept
if ! build kept; then
    echo "FAIL ($cc, $lang): used results, or results that may be dropped, do not compile:"
    cat "$work/kept.log"
    exit 1
fi
echo "prefixed names keep their unused-result check ($cc, $lang)"
