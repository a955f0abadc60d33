// modemctl's radio control commands (NAS and DMS): the modes and bands allowed and supported, band
// locks with a rollback that modemd holds, the cells around the modem and the RF bands in use.
// A mode or band the modem does not support is refused before any change is sent.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qadms.h"
#include "modemapi/qanas.h"
#include "modemapi/qaradio.h"
#include "modemapi/qmsdksvc.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// QMI service numbers for device management (DMS) and network access (NAS) requests.
constexpr WORD kDms = eQMI_SVC_DMS, kNas = eQMI_SVC_NAS;
// lock-bands arms a 120-second rollback when --rollback-after is not given. 86400 is the largest
// value accepted for that option, and 0 turns arming off.
constexpr unsigned long kDefaultRollbackSeconds = 120, kLongestRollbackSeconds = 86400;
// Passed as the change-duration field of every set-preference request in this file, including the
// restore message handed to modemd.
constexpr BYTE kPermanent = 1;

// Values are mode-preference bits, and modeList and set-modes OR them together. For example,
// "gsm,lte" gives QA_NAS_MODE_GSM | QA_NAS_MODE_LTE.
constexpr Name kModes[] = {{QA_NAS_MODE_CDMA_1X, "cdma-1x"}, {QA_NAS_MODE_CDMA_1XEVDO, "cdma-1xevdo"},
                           {QA_NAS_MODE_GSM, "gsm"},         {QA_NAS_MODE_UMTS, "umts"},
                           {QA_NAS_MODE_LTE, "lte"},         {QA_NAS_MODE_TDSCDMA, "td-scdma"},
                           {QA_NAS_MODE_NR5G, "nr5g"}};
// Radio-interface numbers as they appear in RF band entries. Only 8 (lte) and 12 (nr5g) have
// band-class tables in bandOfClass.
constexpr Name kRadios[] = {{4, "gsm"}, {5, "umts"}, {8, "lte"}, {9, "td-scdma"}, {12, "nr5g"}};
// Bandwidth codes reported alongside each RF band entry.
constexpr Name kBandwidths[] = {{0, "1.4 MHz"}, {1, "3 MHz"}, {2, "5 MHz"}, {3, "10 MHz"}, {4, "15 MHz"},
                                {5, "20 MHz"},  {6, "invalid"}, {0xFF, "unknown"}};
// Names for the outcome of modemd's last rollback check. nasRadioLockStatus skips 0 and a missing
// value.
constexpr Name kOutcomes[] = {{0, "none"}, {1, "kept"}, {2, "restored"}, {3, "restore-failed"}, {4, "modem-not-asked"}};
// Rollback guard states from modemd. Time left is reported only in state 1.
constexpr Name kGuardStates[] = {{0, "none"}, {1, "armed"}, {2, "checking"}};

// RF band information's band classes of E-UTRA and NR bands (not in band order).
struct BandClass {
    // value is the band class as the modem reports it; band is the resulting LTE or NR band
    // number.
    unsigned short value, band;
};
// Searched linearly by bandOfClass, so entry order does not matter. For example, class 122 gives
// band 3.
constexpr BandClass kLteClasses[] = {
    {120, 1},   {121, 2},   {122, 3},   {123, 4},   {124, 5},   {125, 6},   {126, 7},   {127, 8},   {128, 9},
    {129, 10},  {130, 11},  {131, 12},  {132, 13},  {133, 14},  {134, 17},  {143, 18},  {144, 19},  {145, 20},
    {146, 21},  {152, 23},  {147, 24},  {148, 25},  {153, 26},  {164, 27},  {158, 28},  {159, 29},  {160, 30},
    {165, 31},  {154, 32},  {135, 33},  {136, 34},  {137, 35},  {138, 36},  {139, 37},  {140, 38},  {141, 39},
    {142, 40},  {149, 41},  {150, 42},  {151, 43},  {163, 46},  {166, 47},  {167, 48},  {161, 66},  {168, 71},
    {155, 125}, {156, 126}, {157, 127}, {162, 250}};
// Searched the same way for radio 12. For example, class 269 gives band 78.
constexpr BandClass kNrClasses[] = {
    {250, 1},  {251, 2},  {252, 3},  {253, 5},  {254, 7},  {255, 8},  {256, 20}, {257, 28}, {258, 38},
    {259, 41}, {260, 50}, {261, 51}, {262, 66}, {263, 70}, {264, 71}, {265, 74}, {266, 75}, {267, 76},
    {268, 77}, {269, 78}, {270, 79}, {271, 80}, {272, 81}, {273, 82}, {274, 83}, {275, 84}, {276, 85},
    {277, 257}, {278, 258}, {279, 259}, {280, 260}, {281, 261}, {282, 12}, {283, 25}, {284, 34}, {285, 39},
    {286, 40}, {287, 65}, {288, 86}, {289, 48}, {290, 14}, {291, 13}, {292, 18}, {293, 26}, {294, 30},
    {295, 29}, {296, 53}};

