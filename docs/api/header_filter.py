#!/usr/bin/env python3
"""The public headers as the API reference shows them, line for line, without changing the
headers: build_reference.py hands Doxygen these filtered copies.

- The header's leading comment describes the file; a comment on a line of its own describes what
  follows it, unless a blank line follows (a section note: it stays a plain comment); a comment
  after code on the same line describes that code.
- Everything the header declares joins the group of its service (groups.dox).
- A packer (PkQmi...) or unpacker (UpkQmi...) is described from the sources: the QMI message whose
  id it packs or checks (service, id, name), what its codec module says it sends or reads, and the
  API function that calls it (qmi_sources.py).
- A per-TLV helper, recognised by its signature (BYTE *pBuf, BYTE *pParam) or
  (BYTE *pTlvData, BYTE *pResp), joins the service's helper group, apart from the entry points,
  described by the TLV and message its codec module's map gives it.

Usage: header_filter.py HEADER (prints the filtered header)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qmi_sources  # noqa: E402

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Header -> group (groups.dox defines them and their order).
GROUP_OF_HEADER = {
    "qaapi.h": "api",
    "qacbk.h": "indications", "notify.h": "indications",
    "qmcore.h": "core", "amapi.h": "core", "qmerrno.h": "core", "qmtypes.h": "core",
    "ciipc.h": "core", "osapi.h": "core", "byteorder.h": "core", "er_sdk.h": "core",
    "qadms.h": "svc_dms", "qadmssim.h": "svc_dms", "qacbkdms.h": "svc_dms",
    "qanas.h": "svc_nas", "qacbknas.h": "svc_nas",
    "qawds.h": "svc_wds", "qacbkwds.h": "svc_wds",
    "qawda.h": "svc_wda",
    "qawms.h": "svc_wms", "qacbkwms.h": "svc_wms", "smspdu.h": "svc_wms",
    "qapds.h": "svc_pds", "qacbkpds.h": "svc_pds",
    "qauim.h": "svc_uim", "qacbkuim.h": "svc_uim",
    "qavoice.h": "svc_voice", "qacbkvoice.h": "svc_voice",
    "qaqos.h": "svc_qos", "qacbkqos.h": "svc_qos",
    "qaims.h": "svc_ims", "qacbkims.h": "svc_ims",
    "qaomadm.h": "svc_omadm", "qaomadmvendor.h": "svc_omadm", "qacbkomadm.h": "svc_omadm",
    "qacat.h": "svc_cat", "qacbkcat.h": "svc_cat",
    "qaloc.h": "svc_loc",
    "qasar.h": "svc_sar", "qarms.h": "svc_rms",
    "qaaudio.h": "svc_audio", "qam2maudio.h": "svc_audio",
    "qafms.h": "sdk_services", "qadcs.h": "sdk_services", "qacbkfms.h": "sdk_services",
    "qacbkdcs.h": "sdk_services", "qmsdksvc.h": "sdk_services", "qaradio.h": "sdk_services",
    "hdlc.h": "images", "imcrc.h": "images", "imimage.h": "images", "imssdp.h": "images",
}

# A function declared at the start of a line (QM_CHECKRETURN and return type first).
DECLARATION = re.compile(r"^(?:QM_CHECKRETURN\s+|QM_NORETURN\s+)?(?:const\s+|struct\s+)?[A-Za-z_]\w*[\s\*]+(\w+)\s*\(")
MACRO_STATEMENT = re.compile(r"^[A-Z][A-Z0-9_]*\(.*\);\s*$")
BUILDER = re.compile(r"\(\s*BYTE\s*\*\s*pBuf\s*,\s*BYTE\s*\*\s*pParam\s*\)")
READER = re.compile(r"\(\s*BYTE\s*\*\s*pTlvData\s*,\s*BYTE\s*\*\s*pResp\s*\)")


def escape(text):
    """Comment text as Doxygen reads it literally: <...> is no HTML tag, #name no link request."""
    return text.replace("<", "\\<").replace(">", "\\>").replace("#", "\\#")


def message_text(src, enumerator):
    shown, number, value, short = src.describe(enumerator)
    where = "%s (service 0x%02X)" % (shown, number) if number is not None else shown
    return "%s message 0x%04X %s (%s)" % (where, value, short, enumerator)


