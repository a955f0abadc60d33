#!/usr/bin/env python3
"""Builds the API reference and checks it: writes the QMI message table and the headers as the
reference shows them (header_filter.py), runs Doxygen on them, then fails
(exit 1) when Doxygen warned or when a function of the installed headers has no description,
naming each. Exit 0 prints where the reference is and what it holds.

Usage: build_reference.py SOURCE_DIR DOXYFILE OUTPUT_DIR DOXYGEN [RUNTIME_HEADER...]
(the library's headers are include/modemapi/*.h; the runtime's installed ones are named)"""

import glob
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import header_filter  # noqa: E402
import qmi_sources  # noqa: E402


def described(member):
    for tag in ("briefdescription", "detaileddescription"):
        node = member.find(tag)
        if node is not None and "".join(node.itertext()).strip():
            return True
    return False


def main():
    top, doxyfile, out, doxygen = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    subprocess.run([sys.executable, os.path.join(HERE, "message_table.py"), top,
                    os.path.join(out, "qmi_messages.md")], check=True)
    log = os.path.join(out, "doxygen-warnings.log")
    if os.path.exists(log):
        os.remove(log)
    shutil.rmtree(os.path.join(out, "headers"), ignore_errors=True)
    env = dict(os.environ, MT_DOCS_OUT=out)
    # The headers as the reference shows them (header_filter.py), line for line.
    src = qmi_sources.Sources(top)
    headers = sorted(glob.glob(os.path.join(top, "include", "modemapi", "*.h"))) + sys.argv[5:]
    for h in headers:
        folder = os.path.join(out, "headers", os.path.basename(os.path.dirname(h)))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, os.path.basename(h)), "w", encoding="utf-8") as f:
            f.write(header_filter.filter_header(h, src))
    run = subprocess.run([doxygen, doxyfile], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stdout + run.stderr)
        print("build_reference: doxygen failed (exit %d)" % run.returncode, file=sys.stderr)
        return 1
    warnings = [l for l in open(log, encoding="utf-8").read().splitlines() if l.strip()] \
        if os.path.exists(log) else []

    # Every installed header is in the reference (a header Doxygen skipped would hide its functions).
    missing = [h for h in headers
               if not os.path.exists(os.path.join(out, "xml", os.path.basename(h).replace("_", "__").replace(".h", "_8h.xml")))]
    for h in missing:
        print("not in the reference: " + h, file=sys.stderr)
    # Every header belongs to a group, so that nothing is found only under Files.
    ungrouped = [h for h in headers if os.path.basename(h) not in header_filter.GROUP_OF_HEADER]
    for h in ungrouped:
        print("in no group: %s (add it to GROUP_OF_HEADER in docs/api/header_filter.py)" % h, file=sys.stderr)

    # Every function declared in a header file of the reference, and whether it is described.
    functions, undocumented = 0, []
    for path in glob.glob(os.path.join(out, "xml", "*_8h.xml")):
        for member in ET.parse(path).getroot().iter("memberdef"):
            if member.get("kind") != "function":
                continue
            functions += 1
            if not described(member):
                where = member.find("location")
                undocumented.append("%s:%s: %s" % (where.get("file"), where.get("line"),
                                                    member.findtext("name")))
    for w in warnings:
        print("doxygen: " + w, file=sys.stderr)
    for u in sorted(undocumented):
        print("undocumented function: " + u, file=sys.stderr)
    if warnings or undocumented or missing or ungrouped or functions == 0:
        print("build_reference: %d doxygen warning(s), %d of %d functions undocumented"
              % (len(warnings), len(undocumented), functions), file=sys.stderr)
        return 1
    print("API reference: %s (%d functions, all documented; no doxygen warning)"
          % (os.path.join(out, "html", "index.html"), functions))
    return 0


if __name__ == "__main__":
    sys.exit(main())