// The band of an RF band class for a radio ("lte 3", "nr5g 78"), 0 when unknown.
unsigned bandOfClass(int radio, unsigned value) {
    // Returns the band of the first entry whose class matches, or 0 when none does.
    const auto find = [value](const auto &table) -> unsigned {
        for (const BandClass &c : table)
            if (c.value == value) return c.band;
        return 0;
    };
    // Only radios 8 and 12 have tables. Any other radio, such as 5, gives 0, and callers then
    // leave the band field out.
    if (radio == 8) return find(kLteClasses);
    if (radio == 12) return find(kNrClasses);
    return 0;
}

// The E-UTRA band of a downlink EARFCN (3GPP TS 36.101), 0 when not in the table.
unsigned lteBandOfEarfcn(unsigned earfcn) {
    // Inclusive downlink EARFCN bounds paired with their band number.
    struct Range {
        unsigned low, high, band;
    };
    // Ranges do not overlap, so the first match is the only one. EARFCN 1300 falls in 1200–1949
    // and gives band 3. A value in a gap such as 2650–2749, or beyond 67335, gives 0.
    static constexpr Range kRanges[] = {{0, 599, 1},         {600, 1199, 2},      {1200, 1949, 3},    {1950, 2399, 4},
                                        {2400, 2649, 5},     {2750, 3449, 7},     {3450, 3799, 8},    {5010, 5179, 12},
                                        {5180, 5279, 13},    {5730, 5849, 17},    {6150, 6449, 20},   {8040, 8689, 25},
                                        {8690, 9039, 26},    {9210, 9659, 28},    {37750, 38249, 38}, {38650, 39649, 40},
                                        {39650, 41589, 41},  {66436, 67335, 66}};
    for (const Range &r : kRanges)
        if (earfcn >= r.low && earfcn <= r.high) return r.band;
    return 0;
}

template <std::size_t N>
bool hasBand(const ULONGLONG (&mask)[N], unsigned band) {
    // Band b is bit (b-1)%64 of word (b-1)/64; for example, band 66 is bit 1 of word 1. The range
    // test runs first, so band 0 or a band past 64*N returns false without reading outside the
    // array.
    return band >= 1 && band <= 64 * N && (mask[(band - 1) / 64] >> ((band - 1) % 64) & 1);
}

template <std::size_t N>
std::string bandList(const ULONGLONG (&mask)[N]) {
    std::string out;
    // Scans upward from 1, so the list comes out sorted, for example "1,3,7". An empty mask gives
    // "none".
    for (unsigned b = 1; b <= 64 * N; ++b) {
        if (!hasBand(mask, b)) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(b);
    }
    return out.empty() ? "none" : out;
}

// Keeps the modem's order and any repeats, unlike bandList. n = 0 gives "none".
std::string wordList(const WORD *bands, unsigned n) {
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        if (i) out += ',';
        out += std::to_string(bands[i]);
    }
    return out.empty() ? "none" : out;
}

// Names appear in kModes order, not bit order. Bits with no kModes entry are silently left out,
// and no match gives "none".
std::string modeList(unsigned long mask) {
    std::string out;
    for (const Name &m : kModes)
        if (mask & m.value) {
            if (!out.empty()) out += ',';
            out += m.name;
        }
    return out.empty() ? "none" : out;
}

// What the modem supports, from its band capabilities.
struct Capabilities {
    // bands is the GSM/WCDMA capability mask and lte the 64-bit LTE mask; ltePlus and nr are lists
    // of band numbers.
    ULONGLONG bands = 0, lte = 0;
    DmsBandList ltePlus{}, nr{};
    bool sentLtePlus = false;
    // When the extended LTE list was sent, it alone decides, even for bands 1–64. Otherwise only
    // bands 1 to 64 can be supported, read from the 64-bit mask.
    bool supportsLte(unsigned band) const {
        if (sentLtePlus) {
            for (unsigned i = 0; i < ltePlus.count; ++i)
                if (ltePlus.bands[i] == band) return true;
            return false;
        }
        return band >= 1 && band <= 64 && (lte >> (band - 1) & 1);
    }
    // NR support comes only from the list. A count of 0 means no NR band passes, so lock-bands
    // refuses every NR band.
    bool supportsNr(unsigned band) const {
        for (unsigned i = 0; i < nr.count; ++i)
            if (nr.bands[i] == band) return true;
        return false;
    }
    // Modes follow from the bands: GSM and WCDMA bits of the band capability, LTE and NR lists.
    unsigned long modes() const {
        unsigned long m = 0;
        if (bands & 0x3F0380ull) m |= QA_NAS_MODE_GSM;          // GSM 1800/900/450/480/750/850/railways/1900
        if (bands & 0x3003000FC00000ull) m |= QA_NAS_MODE_UMTS; // WCDMA bits 22-27, 48-50, 60, 61
        // LTE counts as supported when either the mask or the extended list holds any band.
        if (lte || ltePlus.count) m |= QA_NAS_MODE_LTE;
        if (nr.count) m |= QA_NAS_MODE_NR5G;
        return m;
    }
};