def codec_doc(src, name, group):
    message = src.message_of(name)
    if not message:
        return None
    indication = "_IND" in message or name.endswith("Ind")
    packer = re.match(r"(NUVSDKLITE_)?PkQmi", name) is not None
    if packer:
        what = "Packs the request of the %s into the request buffer." % message_text(src, message)
    elif indication:
        what = "Unpacks the indication %s into the caller's record." % message_text(src, message)
    else:
        what = "Unpacks the response to the %s into the caller's destinations." % message_text(src, message)
    parts = [what]
    summary = src.summaries.get(name)
    if summary:
        parts.append("The codec module: " + escape(summary))
    callers = src.api.get(name) or src.api.get(re.sub(r"^Upk", "Pk", name)) or []
    if callers:
        parts.append("API function: " + ", ".join(c + "()" for c in callers) + ".")
    parts.append("Parameters, buffers and results: @ref codec_conventions.")
    return "/** " + " ".join(parts) + " @ingroup " + group + " */ "


def helper_doc(src, name, line, group):
    builds = BUILDER.search(line) is not None
    found = src.helper_tlv.get(name)
    if found:
        tlv, value, message = found
        tlv_text = "TLV 0x%02X (%s)" % (value, tlv) if value is not None else "TLV %s" % tlv
        of = " of the " + message_text(src, message)
    else:
        tlv_text, of = "one TLV", ""
    if builds:
        what = "Per-TLV helper: writes the value of %s%s from the request record pParam." % (tlv_text, of)
    else:
        what = "Per-TLV helper: reads the value of %s%s into the record pResp." % (tlv_text, of)
    return ("/** " + what + " Called through its message's TLV map by the packer or unpacker; "
            "see @ref codec_helpers. @ingroup " + group + "_tlv */ ")


def convert_comments(lines, name):
    """Plain comments to doc comments, line for line. Returns the lines and the indices of the
    lines on which a doc comment of what follows ends."""
    out = []
    doc_ends = set()
    i = 0
    first = True
    while i < len(lines):
        line = lines[i]
        start = line.find("/*")
        if start < 0 or line.startswith("/**", start):
            out.append(line)
            i += 1
            continue
        # The comment's extent.
        j = i
        end = line.find("*/", start + 2)
        while end < 0 and j + 1 < len(lines):
            j += 1
            end = lines[j].find("*/")
        block = lines[i:j + 1]
        own_line = line[:start].strip() == ""
        following = lines[j + 1].strip() if j + 1 < len(lines) else ""
        # Only the comment's own text is escaped, not code around it.
        body = list(block)
        if len(body) == 1:
            body[0] = line[:start] + escape(line[start:end + 2]) + line[end + 2:]
        else:
            body[0] = line[:start] + escape(line[start:])
            body[1:-1] = [escape(b) for b in body[1:-1]]
            body[-1] = escape(block[-1][:end + 2]) + block[-1][end + 2:]
        if first and own_line:
            body[0] = body[0].replace("/*", "/** @file " + name + " ", 1)
            first = False
        elif own_line and following != "" and following not in ("QM_BEGIN_DECLS", "QM_END_DECLS") and \
                (following.startswith("#define") or not following.startswith(("#", "/*"))):
            body[0] = body[0].replace("/*", "/**", 1)
            doc_ends.add(j)
        elif not own_line:
            body[0] = body[0].replace("/*", "/**<", 1)
        out.extend(body)
        i = j + 1
    return out, doc_ends


def filter_header(path, src):
    name = os.path.basename(path)
    lines = open(path, encoding="utf-8").read().split("\n")
    group = GROUP_OF_HEADER.get(name)
    lines, doc_ends = convert_comments(lines, name)
    described_by = None  # the first function of a run of declarations under one comment
    for n, line in enumerate(lines):
        if MACRO_STATEMENT.match(line):
            lines[n] = ""  # a compile-time check such as a static assertion, no declaration
            continue
        m = None if line.startswith("typedef") else DECLARATION.match(line)
        if n - 1 in doc_ends:
            described_by = m.group(1) if m else None
            continue
        if not line.strip() or line.lstrip().startswith(("/*", "#")):
            described_by = None
        if not m:
            continue
        fn = m.group(1)
        doc = None
        if group and (BUILDER.search(line) or READER.search(line)) and \
                (group.startswith("svc_") or group == "sdk_services"):
            doc = helper_doc(src, fn, line, group)
        elif group and re.match(r"(NUVSDKLITE_)?(Pk|Upk)Qmi", fn):
            doc = codec_doc(src, fn, group)
        if doc is None and described_by:
            # One comment above several declarations describes each of them.
            doc = "/** @copydoc %s() */ " % described_by
        if doc:
            lines[n] = doc + line
    if group:
        # The whole header joins its group, on its first line so that line numbers stay.
        lines[0] = "/** @addtogroup %s */ /** @{ */ " % group + lines[0]
        lines.append("/** @} */")
    return "\n".join(lines)


if __name__ == "__main__":
    sys.stdout.write(filter_header(sys.argv[1], qmi_sources.Sources(TOP)))
