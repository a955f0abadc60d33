#!/bin/sh
# Installs the build into a temporary prefix, moves the prefix elsewhere (the package files must
# be relocatable), checks what is installed and that the package files carry the project version,
# builds the shipped C example (examples/modem_request.c: requests, and a callback for indications)
# against it through find_package and through pkg-config, and runs both against the SDK-process
# stand-in.
#   run_consumer_test.sh BUILD_DIR SDK_STANDIN C_COMPILER VERSION
set -eu
build=$1
sdk=$2
cc=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
example=$here/../../examples/modem_request.c
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/staged" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
mv "$tmp/staged" "$tmp/prefix"
prefix=$tmp/prefix
for f in include/modemapi/qaapi.h include/modemrt/notify.h lib/libmodemapi.a lib/libmodemrt.a \
         bin/memtrawl bin/dloadsim bin/modemd bin/modemctl bin/qmuxsim \
         lib/pkgconfig/modemapi.pc lib/cmake/modemapi/modemapiConfig.cmake \
         lib/cmake/modemapi/modemapiConfigVersion.cmake \
         share/man/man1/memtrawl.1 share/man/man1/dloadsim.1 share/man/man1/modemctl.1 \
         share/man/man1/qmuxsim.1 share/man/man8/modemd.8; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# man finds the installed pages where the prefix's share/man is on its path.
if command -v man >/dev/null 2>&1; then
    found=$(MANPATH="$prefix/share/man" man -w modemctl 2>&1)
    [ "$found" = "$prefix/share/man/man1/modemctl.1" ] || { echo "man -w modemctl: $found"; exit 1; }
fi
# Every installed header compiles on its own as C: none includes one that is not installed.
for h in "$prefix"/include/modemapi/*.h "$prefix"/include/modemrt/*.h; do
    printf '#include "%s"\n' "$h" | "$cc" -std=c11 -Wall -Werror -fsyntax-only -I"$prefix/include" -x c - \
        || { echo "does not compile against the prefix: $h"; exit 1; }
done

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
pcversion=$(pkg-config --modversion modemapi)
[ "$pcversion" = "$version" ] || { echo "modemapi.pc says $pcversion, the project $version"; exit 1; }

echo "--- find_package"
cmake -S "$here" -B "$tmp/cmake-build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$prefix" \
    -DMT_EXAMPLE_SOURCE="$example" -DMT_EXPECTED_VERSION="$version" >"$tmp/configure.log" 2>&1 \
    || { cat "$tmp/configure.log"; exit 1; }
cmake --build "$tmp/cmake-build" >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log"; exit 1; }

echo "--- pkg-config"
# shellcheck disable=SC2046
"$cc" -std=c11 -Wall -Wextra -Werror -o "$tmp/modem_request-pc" "$example" \
    $(pkg-config --cflags modemapi) $(pkg-config --libs modemapi)

# Each run starts the SDK-process stand-in itself and stops it at the end.
"$tmp/cmake-build/modem_request" "$sdk"
"$tmp/modem_request-pc" "$sdk"
echo "both builds of the example talked to the SDK process and received its indication"