eQCWWANError readCapabilities(Context &ctx, Capabilities &caps) {
    // 0xFFFF marks the count as untouched. If the optional list is present in the reply, unpacking
    // overwrites it; without the mark, an absent list could not be told from an empty one.
    caps.ltePlus.count = 0xFFFF;
    // Positional initialisation, so it depends on the response struct's member order: result, band
    // mask, LTE mask, LTE list, NR list.
    QmiDmsGetBandCapabilitiesResp resp{{}, &caps.bands, &caps.lte, &caps.ltePlus, &caps.nr};
    const eQCWWANError rc = transact(ctx, kDms, PkQmiDmsGetBandCapabilities,
                                     [&](BYTE *r) { return UpkQmiDmsGetBandCapabilities(r, &resp); });
    // Evaluated even when the call failed. Resetting the count to 0 makes supportsLte and modes()
    // fall back to the masks instead of reading 65535 list entries.
    caps.sentLtePlus = caps.ltePlus.count != 0xFFFF;
    if (!caps.sentLtePlus) caps.ltePlus.count = 0;
    return rc;
}

// The preference as the modem holds it now.
struct Preference {
    // Each field receives one optional part of the modem's reply. The sent* flags tell later code
    // which parts were actually present.
    WORD modes = 0;
    ULONGLONG bands = 0, lte = 0;
    NasBandMask256 ltePlus{};
    NasBandMask512 nrSa{}, nrNsa{};
    BYTE selection = kByteNotSent;
    bool sentModes = false, sentLtePlus = false, sentNr = false;
};

eQCWWANError readPreference(Context &ctx, Preference &p) {
    constexpr WORD kMark = 0xFFFF;
    p.modes = kMark;
    // The last word of each of these masks starts all ones, a pattern taken as "not sent", and
    // unpacking overwrites it when the field arrives. nrNsa carries no mark; its presence is
    // assumed to follow nrSa.
    p.ltePlus.words[3] = p.nrSa.words[7] = ~0ull;
    QmiNasGetSystemSelectionPreferenceResp resp{};
    resp.pModePreference = &p.modes;
    resp.pBandPreference = &p.bands;
    resp.pLteBandPreference = &p.lte;
    resp.pNetworkSelectionMode = &p.selection;
    resp.pExtLteBandPreference = &p.ltePlus;
    resp.pNr5gSaBandPreference = &p.nrSa;
    resp.pNr5gNsaBandPreference = &p.nrNsa;
    const eQCWWANError rc = transact(ctx, kNas, PkQmiNasGetSystemSelectionPreference,
                                     [&](BYTE *r) { return UpkQmiNasGetSystemSelectionPreference(r, &resp); });
    p.sentModes = p.modes != kMark;
    p.sentLtePlus = p.ltePlus.words[3] != ~0ull;
    p.sentNr = p.nrSa.words[7] != ~0ull;
    // With no extended mask, the 64-bit mask becomes word 0. nasRadioBands, nasRadioLockStatus and
    // armRollback can then read ltePlus alone.
    if (!p.sentLtePlus) p.ltePlus = NasBandMask256{{p.lte, 0, 0, 0}};
    // Clears the all-ones marker. Otherwise bandList would show bands 449–512 as allowed.
    if (!p.sentNr) p.nrSa = NasBandMask512{};
    return rc;
}

// A list of band numbers "3,7,20" into a mask; false (with the word in *pBad) for anything else.
template <std::size_t N>
bool parseBands(std::string_view arg, ULONGLONG (&mask)[N], std::string *pBad) {
    // Splits on commas and ORs each band into mask, so repeats are harmless and bits already in
    // the caller's mask stay set. For "3,7", bits 2 and 6 of word 0 are set. On a bad word, the
    // mask keeps the bands parsed before it, and callers then abort.
    while (true) {
        const std::size_t comma = arg.find(',');
        const std::string_view word = arg.substr(0, comma);
        unsigned long band = 0;
        // The limit is 64*N: 256 for the four-word LTE mask and 512 for the eight-word NR mask.
        // Band 0 is refused because (band - 1) would wrap.
        if (!parseNumber(word, 64 * N, &band) || band == 0) {
            *pBad = std::string(word);
            return false;
        }
        mask[(band - 1) / 64] |= 1ull << ((band - 1) % 64);
        if (comma == std::string_view::npos) return true;
        arg.remove_prefix(comma + 1);
    }
}

// Sends the set request and returns its result. The caller owns req and everything it points to,
// and these must stay alive until the call returns; every caller keeps them on its own stack.
eQCWWANError setPreference(Context &ctx, QmiNasSetSystemSelectionPreferenceReq &req) {
    QmiNasSetSystemSelectionPreferenceResp resp{};
    return transact(
        ctx, kNas, [&](WORD *len, BYTE *p) { return PkQmiNasSetSystemSelectionPreference(len, p, &req); },
        [&](BYTE *r) { return UpkQmiNasSetSystemSelectionPreference(r, &resp); });
}

} // namespace

// Modes are shown as names and as a 4-digit hex mask, only when sent. A selection of 1 is shown as
// manual and any other sent value as automatic.
eQCWWANError nasRadioModes(Context &ctx) {
    Preference p;
    const eQCWWANError rc = readPreference(ctx, p);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (p.sentModes) {
        ctx.report.text("modes", "Modes", modeList(p.modes));
        ctx.report.hex("modes_mask", "Modes mask", p.modes, 4);
    }
    if (p.selection != kByteNotSent)
        ctx.report.text("network_selection", "Network selection", p.selection == 1 ? "manual" : "automatic");
    return rc;
}

