"""What the library's sources say about each QMI message: its service and id (the message
enumerations of include/modemapi), its packer and unpacker (the codec module whose function names
the message's enumerator), the module's own description, the TLV each per-TLV helper handles (the
modules' TLV maps) and the API function that calls the packer. Shared by the header filter of the
API reference and the message table."""

import glob
import os
import re

COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
ENUM = re.compile(r"typedef\s+enum\s+(\w+)\s*\{(.*?)\}\s*(\w+)\s*;", re.S)
ENUMERATOR = re.compile(r"(\w+)\s*=\s*(-?(?:0[xX][0-9A-Fa-f]+|\d+))")
# A function defined at the start of a line: its name, and its body, on the same line or up to the
# closing brace at the start of a line.
DEFINITION = re.compile(r"^[A-Za-z_][\w \*:]*?\b(\w+)\s*\(([^)]*)\)\s*\{([^\n]*\}[ \t]*$|.*?^\})",
                        re.S | re.M)
MAP_ENTRY = re.compile(r"\{\s*(eTLV_\w+)\s*,\s*(\w+)\s*\}")
LEADING_COMMENT = re.compile(r"\A((?://[^\n]*\n)+)")

# The services by the suffix of their message enumeration (eQMIMessageDMS -> DMS): the name shown.
# Their numbers come from the public enumerations of service numbers (eQMI_SVC_<NAME>, and
# eQMI_SDK_SVC_<NAME> for the SDK process's own services, FMS and DCS).
SERVICES = {
    "QOS": "QoS", "AUDIO": "Audio", "VOICE": "Voice", "OMADM": "OMA-DM", "NuvOMADM": "OMA-DM (vendor)",
    "NUVAUDIO": "M2M audio", "FMS": "FMS (SDK process)", "FMSDms": "FMS over DMS",
    "DCS": "DCS (SDK process)",
}
SERVICE_NUMBER_KEY = {"OMADM": "OMA", "NuvOMADM": "", "FMSDms": "DMS"}


def strip_comments(text):
    return COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)


class Sources:
    def __init__(self, top):
        self.top = top
        self.messages = {}    # enumerator -> (service key, id)
        self.functions = {}   # packer/unpacker -> enumerator
        self.summaries = {}   # packer/unpacker/helper -> the module's leading comment
        self.helper_tlv = {}  # helper -> (TLV enumerator, its value or None, message enumerator)
        self.tlv_values = {}  # TLV enumerator -> value
        self.api = {}         # packer -> API functions calling it
        self.service_numbers = {}  # service name in capitals -> number
        self._read_headers()
        self._read_modules()

    def _read_headers(self):
        for path in sorted(glob.glob(os.path.join(self.top, "include/modemapi/*.h"))):
            text = strip_comments(open(path, encoding="utf-8").read())
            for m in ENUM.finditer(text):
                name = m.group(3)
                for e in ENUMERATOR.finditer(m.group(2)):
                    value = int(e.group(2), 0)
                    cbk = re.match(r"eQMI_CBK_(\w+)_MESSAGE$", name)
                    if name.startswith("eQMIMessage") or cbk:
                        key = cbk.group(1) if cbk else name[len("eQMIMessage"):]
                        if not e.group(1).endswith(("_ENUM_BEGIN", "_ENUM_END")):
                            self.messages.setdefault(e.group(1), (key, value))
                    elif re.match(r"eQMI_(SDK_)?SVC_", e.group(1)):
                        self.service_numbers.setdefault(re.sub(r"^eQMI_(SDK_)?SVC_", "", e.group(1)), value)
                    elif e.group(1).startswith("eTLV_"):
                        self.tlv_values.setdefault(e.group(1), value)

    def _read_modules(self):
        paths = sorted(glob.glob(os.path.join(self.top, "pkgs/qa/**/src/*.cpp"), recursive=True)
                       + glob.glob(os.path.join(self.top, "runtime/qa/*.cpp"))
                       + glob.glob(os.path.join(self.top, "runtime/notify/*.cpp")))
        bodies = {}  # function -> (body, module summary, defined in an API module)
        for path in paths:
            raw = open(path, encoding="utf-8").read()
            lead = LEADING_COMMENT.match(raw)
            summary = " ".join(l.lstrip("/").strip() for l in lead.group(1).splitlines()) if lead else ""
            for m in DEFINITION.finditer(strip_comments(raw)):
                bodies.setdefault(m.group(1), (m.group(3), summary, "/api/src/" in path))

        def message_in(body, depth=0):
            for token in re.findall(r"\beQMI_\w+", body):
                if token in self.messages:
                    return token
            if depth == 0:  # a codec function that hands over to the runtime's packer or unpacker
                for callee in re.findall(r"\b(\w+)\s*\(", body):
                    callee = callee[len("NUVSDKLITE_"):] if callee.startswith("NUVSDKLITE_") else callee
                    if callee in bodies:
                        found = message_in(bodies[callee][0], 1)
                        if found:
                            return found
            return None

        for name, (body, summary, is_api) in bodies.items():
            if re.match(r"(NUVSDKLITE_)?(Pk|Upk)Qmi", name):
                self.summaries[name] = summary
                message = message_in(body)
                if message:
                    self.functions[name] = message
            if is_api:
                for packer in re.findall(r"\b((?:NUVSDKLITE_)?PkQmi\w+)\s*\(", body):
                    self.api.setdefault(packer, []).append(name)
        for name, message in self.functions.items():
            body, summary, _ = bodies[name]
            for tlv, helper in MAP_ENTRY.findall(body):
                if helper != "qmUnpackTlvResultCode":
                    self.helper_tlv.setdefault(helper, (tlv, self.tlv_values.get(tlv), message))
                    self.summaries.setdefault(helper, summary)

    def message_of(self, function):
        return self.functions.get(function)

    def describe(self, enumerator):
        """'DMS 0x0025 GET_IDS' parts: service shown, service number, id, short name."""
        key, value = self.messages[enumerator]
        shown = SERVICES.get(key, key)
        number = self.service_numbers.get(SERVICE_NUMBER_KEY.get(key, key).upper())
        short = enumerator
        for prefix in ("eQMI_CBK_" + key.upper() + "_", "eQMI_" + key.upper() + "_", "eQMI_"):
            if short.startswith(prefix):
                short = short[len(prefix):]
                break
        return shown, number, value, short

