#!/usr/bin/env python3
"""Writes the API reference's page of QMI messages: for every message the library handles, its
service, id and name, its packer, its unpacker and the API function that sends it, all read from
the sources (qmi_sources.py), so the table cannot drift from the code.

Usage: message_table.py SOURCE_DIR OUTPUT.md"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qmi_sources  # noqa: E402


def main():
    top, output = sys.argv[1], sys.argv[2]
    src = qmi_sources.Sources(top)
    rows = {}
    for function, message in src.functions.items():
        if function.startswith("NUVSDKLITE_"):
            continue
        row = rows.setdefault(message, {"packer": [], "unpacker": [], "api": []})
        if function.startswith("PkQmi"):
            row["packer"].append(function)
            row["api"].extend(src.api.get(function, []))
        else:
            row["unpacker"].append(function)

    def order(message):
        shown, number, value, short = src.describe(message)
        return (shown.lower(), value, short)

    lines = [
        "QMI messages: packers, unpackers and API functions {#qmi_messages}",
        "==================================================",
        "",
        "Generated from the sources by `docs/api/message_table.py`: the id and name come from the",
        "service's message enumeration, the packer and unpacker are the functions of the codec",
        "module that names that enumerator, the API function is the one that calls the packer.",
        "A message with neither packer nor unpacker is left out. Service numbers are those of",
        "the public service enumerations; the SDK process's own services (FMS, DCS) have numbers",
        "of that process.",
        "",
        "| service | number | id | message | packer | unpacker | API function |",
        "|---|---|---|---|---|---|---|",
    ]

    def cell(names):
        return "<br>".join(n + "()" for n in sorted(set(names))) or "-"

    count = 0
    for message in sorted(rows, key=order):
        shown, number, value, short = src.describe(message)
        row = rows[message]
        lines.append("| %s | %s | 0x%04X | `%s` | %s | %s | %s |" % (
            shown, "0x%02X" % number if number is not None else "-", value, short,
            cell(row["packer"]), cell(row["unpacker"]), cell(row["api"])))
        count += 1
    lines += ["", "%d messages." % count, ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