// Capabilities are read first so each requested mode can be checked against caps.modes(). The
// first unknown or unsupported word aborts before any set request, so the preference never changes
// partly. "auto" requests every mode the modem supports.
eQCWWANError nasRadioSetModes(Context &ctx) {
    Capabilities caps;
    eQCWWANError rc = readCapabilities(ctx, caps);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    const unsigned long supported = caps.modes();
    unsigned long mask = 0;
    std::string_view arg = ctx.args[0];
    if (arg == "auto") {
        mask = supported;
    } else {
        while (true) {
            const std::size_t comma = arg.find(',');
            const std::string_view word = arg.substr(0, comma);
            unsigned long bit = 0;
            // Refusing bit 0 means every accepted word must contribute a mode bit to the mask.
            if (!parseNamed(kModes, word, 0, &bit) || bit == 0) {
                ctx.usageError = "nas set-modes: unknown mode '" + printable(word) + "'";
                return kBadArguments;
            }
            if (!(supported & bit)) {
                ctx.usageError = "nas set-modes: the modem does not support mode " + std::string(word) +
                                 " (it supports " + modeList(supported) + "); nothing changed";
                return kBadArguments;
            }
            mask |= bit;
            if (comma == std::string_view::npos) break;
            arg.remove_prefix(comma + 1);
        }
    }
    // Only the mode preference and duration are set; all band pointers stay null, so band
    // preferences are left as they are. The report then shows the requested mask without
    // re-reading it.
    WORD modes = static_cast<WORD>(mask);
    BYTE duration = kPermanent;
    QmiNasSetSystemSelectionPreferenceReq req{};
    req.pModePreference = &modes;
    req.pChangeDuration = &duration;
    rc = setPreference(ctx, req);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.text("modes", "Modes", modeList(mask));
    return rc;
}

// Either read failing returns before anything is reported. Supported LTE comes from the extended
// list when it was sent; otherwise the 64-bit mask is wrapped as a one-word array so bandList can
// read it.
eQCWWANError nasRadioBands(Context &ctx) {
    Capabilities caps;
    eQCWWANError rc = readCapabilities(ctx, caps);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    Preference p;
    rc = readPreference(ctx, p);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    Report &r = ctx.report;
    if (caps.sentLtePlus) {
        r.text("supported_lte", "Supported LTE bands", wordList(caps.ltePlus.bands, caps.ltePlus.count));
    } else {
        const ULONGLONG low[1] = {caps.lte};
        r.text("supported_lte", "Supported LTE bands", bandList(low));
    }
    r.text("supported_nr5g", "Supported NR5G bands", wordList(caps.nr.bands, caps.nr.count));
    r.hex("supported_band_mask", "Supported GSM/WCDMA band mask", caps.bands, 16);
    // Always read from ltePlus, which readPreference filled from the 64-bit mask when no extended
    // mask came.
    r.text("allowed_lte", "Allowed LTE bands", bandList(p.ltePlus.words));
    if (p.sentNr) {
        r.text("allowed_nr5g_sa", "Allowed NR5G SA bands", bandList(p.nrSa.words));
        r.text("allowed_nr5g_nsa", "Allowed NR5G NSA bands", bandList(p.nrNsa.words));
    }
    r.hex("allowed_band_mask", "Allowed GSM/WCDMA band mask", p.bands, 16);
    return rc;
}

// The rollback guard in modemd: armed with the message that restores `before`.
static eQCWWANError armRollback(Context &ctx, const Preference &before, unsigned long seconds) {
    // Builds the request that would restore before. Modes and NR masks are included only if they
    // were read, so the restore never sends values it did not see. lte is word 0 of ltePlus, which
    // equals before.lte when no extended mask came.
    WORD modes = before.modes;
    ULONGLONG bands = before.bands, lte = before.ltePlus.words[0];
    NasBandMask256 ltePlus = before.ltePlus;
    NasBandMask512 sa = before.nrSa, nsa = before.nrNsa;
    BYTE duration = kPermanent;
    QmiNasSetSystemSelectionPreferenceReq restore{};
    restore.pModePreference = before.sentModes ? &modes : nullptr;
    restore.pBandPreference = &bands;
    restore.pLteBandPreference = &lte;
    restore.pExtLteBandPreference = &ltePlus;
    restore.pNr5gSaBandPreference = before.sentNr ? &sa : nullptr;
    restore.pNr5gNsaBandPreference = before.sentNr ? &nsa : nullptr;
    restore.pChangeDuration = &duration;
    // Packed in a lent request buffer (the message core writes only there), kept as bytes.
    BYTE message[QA_RADIO_RESTORE_ROOM];
    WORD length = 0;
    BYTE *lent = qmgetreqbkp();
    const BYTE *body = amgetparamp(AMTYPEQMIREQ, lent);
    eQCWWANError rc = PkQmiNasSetSystemSelectionPreference(&length, amgetparamp(AMTYPEQMIREQ, lent), &restore);
    // The packed length excludes the QMI message header, so the header size is added. If the total
    // exceeds QA_RADIO_RESTORE_ROOM, the result is eQCWWAN_ERR_BUFFER_SZ and nothing is sent to
    // modemd.
    const std::size_t total = static_cast<std::size_t>(length) + QM_MSG_HEADER_SIZE;
    if (rc == eQCWWAN_ERR_NONE && total > sizeof message) rc = eQCWWAN_ERR_BUFFER_SZ;
    // The copy stops at the first error. The lent buffer is released on both paths before the
    // error check, so it is never held past this function.
    for (std::size_t i = 0; rc == eQCWWAN_ERR_NONE && i < total; ++i) message[i] = body[i];
    qmrelreqbkp();
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The seconds value is at most 86400 here, so narrowing it to ULONG is exact.
    QmiRadioArmRollbackReq arm{static_cast<ULONG>(seconds), static_cast<WORD>(total), message};
    QmiRadioResultResp resp{};
    return transactSdk(
        ctx, eQMI_SDK_SVC_RADIO, [&](WORD *len, BYTE *p) { return PkQmiRadioArmRollback(len, p, &arm); },
        [&](BYTE *r) { return UpkQmiRadioArmRollback(r, &resp); });
}

