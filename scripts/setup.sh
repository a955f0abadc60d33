#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need, and nothing more.
# Usage: scripts/setup.sh JOB...   jobs: main native asan powerpc mips mipsel i686 fuzz bench
# Idempotent: does nothing when everything is already there. ccache is used when present but
# never installed here.
set -euo pipefail
packages=()
for job in "${@:-main}"; do
  case "$job" in
    main)                   packages+=(build-essential cmake) ;;
    native)                 packages+=(build-essential cmake googletest pkg-config libqmi-utils libqmi-glib-dev libmbim-glib-dev doxygen python3 python3-jsonschema groff-base systemd iproute2 jq gpsd gpsd-clients) ;;
    asan)                   packages+=(build-essential cmake googletest iproute2 jq) ;;
    powerpc|mips|mipsel|i686)
                            packages+=(build-essential cmake googletest qemu-user "g++-$job-linux-gnu" iproute2 jq) ;;
    fuzz)                   packages+=(build-essential cmake clang libclang-rt-14-dev) ;;
    bench)                  packages+=(build-essential cmake libbenchmark-dev valgrind libqmi-utils) ;;
    *) echo "setup.sh: unknown job: $job" >&2; exit 2 ;;
  esac
done
missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
