#!/bin/sh
# Installs the build into a temporary prefix, moves the prefix elsewhere (the package files must
# be relocatable), builds a plain C program against it through find_package and through
# pkg-config, and runs both against the SDK-process stand-in.
#   run_consumer_test.sh BUILD_DIR SDK_STANDIN C_COMPILER
set -eu
build=$1
sdk=$2
cc=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
sdkpid=""
cleanup() {
    [ -z "$sdkpid" ] || { kill -TERM "$sdkpid" 2>/dev/null || true; wait "$sdkpid" 2>/dev/null || true; }
    rm -rf "$tmp"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$tmp/staged" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
mv "$tmp/staged" "$tmp/prefix"
prefix=$tmp/prefix
for f in include/modemapi/qaapi.h lib/libmodemapi.a lib/libmodemrt.a bin/memtrawl bin/dloadsim \
         lib/pkgconfig/modemapi.pc lib/cmake/modemapi/modemapiConfig.cmake; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

echo "--- find_package"
cmake -S "$here" -B "$tmp/cmake-build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$prefix" \
    >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log"; exit 1; }
cmake --build "$tmp/cmake-build" >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log"; exit 1; }

echo "--- pkg-config"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046
"$cc" -std=c11 -Wall -Werror -o "$tmp/consumer-pc" "$here/consumer.c" \
    $(pkg-config --cflags modemapi) $(pkg-config --libs modemapi)

"$sdk" &
sdkpid=$!
"$tmp/cmake-build/consumer"
"$tmp/consumer-pc"
echo "both consumers talked to the SDK process"