static eQCWWANError disarmRollback(Context &ctx) {
    QmiRadioResultResp resp{};
    return transactSdk(ctx, eQMI_SDK_SVC_RADIO, PkQmiRadioDisarmRollback,
                       [&](BYTE *r) { return UpkQmiRadioDisarmRollback(r, &resp); });
}

// Work runs in a fixed order: parse every argument, check capabilities, read the current
// preference, arm the guard, then set. Keeping this order means a refused or bad request changes
// nothing. A repeated --lte or --nr5g ORs into the same mask.
eQCWWANError nasRadioLockBands(Context &ctx) {
    NasBandMask256 lte{};
    NasBandMask512 nr{};
    bool wantLte = false, wantNr = false;
    unsigned long seconds = kDefaultRollbackSeconds;
    std::string bad;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string_view a = ctx.args[i];
        // A flag given as the last argument has no value to read, so it falls through to the
        // "unexpected" branch instead of reading past ctx.args.
        const bool last = i + 1 == ctx.args.size();
        if (a == "--lte" && !last) {
            if (!parseBands(ctx.args[++i], lte.words, &bad)) {
                ctx.usageError = "nas lock-bands: bad LTE band '" + printable(bad) + "'";
                return kBadArguments;
            }
            wantLte = true;
        } else if (a == "--nr5g" && !last) {
            if (!parseBands(ctx.args[++i], nr.words, &bad)) {
                ctx.usageError = "nas lock-bands: bad NR5G band '" + printable(bad) + "'";
                return kBadArguments;
            }
            wantNr = true;
        } else if (a == "--rollback-after" && !last) {
            if (!parseNumber(ctx.args[++i], kLongestRollbackSeconds, &seconds)) {
                ctx.usageError = "nas lock-bands: --rollback-after takes 0 to 86400 seconds";
                return kBadArguments;
            }
        } else {
            ctx.usageError = "nas lock-bands: unexpected '" + printable(a) + "'";
            return kBadArguments;
        }
    }
    if (!wantLte && !wantNr) {
        ctx.usageError = "nas lock-bands: give --lte BANDS, --nr5g BANDS or both";
        return kBadArguments;
    }
    Capabilities caps;
    eQCWWANError rc = readCapabilities(ctx, caps);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // Every requested band is checked before any change. The lowest unsupported band is the one
    // reported.
    for (unsigned b = 1; b <= 256; ++b) {
        if (hasBand(lte.words, b) && !caps.supportsLte(b)) {
            ctx.usageError = "nas lock-bands: the modem does not support LTE band " + std::to_string(b) + "; nothing changed";
            return kBadArguments;
        }
    }
    for (unsigned b = 1; b <= 512; ++b) {
        if (hasBand(nr.words, b) && !caps.supportsNr(b)) {
            ctx.usageError = "nas lock-bands: the modem does not support NR5G band n" + std::to_string(b) + "; nothing changed";
            return kBadArguments;
        }
    }
    // Read just before arming, so the restore message captures the state the lock replaces.
    Preference before;
    rc = readPreference(ctx, before);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // With seconds 0, no guard is armed, so the failure path below skips disarming too.
    if (seconds > 0) {
        rc = armRollback(ctx, before, seconds);
        if (rc != eQCWWAN_ERR_NONE) return rc;
    }
    // lteLow repeats word 0 so the 64-bit and extended LTE fields agree. The one NR mask is sent
    // for both SA and NSA. A technology not requested gets null pointers and keeps its current
    // bands.
    ULONGLONG lteLow = lte.words[0];
    BYTE duration = kPermanent;
    QmiNasSetSystemSelectionPreferenceReq req{};
    req.pLteBandPreference = wantLte ? &lteLow : nullptr;
    req.pExtLteBandPreference = wantLte ? &lte : nullptr;
    req.pNr5gSaBandPreference = wantNr ? &nr : nullptr;
    req.pNr5gNsaBandPreference = wantNr ? &nr : nullptr;
    req.pChangeDuration = &duration;
    rc = setPreference(ctx, req);
    if (rc != eQCWWAN_ERR_NONE) {
        if (seconds > 0) (void)disarmRollback(ctx); // nothing changed: nothing to roll back
        return rc;
    }
    if (wantLte) ctx.report.text("locked_lte", "Locked LTE bands", bandList(lte.words));
    if (wantNr) ctx.report.text("locked_nr5g", "Locked NR5G bands", bandList(nr.words));
    // Reports either the armed rollback delay in seconds or "none" when seconds is 0.
    if (seconds > 0) ctx.report.measure("rollback_after_s", "Rollback unless in service after", seconds, 0, "s");
    else ctx.report.text("rollback", "Rollback", "none");
    return rc;
}

