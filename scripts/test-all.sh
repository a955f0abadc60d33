#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: natively (Release, -O3), under ASan/UBSan,
# on the four emulated targets (qemu-user), plus a short run of every fuzz target, a build of the
# benchmarks with their instruction counts and a soak of modemd. Prints the wall time of each
# configuration at the end.
# Usage: scripts/test-all.sh [config...]   configs: native asan powerpc mips mipsel i686 fuzz bench
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

jobs=$(nproc)
configs=("$@")
[ ${#configs[@]} -gt 0 ] || configs=(native asan powerpc mips mipsel i686 fuzz bench)
fuzz_seconds=${FUZZ_SECONDS:-30}
failed=()
timings=()
started=$(date +%s)

setup_start=$(date +%s)
bash scripts/setup.sh "${configs[@]}"
timings+=("$(printf '%-8s %5ds' setup $(( $(date +%s) - setup_start )))")

configure_and_test() {   # name, cmake args...
  local name=$1; shift
  local dir="$top/build/$name"
  echo "=== [$name] configure and build"
  cmake -S "$top" -B "$dir" -DMT_TEST_SHARDS=4 "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { grep -B5 -A20 -m3 'error' "$dir.build.log" | head -80; tail -20 "$dir.build.log"; return 1; }
  echo "=== [$name] ctest"
  # Under qemu-user a child started from a many-threaded test program can hang before it runs (the
  # emulator's own locks across fork): a test that fails there runs once more, and a real fault
  # fails twice. Native and sanitizer runs get no second chance.
  local repeat=()
  [ "${MT_CTEST_REPEAT:-}" = "" ] || repeat=(--repeat "until-pass:$MT_CTEST_REPEAT")
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 900 "${repeat[@]}")
}

run_fuzzers() {
  local dir="$top/build/fuzz"
  echo "=== [fuzz] configure and build (clang, libFuzzer, ASan/UBSan)"
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_TESTS=OFF -DMT_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { tail -60 "$dir.build.log"; return 1; }
  local f
  for f in "$dir"/fuzz_*; do
    [ -x "$f" ] || continue
    echo "=== [fuzz] $(basename "$f") for ${fuzz_seconds}s"
    local work; work=$(mktemp -d)
    (cd "$work" && "$f" -max_total_time="$fuzz_seconds" -print_final_stats=0 >"$work/log" 2>&1) \
      || { tail -40 "$work/log"; rm -rf "$work"; return 1; }
    grep -E '^(#[0-9]+|Done)' "$work/log" | tail -1
    rm -rf "$work"
  done
}

build_bench() {
  local dir="$top/build/bench"
  echo "=== [bench] configure and build"
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMT_TESTS=OFF -DMT_BENCH=ON >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { tail -60 "$dir.build.log"; return 1; }
  echo "=== [bench] smoke run of the codec benchmarks"
  "$dir/bench/bench_codecs" --benchmark_min_time=0.01 >/dev/null || return 1
  echo "=== [bench] instructions per operation (callgrind)"
  bash "$top/bench/count_instructions.sh" "$dir/bench/bench_codecs" || return 1
  echo "=== [bench] firmware download: modemflash, qmi-firmware-update and the raw floor"
  "$dir/bench/bench_flash"
  echo "=== [bench] connection manager: 1 000 drop/reconnect cycles, resident memory flat"
  "$dir/bench/bench_connection" || return 1
  # Any lost, duplicated or misrouted answer fails the job (soak_modemd exits 1).
  echo "=== [bench] soak: modemd with 8 clients for 20 s, then 8 s with a fault every 40th request"
  "$dir/bench/soak_modemd" --seconds 20 || return 1
  "$dir/bench/soak_modemd" --seconds 8 --fault-every 40 || return 1
}

mkdir -p "$top/build"
for c in "${configs[@]}"; do
  t0=$(date +%s)
  case "$c" in
    native)  configure_and_test native -DCMAKE_BUILD_TYPE=Release || failed+=("$c") ;;
    asan)    configure_and_test asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_SANITIZE=ON -DMT_FAST_TEST_BUILD=ON \
               || failed+=("$c") ;;
    powerpc|mips|mipsel|i686)
      MT_CTEST_REPEAT=2 configure_and_test "$c" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT_FAST_TEST_BUILD=ON \
        --toolchain "$top/cmake/toolchains/$c-linux-gnu.cmake" || failed+=("$c") ;;
    fuzz)    run_fuzzers || failed+=("$c") ;;
    bench)   build_bench || failed+=("$c") ;;
    *) echo "unknown config: $c"; exit 2 ;;
  esac
  timings+=("$(printf '%-8s %5ds' "$c" $(( $(date +%s) - t0 )))")
done

total=${#configs[@]}
nfail=${#failed[@]}
echo
echo "=== wall time per configuration"
printf '%s\n' "${timings[@]}"
printf '%-8s %5ds\n' total $(( $(date +%s) - started ))
if [ "$nfail" -gt 0 ]; then
  echo "failed configurations: ${failed[*]}"
fi
echo "configurations: $((total - nfail)) passed, $nfail failed"
[ "$nfail" -eq 0 ]
