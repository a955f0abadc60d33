#!/bin/sh
# A user's optimisation level is honoured: configured without a build type and with
# CMAKE_CXX_FLAGS=-Os (as for a size build), every C++ compile command's last -O is -Os (a default
# build type's -O2 would come after it). Only configures (compile_commands.json), builds nothing.
#   usage: check_user_flags.sh SOURCE_DIR
set -u
src=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cmake -S "$src" -B "$dir" -DCMAKE_CXX_FLAGS=-Os -DMT_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$dir/log" 2>&1 ||
    { cat "$dir/log"; exit 1; }
commands=$(grep '"command":.*c++\|"command":.*g++' "$dir/compile_commands.json")
[ -n "$commands" ] || { echo "FAIL: no C++ compile command"; exit 1; }
bad=$(printf '%s\n' "$commands" | while IFS= read -r line; do
    last=$(printf '%s\n' "$line" | grep -o ' -O[0-9a-z]*' | tail -n 1)
    [ "$last" = " -Os" ] || printf '%s\n' "$line"
done)
if [ -n "$bad" ]; then
    echo "FAIL: compile commands whose last optimisation level is not the user's -Os:"
    printf '%s\n' "$bad" | head -n 3
    exit 1
fi
echo "ok: $(printf '%s\n' "$commands" | wc -l) C++ compile commands end with the user's -Os"