// Allows every supported LTE band from 1 to 256 and every listed NR band. The NR fields are left
// out when the modem lists no NR band.
eQCWWANError nasRadioUnlockBands(Context &ctx) {
    Capabilities caps;
    eQCWWANError rc = readCapabilities(ctx, caps);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    NasBandMask256 lte{};
    NasBandMask512 nr{};
    for (unsigned b = 1; b <= 256; ++b)
        if (caps.supportsLte(b)) lte.words[(b - 1) / 64] |= 1ull << ((b - 1) % 64);
    // List entries outside 1 to 512 are skipped, keeping the shift within the eight-word mask.
    for (unsigned i = 0; i < caps.nr.count; ++i)
        if (caps.nr.bands[i] >= 1 && caps.nr.bands[i] <= 512)
            nr.words[(caps.nr.bands[i] - 1) / 64] |= 1ull << ((caps.nr.bands[i] - 1) % 64);
    ULONGLONG lteLow = lte.words[0];
    BYTE duration = kPermanent;
    QmiNasSetSystemSelectionPreferenceReq req{};
    req.pLteBandPreference = &lteLow;
    req.pExtLteBandPreference = &lte;
    req.pNr5gSaBandPreference = caps.nr.count ? &nr : nullptr;
    req.pNr5gNsaBandPreference = caps.nr.count ? &nr : nullptr;
    req.pChangeDuration = &duration;
    rc = setPreference(ctx, req);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // A rollback armed by a lock has nothing left to guard.
    const eQCWWANError disarmed = disarmRollback(ctx);
    ctx.report.text("allowed_lte", "Allowed LTE bands", bandList(lte.words));
    if (caps.nr.count) ctx.report.text("allowed_nr5g", "Allowed NR5G bands", bandList(nr.words));
    ctx.report.flag("rollback_cancelled", "Pending rollback cancelled", disarmed == eQCWWAN_ERR_NONE);
    return rc;
}

