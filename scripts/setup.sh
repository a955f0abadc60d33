#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the cross targets and the fuzzers need.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake g++ googletest libbenchmark-dev
  clang libclang-rt-14-dev
  g++-powerpc-linux-gnu g++-mips-linux-gnu g++-mipsel-linux-gnu g++-i686-linux-gnu
  qemu-user
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
