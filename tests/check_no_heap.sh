#!/usr/bin/env bash
# Fails when any object of the given static library references the heap: malloc, calloc, realloc,
# free, or any form of operator new or delete.  Usage: check_no_heap.sh NM LIBRARY.a
set -euo pipefail
nm_tool=$1
lib=$2
hits=$("$nm_tool" -u -A "$lib" | grep -E '[[:space:]](malloc|calloc|realloc|free|_Znw[jm].*|_Zna[jm].*|_Zdl[Pv].*|_Zda[Pv].*)(@.*)?$' || true)
if [ -n "$hits" ]; then
  echo "heap references in $lib:"
  echo "$hits"
  exit 1
fi
echo "no heap references in $(basename "$lib")"