eQCWWANError nasRadioLockStatus(Context &ctx) {
    BYTE armed = kByteNotSent, outcome = kByteNotSent;
    ULONG left = kNotSent;
    CHAR text[QA_RADIO_OUTCOME_ROOM] = {};
    // Positional like the other response setups. Fields the reply leaves out keep their
    // kByteNotSent or kNotSent presets.
    QmiRadioRollbackStatusResp resp{{}, &armed, &left, &outcome, text};
    eQCWWANError rc = transactSdk(ctx, eQMI_SDK_SVC_RADIO, PkQmiRadioRollbackStatus,
                                  [&](BYTE *r) { return UpkQmiRadioRollbackStatus(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    Report &r = ctx.report;
    if (armed != kByteNotSent) r.named("rollback", "Rollback", nameOf(kGuardStates, armed), armed);
    // Time left is shown only while the guard is in state 1 (armed) and the value was sent.
    if (armed == 1 && left != kNotSent) r.measure("seconds_left", "Time left", left, 0, "s");
    // An outcome of 0 ("none") is treated like a missing one, so the last-check text appears only
    // after a real check.
    if (outcome != kByteNotSent && outcome != 0) {
        r.named("last_check", "Last check", nameOf(kOutcomes, outcome), outcome);
        r.text("last_check_text", "Last check said", text);
    }
    Preference p;
    rc = readPreference(ctx, p);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    r.text("allowed_lte", "Allowed LTE bands", bandList(p.ltePlus.words));
    // Only the NSA mask is shown. lock-bands and unlock-bands write the same mask to SA and NSA.
    if (p.sentNr) r.text("allowed_nr5g_nsa", "Allowed NR5G NSA bands", bandList(p.nrNsa.words));
    return rc;
}

static std::string plmnOfBcd(const BYTE (&p)[3]) {
    // Digits are packed low nibble first: the MCC is p0 low, p0 high, p1 low. p1 high is the third
    // MNC digit, or 0xF when the MNC has two. Bytes 21 F3 54 give MCC 123 and two-digit MNC 45.
    const unsigned mcc = (p[0] & 0x0F) * 100 + (p[0] >> 4) * 10 + (p[1] & 0x0F);
    const bool three = (p[1] >> 4) != 0x0F;
    const unsigned mnc = three ? (p[2] & 0x0F) * 100 + (p[2] >> 4) * 10 + (p[1] >> 4) : (p[2] & 0x0F) * 10 + (p[2] >> 4);
    return plmnText(static_cast<WORD>(mcc), static_cast<WORD>(mnc), three);
}

// RSRP, RSRQ and RSSI arrive in tenths, so -1005 is reported as -100.5 dBm. The band is derived
// from the EARFCN and left out when lteBandOfEarfcn returns 0.
static void lteCellReport(Report &e, const char *role, const NasLteCell &c, unsigned earfcn) {
    e.text("role", "Role", role);
    e.text("technology", "Technology", "lte");
    e.number("pci", "PCI", c.pci);
    e.number("earfcn", "EARFCN", earfcn);
    if (const unsigned band = lteBandOfEarfcn(earfcn)) e.number("band", "Band", band);
    e.measure("rsrp_dbm", "RSRP", c.rsrp / 10.0, 1, "dBm");
    e.measure("rsrq_db", "RSRQ", c.rsrq / 10.0, 1, "dB");
    e.measure("rssi_dbm", "RSSI", c.rssi / 10.0, 1, "dBm");
}

static eQCWWANError rfBandsOf(Context &ctx, BYTE *pCount, NasRfBandEntry *bands, BYTE *pWidths, NasRfBandwidthEntry *widths) {
    // narrow is static and reused, so its first-entry marker is reset on every call.
    static NasRfBandEntry narrow[16];
    BYTE nNarrow = 16;
    QmiNasGetRfBandInfoResp resp{{}, &nNarrow, narrow, pCount, bands, pWidths, widths};
    // *pCount enters as the caller's room and leaves as the number of usable entries. A first
    // radioInterface of -1 marks an entry the reply did not fill.
    const BYTE room = *pCount;
    narrow[0].radioInterface = -1;
    bands[0].radioInterface = -1;
    const eQCWWANError rc =
        transact(ctx, kNas, PkQmiNasGetRfBandInfo, [&](BYTE *r) { return UpkQmiNasGetRfBandInfo(r, &resp); });
    // Without the wide list, the narrow one stands for it.
    if (*pCount == room && bands[0].radioInterface == -1) {
        *pCount = nNarrow == 16 && narrow[0].radioInterface == -1 ? 0 : nNarrow;
        for (BYTE i = 0; i < *pCount && i < room; ++i) bands[i] = narrow[i];
    }
    // The caller presets widths[0] and a count of 16, so an untouched width list becomes a count
    // of 0.
    if (*pWidths == 16 && widths[0].radioInterface == -1) *pWidths = 0;
    return rc;
}

eQCWWANError nasRadioCells(Context &ctx) {
    // Static buffers are reset to empty on every call before the markers are written.
    static NasGeranInfo geran;
    static NasUmtsInfo umts;
    static NasLteIntraFrequency intra;
    static NasLteInterFrequency inter;
    static NasNrCell nr;
    geran = {};
    umts = {};
    intra = {};
    inter = {};
    nr = {};
    ULONG nrArfcn = kNotSent, ta = kNotSent;
    constexpr WORD kNotSentWord = 0xFFFF;
    // 0xFFFF in EARFCN, LAC and PCI marks a block as absent, and the report sections below test
    // these. The null pointer leaves one reply field unrequested.
    intra.earfcn = umts.lac = kNotSentWord;
    geran.serving.lac = kNotSentWord;
    nr.pci = kNotSentWord;
    QmiNasGetCellLocationInfoResp resp{{}, &geran, &umts, &intra, &inter, nullptr, &ta, &nrArfcn, &nr};
    eQCWWANError rc = transact(ctx, kNas, PkQmiNasGetCellLocationInfo,
                               [&](BYTE *r) { return UpkQmiNasGetCellLocationInfo(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    static NasRfBandEntry rf[16];
    static NasRfBandwidthEntry widths[16];
    BYTE nRf = 16, nWidths = 16;
    widths[0].radioInterface = -1;
    // The RF bands serve only to find the NR serving cell's band. Failure of either request
    // returns before anything is reported.
    rc = rfBandsOf(ctx, &nRf, rf, &nWidths, widths);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    std::vector<Report> list;
    if (intra.earfcn != kNotSentWord) {
        for (BYTE i = 0; i < intra.numCells; ++i) {
            // The serving cell is the one whose PCI matches servingCellId. Only that cell gets
            // PLMN, TAC and global cell id.
            const bool serving = intra.cells[i].pci == intra.servingCellId;
            Report e;
            lteCellReport(e, serving ? "serving" : "neighbour", intra.cells[i], intra.earfcn);
            if (serving) {
                e.text("plmn", "PLMN", plmnOfBcd(intra.plmn));
                e.number("tac", "TAC", intra.tac);
                e.number("cell_id", "Cell id", intra.globalCellId);
            }
            list.push_back(e);
        }
    }
    // The frequency count is bounded by QA_NAS_FREQ_ROOM as well as by numFrequencies.
    for (BYTE f = 0; f < inter.numFrequencies && f < QA_NAS_FREQ_ROOM; ++f) {
        const NasLteFrequency &freq = inter.frequencies[f];
        for (BYTE i = 0; i < freq.numCells; ++i) {
            Report e;
            lteCellReport(e, "neighbour", freq.cells[i], freq.earfcn);
            list.push_back(e);
        }
    }
    if (nr.pci != kNotSentWord) {
        Report e;
        e.text("role", "Role", "serving");
        e.text("technology", "Technology", "nr5g");
        e.number("cell_id", "Cell id", nr.globalCellId);
        e.number("pci", "PCI", nr.pci);
        if (nrArfcn != kNotSent) {
            e.number("arfcn", "NR-ARFCN", nrArfcn);
            // The NR band comes from an RF entry for radio 12 whose channel equals the NR-ARFCN.
            // The band class is then mapped through the NR table.
            for (BYTE i = 0; i < nRf; ++i)
                if (rf[i].radioInterface == 12 && rf[i].channel == nrArfcn)
                    if (const unsigned band = bandOfClass(12, rf[i].activeBand)) e.number("band", "Band", band);
        }
        e.measure("rsrp_dbm", "RSRP", nr.rsrp / 10.0, 1, "dBm");
        e.measure("rsrq_db", "RSRQ", nr.rsrq / 10.0, 1, "dB");
        e.measure("snr_db", "SNR", nr.snr / 10.0, 1, "dB");
        list.push_back(e);
    }
    if (umts.lac != kNotSentWord) {
        Report e;
        e.text("role", "Role", "serving");
        e.text("technology", "Technology", "umts");
        e.text("plmn", "PLMN", plmnOfBcd(umts.plmn));
        e.number("cell_id", "Cell id", umts.cellId);
        e.number("psc", "PSC", umts.serving.psc);
        e.number("uarfcn", "UARFCN", umts.serving.uarfcn);
        // RSCP is reported as a whole dBm value, without the tenths scaling used for LTE and NR.
        e.measure("rscp_dbm", "RSCP", umts.serving.rscp, 0, "dBm");
        list.push_back(e);
        for (BYTE i = 0; i < umts.numCells; ++i) {
            Report n;
            n.text("role", "Role", "neighbour");
            n.text("technology", "Technology", "umts");
            n.number("psc", "PSC", umts.cells[i].psc);
            n.number("uarfcn", "UARFCN", umts.cells[i].uarfcn);
            n.measure("rscp_dbm", "RSCP", umts.cells[i].rscp, 0, "dBm");
            list.push_back(n);
        }
    }
    if (geran.serving.lac != kNotSentWord) {
        Report e;
        e.text("role", "Role", "serving");
        e.text("technology", "Technology", "gsm");
        e.text("plmn", "PLMN", plmnOfBcd(geran.serving.plmn));
        e.number("cell_id", "Cell id", geran.serving.cellId);
        e.number("arfcn", "ARFCN", geran.serving.arfcn);
        e.number("rx_level", "RX level", geran.serving.rxLevel);
        list.push_back(e);
        for (BYTE i = 0; i < geran.numCells; ++i) {
            Report n;
            n.text("role", "Role", "neighbour");
            n.text("technology", "Technology", "gsm");
            n.number("cell_id", "Cell id", geran.cells[i].cellId);
            n.number("arfcn", "ARFCN", geran.cells[i].arfcn);
            n.number("rx_level", "RX level", geran.cells[i].rxLevel);
            list.push_back(n);
        }
    }
    ctx.report.list("cells", "Cells", list);
    // Timing advance is skipped both when absent and when it equals 0xFFFFFFFF.
    if (ta != kNotSent && ta != 0xFFFFFFFFu) ctx.report.measure("lte_timing_advance_us", "LTE timing advance", ta, 0, "us");
    return rc;
}

eQCWWANError nasRadioRfBands(Context &ctx) {
    static NasRfBandEntry rf[16];
    static NasRfBandwidthEntry widths[16];
    BYTE nRf = 16, nWidths = 16;
    widths[0].radioInterface = -1;
    const eQCWWANError rc = rfBandsOf(ctx, &nRf, rf, &nWidths, widths);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    std::vector<Report> list;
    for (BYTE i = 0; i < nRf; ++i) {
        Report e;
        const int radio = rf[i].radioInterface;
        // The radio is named from the low byte of its interface number. The band field is added
        // only when the class maps through bandOfClass, while the raw band class is always added.
        e.text("radio", "Radio", nameOf(kRadios, static_cast<unsigned long>(radio & 0xFF)));
        if (const unsigned band = bandOfClass(radio, rf[i].activeBand)) e.number("band", "Band", band);
        e.number("band_class", "Band class", rf[i].activeBand);
        e.number("channel", "Channel", rf[i].channel);
        // Every width entry for the same radio interface adds a bandwidth field to this band's
        // report.
        for (BYTE k = 0; k < nWidths; ++k)
            if (widths[k].radioInterface == radio)
                e.named("bandwidth", "Bandwidth", nameOf(kBandwidths, widths[k].bandwidth), widths[k].bandwidth);
        list.push_back(e);
    }
    ctx.report.list("bands", "RF bands", list);
    return rc;
}

} // namespace modemctl
