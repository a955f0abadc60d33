#!/bin/sh
# Runs the example against the SDK program, each in its own process: starts sdk_standin, runs
# modem_request, stops sdk_standin.  Usage: run_example.sh SDK_STANDIN MODEM_REQUEST [EMULATOR...]
set -u
sdk=$1
example=$2
shift 2
"$@" "$sdk" &
sdkpid=$!
"$@" "$example"
rc=$?
kill -TERM "$sdkpid" 2>/dev/null
wait "$sdkpid"
exit "$rc"
