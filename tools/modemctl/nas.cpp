// modemctl's NAS commands (network access): the technology preference and the access overload
// class, read and set, packet-service attach and detach, network registration, the signal, the
// serving system and home network, and a network scan.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qanas.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of NAS.
constexpr WORD kQmiServiceNas = eQMI_SVC_NAS;

// The technologies of a preference, one bit each; no bit is automatic.
constexpr Name kTechnologies[] = {{0x01, "3gpp2"}, {0x02, "3gpp"}, {0x04, "amps-or-gsm"},
                                  {0x08, "cdma-or-wcdma"}, {0x10, "hdr"}, {0x20, "lte"}};
// One spelling shared by the printer and the parser, so "automatic" round-trips as mask 0.
constexpr char kAutomatic[] = "automatic";
constexpr Name kDurations[] = {{0, "permanent"}, {1, "power-cycle"}};
constexpr Name kPsActions[] = {{1, "attach"}, {2, "detach"}};
// Their values are the registration actions sent in the request, 1 for automatic and 2 for manual.
constexpr Name kRegistrations[] = {{1, "automatic"}, {2, "manual"}};
// Used both to parse the RAT argument of register-manual and to name radio interfaces in reports.
constexpr Name kRadioInterfaces[] = {{0x01, "cdma-1x"}, {0x02, "cdma-1xevdo"}, {0x04, "gsm"},
                                     {0x05, "umts"},    {0x08, "lte"},         {0x09, "td-scdma"},
                                     {0x03, "amps"},    {0x0C, "5g-nr"},       {0x00, "none"}};

// "automatic", or the technologies joined by '+', bits no name is given for as one number.
std::string technologies(unsigned long mask) {
    if (mask == 0) return kAutomatic;
    std::string out;
    unsigned long rest = mask;
    const auto join = [&out](const std::string &part) {
        if (!out.empty()) out.push_back('+');
        out.append(part);
    };
    for (const Name &t : kTechnologies) {
        if (!(mask & t.value)) continue;
        join(t.name);
        rest &= ~t.value;
    }
    if (rest) join(std::to_string(rest));
    return out;
}

// "automatic", names joined by '+' (each once), or a number up to 0xFFFF.
bool parseTechnologies(std::string_view arg, unsigned long *pMask) {
    if (arg == kAutomatic) {
        *pMask = 0;
        return true;
    }
    if (parseNumber(arg, 0xFFFF, pMask)) return true;
    unsigned long mask = 0;
    while (true) {
        const std::size_t plus = arg.find('+');
        const std::string_view word = arg.substr(0, plus);
        const Name *found = nullptr;
        for (const Name &t : kTechnologies) {
            if (word == t.name) found = &t;
        }
        if (!found || (mask & found->value)) return false;
        mask |= found->value;
        if (plus == std::string_view::npos) break;
        arg.remove_prefix(plus + 1);
    }
    *pMask = mask;
    return true;
}

