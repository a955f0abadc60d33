#!/bin/sh
# Every command in modemctl's tables (as its completion lists them) has its JSON Schema, the monitor
# lines and the error object theirs, and every schema is a valid one.
#   check_schemas.sh MODEMCTL PYTHON3 VALIDATOR SCHEMA_DIR
set -eu
modemctl=$1 python=$2 validator=$3 dir=$4
names="error monitor"
for service in $("$modemctl" --complete ""); do
    [ "$service" = monitor ] && continue
    for command in $("$modemctl" --complete "$service" ""); do
        names="$names $service-$command"
    done
done
count=$(echo "$names" | wc -w)
[ "$count" -gt 50 ] || { echo "only $count names from modemctl's tables: $names"; exit 1; }
exec "$python" "$validator" "$dir" --check $names
