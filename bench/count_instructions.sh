#!/usr/bin/env bash
# Instructions per operation of codec benchmarks, counted by callgrind inside the measured operation
# and divided by the number of operations: a figure that does not move with the machine's load.
#   count_instructions.sh BENCH_CODECS [BENCHMARK_NAME...]
set -euo pipefail
bench=$1
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(
  BM_EmptyOperation BM_UnpackDmsGetSerialNumbers BM_PackDmsSetOperatingMode BM_UnpackDmsSetOperatingMode
  BM_PackSarSetRfState BM_UnpackSarGetRfState BM_PackVoiceBurstDTMF BM_UnpackVoiceGetCOLP
  BM_UnpackSmsRawRead BM_UnpackWdsGetPacketStatistics BM_UnpackUimGetCardStatusTwoCards
  BM_UnpackNasGetSignalStrength)
# The codec engine's goals, printed beside the figures (instructions per operation at most).
declare -A goal=(
  [BM_UnpackSmsRawRead]=400 [BM_UnpackWdsGetPacketStatistics]=400 [BM_UnpackUimGetCardStatusTwoCards]=1000
  [BM_UnpackNasGetSignalStrength]=500 [BM_UnpackDmsGetSerialNumbers]=250 [BM_PackDmsSetOperatingMode]=100
  [BM_UnpackVoiceGetCOLP]=500)
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-36s %14s %8s\n' benchmark instructions/op goal
for name in "${names[@]}"; do
  out="$tmp/$name.out"
  if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
      "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.05 >"$tmp/log" 2>&1; then
    tail -20 "$tmp/log"; exit 1
  fi
  ops=$(sed -n 's/^benchmark loop iterations: //p' "$tmp/log" | tail -1)
  ir=$(sed -n 's/^totals: //p' "$out" | awk '{print $1}')
  if [ -z "$ops" ] || [ "$ops" = 0 ] || [ -z "$ir" ]; then
    printf '%-36s %14s\n' "$name" "not found"; continue
  fi
  printf '%-36s %14s %8s\n' "$name" "$(( (ir + ops / 2) / ops ))" "${goal[$name]:-}"
done