eQCWWANError techPref(Context &ctx) {
    // kNotSent marks a field the modem did not fill in. The duration is printed only together with
    // the active preference it belongs to.
    ULONG active = kNotSent, duration = kNotSent, persistent = kNotSent;
    QmiNasGetTechPrefResp resp{};
    resp.pActiveTechPref = &active;
    resp.pDuration = &duration;
    resp.pPersistentTechPref = &persistent;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceNas, PkQmiNasGetTechPref, [&](BYTE *r) { return UpkQmiNasGetTechPref(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (active != kNotSent) {
        ctx.report.named("active", "Active preference", technologies(active).c_str(), active);
        ctx.report.named("duration", "Duration", nameOf(kDurations, duration), duration);
    }
    if (persistent != kNotSent)
        ctx.report.named("persistent", "Persistent preference", technologies(persistent).c_str(), persistent);
    return rc;
}

eQCWWANError setTechPref(Context &ctx) {
    unsigned long pref = 0, duration = 0;
    // ctx.args holds PREF and DURATION, the two arguments the command's row declares.
    if (!parseTechnologies(ctx.args[0], &pref)) {
        ctx.usageError = "nas set-technology-preference: bad preference '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    // The duration is "permanent", "power-cycle" or a number up to 0xFF.
    if (!parseNamed(kDurations, ctx.args[1], 0xFF, &duration)) {
        ctx.usageError = "nas set-technology-preference: bad duration '" + printable(ctx.args[1]) + "'";
        return kBadArguments;
    }
    QmiNasSetTechPrefResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas, [&](WORD *len, BYTE *p) { return PkQmiNasSetTechPref(len, p, pref, duration); },
        [&](BYTE *r) { return UpkQmiNasSetTechPref(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The report echoes the values requested; the preference is not read back from the modem.
    ctx.report.named("active", "Active preference", technologies(pref).c_str(), pref);
    ctx.report.named("duration", "Duration", nameOf(kDurations, duration), duration);
    return rc;
}

eQCWWANError accolc(Context &ctx) {
    // kByteNotSent marks a class the modem did not send, and then nothing is printed.
    BYTE value = kByteNotSent;
    QmiNasGetACCOLCResp resp{};
    resp.pAccolc = &value;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceNas, PkQmiNasGetACCOLC, [&](BYTE *r) { return UpkQmiNasGetACCOLC(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (value != kByteNotSent) ctx.report.number("accolc", "Access overload class", value);
    return rc;
}

// The service programming code unlocks the setting: it goes into the request and nowhere else.
eQCWWANError setAccolc(Context &ctx) {
    const std::string_view code = ctx.args[0];
    // The code must be exactly six ASCII digits: "000000" passes, while "12345" and "12a456" are
    // refused.
    bool digits = code.size() == 6;
    for (const char c : code) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        ctx.usageError = "nas set-accolc: the service programming code must be 6 digits";
        return kBadArguments;
    }
    unsigned long value = 0;
    if (!parseNumber(ctx.args[1], 15, &value)) {
        ctx.usageError = "nas set-accolc: the class must be a number from 0 to 15";
        return kBadArguments;
    }
    // Seven zeroed bytes keep the six digits NUL-terminated for the packer.
    CHAR spc[7] = {};
    for (std::size_t i = 0; i < 6; ++i) spc[i] = code[i];
    QmiNasSetACCOLCResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) { return PkQmiNasSetACCOLC(len, p, spc, static_cast<BYTE>(value)); },
        [&](BYTE *r) { return UpkQmiNasSetACCOLC(r, &resp); });
    // The local copy of the code is zeroed once the transaction returns, whether or not it
    // succeeded.
    for (CHAR &c : spc) c = 0;
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.number("accolc", "Access overload class", value);
    return rc;
}

// action is 1 to attach or 2 to detach, matching kPsActions for the report.
eQCWWANError psAction(Context &ctx, unsigned long action) {
    QmiNasInitiateAttachResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas, [&](WORD *len, BYTE *p) { return PkQmiNasInitiateAttach(len, p, action); },
        [&](BYTE *r) { return UpkQmiNasInitiateAttach(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("ps_action", "Packet service", nameOf(kPsActions, action), action);
    return rc;
}

eQCWWANError attach(Context &ctx) { return psAction(ctx, 1); }
eQCWWANError detach(Context &ctx) { return psAction(ctx, 2); }

eQCWWANError registerAutomatic(Context &ctx) {
    constexpr ULONG kAutomaticReg = 1;
    QmiNasInitiateNetworkRegistrationResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) { return PkQmiNasInitiateNetworkRegistration(len, p, kAutomaticReg, 0, 0, 0); },
        [&](BYTE *r) { return UpkQmiNasInitiateNetworkRegistration(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("registration", "Registration", nameOf(kRegistrations, kAutomaticReg), kAutomaticReg);
    return rc;
}

eQCWWANError registerManual(Context &ctx) {
    constexpr ULONG kManual = 2;
    unsigned long mcc = 0, mnc = 0, rat = 0;
    // Both are limited to 999, so the casts to WORD below never truncate.
    if (!parseNumber(ctx.args[0], 999, &mcc) || !parseNumber(ctx.args[1], 999, &mnc)) {
        ctx.usageError = "nas register-manual: MCC and MNC must be numbers from 0 to 999";
        return kBadArguments;
    }
    // The RAT is a name from kRadioInterfaces or a number up to 0xFF.
    if (!parseNamed(kRadioInterfaces, ctx.args[2], 0xFF, &rat)) {
        ctx.usageError = "nas register-manual: bad radio access technology '" + printable(ctx.args[2]) + "'";
        return kBadArguments;
    }
    QmiNasInitiateNetworkRegistrationResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) {
            return PkQmiNasInitiateNetworkRegistration(len, p, kManual, static_cast<WORD>(mcc), static_cast<WORD>(mnc),
                                                       rat);
        },
        [&](BYTE *r) { return UpkQmiNasInitiateNetworkRegistration(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("registration", "Registration", nameOf(kRegistrations, kManual), kManual);
    ctx.report.number("mcc", "MCC", mcc);
    ctx.report.number("mnc", "MNC", mnc);
    ctx.report.named("rat", "Radio access technology", nameOf(kRadioInterfaces, rat), rat);
    return rc;
}

constexpr Name kRegistrationStates[] = {
    {0, "not-registered"}, {1, "registered"}, {2, "searching"}, {3, "registration-denied"}, {4, "unknown"}};
constexpr Name kAttachStates[] = {{0, "unknown"}, {1, "attached"}, {2, "detached"}};
constexpr Name kSelectedNetworks[] = {{0, "unknown"}, {1, "3gpp2"}, {2, "3gpp"}};
// The modem's indicator is inverted: 0 means roaming is on.
constexpr Name kRoaming[] = {{0, "on"}, {1, "off"}};
constexpr Name kDataCapabilities[] = {{1, "gprs"},        {2, "edge"},      {3, "hsdpa"},    {4, "hsupa"},
                                      {5, "wcdma"},       {6, "cdma"},      {7, "evdo-rev0"}, {8, "evdo-reva"},
                                      {9, "gsm"},         {0x0A, "evdo-revb"}, {0x0B, "lte"}, {0x0C, "hsdpa-plus"},
                                      {0x0D, "dc-hsdpa-plus"}};
constexpr Name kScanResults[] = {{0, "success"}, {1, "aborted"}, {2, "radio-link-failure"}};

// part after out, with a '+' between them unless out is empty.
void join(std::string &out, std::string_view part) {
    if (!out.empty()) out.push_back('+');
    out.append(part);
}

// Only the low byte is looked up, so a negative int8 value such as -1 is looked up as 255.
const char *radioName(int radio) { return nameOf(kRadioInterfaces, static_cast<unsigned long>(radio & 0xFF)); }


// The radio interfaces joined by '+'.
std::string radios(const int8_t *list, unsigned n) {
    std::string out;
    for (unsigned i = 0; i < n; ++i) join(out, radioName(list[i]));
    return out.empty() ? "none" : out;
}

// Get Signal Strength's lists for a modem without Get Signal Info: {value, radio} entries of RSSI
// (magnitude of dBm) and ECIO (-0.5 dB), and the LTE values, into the radios' records.
struct StrengthLists {
    // The capacity of each list. Each count starts at this room and is passed together with its
    // array.
    static constexpr WORD kRoom = 8;
    WORD rssiCount = kRoom, ecioCount = kRoom;
    NasRadioValue rssi[kRoom]{}, ecio[kRoom]{};
    // Radio -2 is the same "not sent" mark that signal() sets on the current strength.
    NasRadioValue rsrq{0, -2};
    int16_t lteSnr = 0, lteRsrp = 0;
    int32_t io = 0;
    BYTE sinr = 0;
};
// The same radio interface codes as kRadioInterfaces, for the switches below.
constexpr int8_t kRadioCdma = 1, kRadioHdr = 2, kRadioGsm = 4, kRadioUmts = 5, kRadioLte = 8;
// The mask of Get Signal Strength's values: RSSI, ECIO, IO, SINR, RSRQ, LTE SNR and RSRP.
constexpr WORD kAllButErrorRates = 0x00EF;

void fromStrengthLists(const StrengthLists &s, NasCdmaSignal &cdma, NasHdrSignal &hdr, int8_t &gsm,
                       NasCdmaSignal &wcdma, NasLteSignal &lte) {
    // Each loop stops at the reported count or the room, whichever is smaller. An RSSI magnitude
    // of 70 becomes -70 dBm. HDR's SINR and IO and all of LTE's values are copied only when that
    // radio has an RSSI entry.
    for (WORD i = 0; i < s.rssiCount && i < s.kRoom; ++i) {
        const auto dbm = static_cast<int8_t>(-s.rssi[i].value);
        switch (s.rssi[i].radioInterface) {
        case kRadioCdma: cdma.rssi = dbm; break;
        case kRadioHdr: hdr.rssi = dbm, hdr.sinr = s.sinr, hdr.io = s.io; break;
        case kRadioGsm: gsm = dbm; break;
        case kRadioUmts: wcdma.rssi = dbm; break;
        case kRadioLte: lte.rssi = dbm, lte.rsrq = static_cast<int8_t>(s.rsrq.value), lte.rsrp = s.lteRsrp,
                        lte.snr = s.lteSnr; break;
        default: break;
        }
    }
    for (WORD i = 0; i < s.ecioCount && i < s.kRoom; ++i) {
        // ECIO is copied raw, still in -0.5 dB steps; signal() converts it when printing, the same
        // as for Get Signal Info's values.
        const auto ecio = static_cast<int16_t>(s.ecio[i].value);
        if (s.ecio[i].radioInterface == kRadioCdma) cdma.ecio = ecio;
        if (s.ecio[i].radioInterface == kRadioHdr) hdr.ecio = ecio;
        if (s.ecio[i].radioInterface == kRadioUmts) wcdma.ecio = ecio;
    }
}

// Every radio the modem measures (signal info), and the current strength (signal strength). A
// modem whose firmware predates Get Signal Info is asked Get Signal Strength for every radio's
// values instead; "source" in JSON names the message used.
eQCWWANError signal(Context &ctx) {
    NasCdmaSignal cdma{}, wcdma{};
    NasHdrSignal hdr{};
    NasLteSignal lte{};
    NasTdscdmaSignal td{};
    Nas5GSignal nr{};
    int8_t gsm = 0, rscp = 0;
    int16_t nrRsrq = 0;
    // A radio's values are there when its destination changed from this mark.
    constexpr int8_t kMark = -128;
    cdma.rssi = wcdma.rssi = hdr.rssi = lte.rssi = gsm = rscp = kMark;
    // TD-SCDMA's RSSI is 32 bits wide, so its mark is the lowest int32 value; the 5G values use
    // -32767.
    td.rssi = -2147483647 - 1;
    nr.rsrp = nrRsrq = -32767;
    QmiNasGetSignalInfoResp info{{}, &cdma, &hdr, &gsm, &wcdma, &lte, &rscp, &td, &nr, &nrRsrq};
    eQCWWANError rc = transact(ctx, kQmiServiceNas, PkQmiNasGetSignalInfo,
                               [&](BYTE *r) { return UpkQmiNasGetSignalInfo(r, &info); });
    // Only an unknown-message answer switches to the Get Signal Strength lists; any other failure
    // is returned as it is.
    const bool older = messageUnknown(rc);
    if (rc != eQCWWAN_ERR_NONE && !older) return rc;
    // Radio -2 stays in place when the modem sends no current strength, and then nothing is
    // printed for it.
    NasRadioValue current{-128, -2};
    QmiNasGetSignalStrengthResp strength{};
    strength.pSignalStrength = &current;
    StrengthLists lists;
    // The mask is sent only on the older path; the newer path sends none and attaches no lists, so
    // it receives only the current strength.
    WORD mask = kAllButErrorRates;
    if (older) {
        strength.pNumRssi = &lists.rssiCount, strength.pRssi = lists.rssi;
        strength.pNumEcio = &lists.ecioCount, strength.pEcio = lists.ecio;
        strength.pRsrq = &lists.rsrq, strength.pLteSnr = &lists.lteSnr, strength.pLteRsrp = &lists.lteRsrp;
        strength.pIo = &lists.io, strength.pSinr = &lists.sinr;
    }
    rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) { return PkQmiNasGetSignalStrength(len, p, older ? &mask : nullptr); },
        [&](BYTE *r) { return UpkQmiNasGetSignalStrength(r, &strength); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // A list not sent leaves its room as the count, over entries of no radio (0): none is taken.
    if (older) fromStrengthLists(lists, cdma, hdr, gsm, wcdma, lte);
    // The value is already JSON text, quotes included, and is shown only in JSON output.
    ctx.report.jsonOnly("source", older ? "\"signal-strength\"" : "\"signal-info\"");
    if (current.radioInterface != -2) {
        ctx.report.measure("strength_dbm", "Signal strength", current.value, 0, "dBm");
        ctx.report.text("strength_radio", "Signal radio", radioName(current.radioInterface));
    }
    Report &r = ctx.report;
    if (cdma.rssi != kMark) {
        r.measure("cdma_rssi_dbm", "CDMA RSSI", cdma.rssi, 0, "dBm");
        // ECIO is printed from half-dB steps: 12 gives -6.0 dB.
        r.measure("cdma_ecio_db", "CDMA ECIO", -0.5 * cdma.ecio, 1, "dB");
    }
    if (hdr.rssi != kMark) {
        r.measure("hdr_rssi_dbm", "HDR RSSI", hdr.rssi, 0, "dBm");
        r.measure("hdr_ecio_db", "HDR ECIO", -0.5 * hdr.ecio, 1, "dB");
        r.number("hdr_sinr_level", "HDR SINR level", hdr.sinr);
        r.measure("hdr_io_dbm", "HDR IO", hdr.io, 0, "dBm");
    }
    if (gsm != kMark) r.measure("gsm_rssi_dbm", "GSM RSSI", gsm, 0, "dBm");
    if (wcdma.rssi != kMark) {
        r.measure("wcdma_rssi_dbm", "WCDMA RSSI", wcdma.rssi, 0, "dBm");
        r.measure("wcdma_ecio_db", "WCDMA ECIO", -0.5 * wcdma.ecio, 1, "dB");
    }
    if (lte.rssi != kMark) {
        r.measure("lte_rssi_dbm", "LTE RSSI", lte.rssi, 0, "dBm");
        r.measure("lte_rsrq_db", "LTE RSRQ", lte.rsrq, 0, "dB");
        r.measure("lte_rsrp_dbm", "LTE RSRP", lte.rsrp, 0, "dBm");
        // SNR is in tenths of a dB: 85 gives 8.5 dB.
        r.measure("lte_snr_db", "LTE SNR", lte.snr / 10.0, 1, "dB");
    }
    if (rscp != kMark) r.measure("tdscdma_rscp_dbm", "TD-SCDMA RSCP", rscp, 0, "dBm");
    if (td.rssi != -2147483647 - 1) {
        r.measure("tdscdma_rssi_dbm", "TD-SCDMA RSSI", td.rssi, 0, "dBm");
        r.measure("tdscdma_ecio_db", "TD-SCDMA ECIO", td.ecio, 0, "dB");
        r.measure("tdscdma_sinr_db", "TD-SCDMA SINR", td.sinr, 0, "dB");
    }
    // 5G values count only when they moved off this function's mark and are not the library's "not
    // available" value; SNR is in tenths of a dB.
    if (nr.rsrp != -32767 && nr.rsrp != QA_NAS_5G_NOT_AVAILABLE) {
        r.measure("nr5g_rsrp_dbm", "5G NR RSRP", nr.rsrp, 0, "dBm");
        if (nr.snr != QA_NAS_5G_NOT_AVAILABLE) r.measure("nr5g_snr_db", "5G NR SNR", nr.snr / 10.0, 1, "dB");
    }
    if (nrRsrq != -32767 && nrRsrq != QA_NAS_5G_NOT_AVAILABLE) r.measure("nr5g_rsrq_db", "5G NR RSRQ", nrRsrq, 0, "dB");
    return rc;
}

eQCWWANError servingSystem(Context &ctx) {
    static NasServingSystem ss;
    static NasPlmn plmn;
    static NasByteList caps;
    static NasMncPcsDigit pcs;
    // The static records are reset on every call, so values from an earlier call never show. Each
    // then gets its own "not sent" mark: kByteNotSent, 0xFFFF, or kNotSent.
    ss = NasServingSystem{};
    ss.registrationState = kByteNotSent;
    plmn = NasPlmn{};
    caps = NasByteList{};
    pcs = NasMncPcsDigit{};
    BYTE roaming = kByteNotSent;
    WORD lac = 0xFFFF, tac = 0xFFFF;
    ULONG cid = kNotSent;
    plmn.mcc = 0xFFFF;
    QmiNasGetServingSystemResp resp{};
    resp.pServingSystem = &ss;
    resp.pRoamingIndicator = &roaming;
    resp.pDataCapabilities = &caps;
    resp.pCurrentPlmn = &plmn;
    resp.pLac = &lac;
    resp.pCellId = &cid;
    resp.pLteTac = &tac;
    resp.pMncPcsDigit = &pcs;
    const eQCWWANError rc = transact(ctx, kQmiServiceNas, PkQmiNasGetServingSystem,
                                     [&](BYTE *r) { return UpkQmiNasGetServingSystem(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    Report &r = ctx.report;
    if (ss.registrationState != kByteNotSent) {
        r.named("registration", "Registration", nameOf(kRegistrationStates, ss.registrationState), ss.registrationState);
        r.named("cs_attach", "CS", nameOf(kAttachStates, ss.csAttachState), ss.csAttachState);
        r.named("ps_attach", "PS", nameOf(kAttachStates, ss.psAttachState), ss.psAttachState);
        r.named("selected_network", "Selected network", nameOf(kSelectedNetworks, ss.selectedNetwork), ss.selectedNetwork);
        r.text("radio_interfaces", "Radio interfaces", radios(ss.radioInterfaces, ss.numRadioInterfaces));
    }
    if (plmn.mcc != 0xFFFF) {
        // An MNC has three digits only when the PCS-digit record names the same MCC and MNC as the
        // current PLMN: MCC 310 with MNC 26 prints "310-026" with the digit and "310-26" without.
        const bool three = pcs.hasPcsDigit && pcs.mcc == plmn.mcc && pcs.mnc == plmn.mnc;
        r.text("plmn", "PLMN", plmnText(plmn.mcc, plmn.mnc, three));
        r.text("description", "Description", plmn.description);
    }
    if (roaming != kByteNotSent) r.named("roaming", "Roaming", nameOf(kRoaming, roaming), roaming);
    if (caps.count) {
        std::string list;
        // Each data capability is named and joined by '+', in the order the modem sent them.
        for (BYTE i = 0; i < caps.count; ++i) join(list, nameOf(kDataCapabilities, caps.values[i]));
        r.text("data_capabilities", "Data capabilities", list);
    }
    if (lac != 0xFFFF) r.number("lac", "LAC", lac);
    if (cid != kNotSent) r.number("cell_id", "Cell id", cid);
    if (tac != 0xFFFF) r.number("lte_tac", "LTE TAC", tac);
    return rc;
}

eQCWWANError homeNetwork(Context &ctx) {
    static NasPlmn home;
    home = NasPlmn{};
    // An MCC still at 0xFFFF after the request means no home network was sent, and nothing is
    // printed.
    home.mcc = 0xFFFF;
    NasMncInfo mnc{};
    QmiNasGetHomeNetworkResp resp{};
    resp.pHomeNetwork = &home;
    resp.pMncInfo = &mnc;
    const eQCWWANError rc = transact(ctx, kQmiServiceNas, PkQmiNasGetHomeNetwork,
                                     [&](BYTE *r) { return UpkQmiNasGetHomeNetwork(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (home.mcc != 0xFFFF) {
        ctx.report.text("plmn", "PLMN", plmnText(home.mcc, home.mnc, mnc.includesPcsDigit != 0));
        ctx.report.text("description", "Description", home.description);
    }
    return rc;
}

// The status bits of a scanned network, as words.
std::string networkStatus(BYTE bits) {
    static constexpr const char *kBits[] = {"current", "available", "home", "roaming",
                                            "forbidden", "not-forbidden", "preferred", "not-preferred"};
    std::string out;
    for (int i = 0; i < 8; ++i)
        if (bits & (1u << i)) join(out, kBits[i]);
    return out.empty() ? "none" : out;
}

// The modem may take a minute: the request waits for --timeout (raise it on a real modem).
eQCWWANError scan(Context &ctx) {
    // Thirty-two entries per list, the same room that each count below starts at.
    static NasScanNetwork nets[32];
    static NasScanRadio rats[32];
    static NasScanPcsDigit pcs[32];
    WORD nNets = 32, nRats = 32, nPcs = 32;
    ULONG result = kNotSent;
    // No MCC is 0xFFFF: a list whose first entry still holds it afterwards was not sent.
    nets[0].mcc = rats[0].mcc = pcs[0].mcc = 0xFFFF;
    QmiNasPerformNetworkScanResp resp{{}, &nNets, nets, &nRats, rats, &nPcs, pcs, &result};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas, [&](WORD *len, BYTE *p) { return PkQmiNasPerformNetworkScan(len, p, nullptr); },
        [&](BYTE *r) { return UpkQmiNasPerformNetworkScan(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (nNets == 32 && nets[0].mcc == 0xFFFF) nNets = 0;
    if (nRats == 32 && rats[0].mcc == 0xFFFF) nRats = 0;
    if (nPcs == 32 && pcs[0].mcc == 0xFFFF) nPcs = 0;
    std::vector<Report> list;
    for (WORD i = 0; i < nNets; ++i) {
        bool three = false;
        const char *technology = "unknown";
        // The last matching entry wins. A network no entry matches keeps a two-digit MNC and
        // "unknown" technology.
        for (WORD k = 0; k < nPcs; ++k)
            if (pcs[k].mcc == nets[i].mcc && pcs[k].mnc == nets[i].mnc) three = pcs[k].includesPcsDigit != 0;
        for (WORD k = 0; k < nRats; ++k)
            if (rats[k].mcc == nets[i].mcc && rats[k].mnc == nets[i].mnc) technology = radioName(rats[k].radioInterface);
        Report e;
        e.text("plmn", "PLMN", plmnText(nets[i].mcc, nets[i].mnc, three));
        e.text("description", "Description", nets[i].description);
        e.text("status", "Status", networkStatus(nets[i].status));
        e.text("technology", "Technology", technology);
        list.push_back(e);
    }
    // The list is added even when the scan found no networks.
    ctx.report.list("networks", "Networks", list);
    if (result != kNotSent) ctx.report.named("scan_result", "Scan result", nameOf(kScanResults, result), result);
    return rc;
}

constexpr Command kCommands[] = {
    {"signal", 0, "", "the signal of every radio the modem measures, in dBm and dB", "", signal},
    {"serving-system", 0, "", "registration, PLMN (MCC-MNC) and its name, roaming, radios, LAC, cell id",
     "", servingSystem},
    {"home-network", 0, "", "the home network: PLMN (MCC-MNC) and its name", "", homeNetwork},
    {"scan", 0, "", "scans for networks: MCC-MNC, name, status, technology",
     "A modem may take a minute or more to scan: the default time-out is 3 minutes (as qmicli's),\n"
     "and on a terminal a line on standard error says that it waits.\n",
     scan, 0, 180000},
    {"technology-preference", 0, "", "the active technology preference, its duration and the persistent one", "",
     techPref},
    {"set-technology-preference", 2, "PREF DURATION", "changes the technology preference",
     "PREF is automatic, or technologies joined by '+' (3gpp2, 3gpp, amps-or-gsm, cdma-or-wcdma,\n"
     "hdr, lte), or a number up to 65535. DURATION is permanent (also the persistent preference)\n"
     "or power-cycle (until the next power cycle), or a number up to 255.\n",
     setTechPref},
    {"accolc", 0, "", "the access overload class", "", accolc},
    {"set-accolc", 2, "SPC CLASS", "changes the access overload class",
     "SPC is the service programming code (6 digits); it is never printed. CLASS is 0 to 15.\n", setAccolc},
    {"attach", 0, "", "asks the modem to attach to the packet service",
     "A modem already attached answers NO_EFFECT (exit status 1).\n", attach},
    {"detach", 0, "", "asks the modem to detach from the packet service",
     "A modem already detached answers NO_EFFECT (exit status 1).\n", detach},
    {"register-automatic", 0, "", "asks the modem to register on a network of its own choice", "",
     registerAutomatic},
    {"register-manual", 3, "MCC MNC RAT", "asks the modem to register on the network given",
     "MCC and MNC are 0 to 999; RAT is cdma-1x, cdma-1xevdo, gsm, umts, lte, td-scdma or a number\n"
     "up to 255.\n",
     registerManual},
    {"modes", 0, "", "the radio modes allowed now (system selection preference)", "", nasRadioModes},
    {"set-modes", 1, "MODES|auto", "allows only the modes given",
     "MODES are joined by ',': gsm, umts, lte, nr5g (also cdma-1x, cdma-1xevdo, td-scdma); auto\n"
     "allows every mode the modem supports. A mode the modem does not support (from its band\n"
     "capabilities) is refused before anything changes.\n",
     nasRadioSetModes},
    {"bands", 0, "", "the bands the modem supports and the bands allowed now", "", nasRadioBands},
    {"lock-bands", 0, "--lte BANDS [--nr5g BANDS] [--rollback-after SECONDS]", "allows only the bands given",
     "BANDS are band numbers joined by ',' (--lte 3,7,20, --nr5g 78); at least one of --lte and\n"
     "--nr5g. A band the modem does not support is refused before anything changes. modemd keeps\n"
     "the previous preference and restores it when the modem has no service SECONDS after the\n"
     "lock (default 120; 0: no rollback), whether or not this shell still runs. See lock-status.\n",
     nasRadioLockBands, 6},
    {"unlock-bands", 0, "", "allows every band the modem supports and calls off a pending rollback", "",
     nasRadioUnlockBands},
    {"lock-status", 0, "", "the pending rollback and its time left, the last check, the bands allowed", "",
     nasRadioLockStatus},
    {"cells", 0, "", "the serving cell and its neighbours: technology, ids, channel, band, RSRP, RSRQ, RSSI",
     "Measurements in dBm and dB (0.1 dB steps); neighbours on other LTE frequencies too.\n", nasRadioCells},
    {"rf-bands", 0, "", "the band, channel and bandwidth in use on each radio", "", nasRadioRfBands},
};

} // namespace

std::span<const Command> nasCommands() { return kCommands; }

// "234-15", with a three-digit MNC when the modem says it has one.
std::string plmnText(WORD mcc, WORD mnc, bool threeDigitMnc) {
    char buf[16];
    // The MCC always has three digits and the MNC two or three: MCC 234 with MNC 5 gives "234-05",
    // or "234-005" with a three-digit MNC. Even two five-digit WORDs fit in buf.
    std::snprintf(buf, sizeof buf, threeDigitMnc ? "%03u-%03u" : "%03u-%02u", static_cast<unsigned>(mcc),
                  static_cast<unsigned>(mnc));
    return buf;
}

} // namespace modemctl
