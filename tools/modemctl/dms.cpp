// modemctl's DMS commands (device management): identities, revisions, numbers, operating mode,
// device time, activation, PRL version, the running firmware, the card's identities and state, and
// its PINs (verify, unblock, protection). PINs and PUKs are secrets: they go into the request and
// nowhere else.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "modemapi/qadms.h"
#include "modemapi/qadmssim.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of DMS.
constexpr WORD kQmiServiceDms = eQMI_SVC_DMS;

// A text the modem sends, in a buffer the unpacker fills (its size counted in a BYTE).
struct Text {
    CHAR buf[255] = {};
    // 255 is the largest size a BYTE can count, so the unpackers' size fields take the whole
    // buffer.
    static constexpr BYTE room = sizeof buf;
    // strnlen stops at the buffer's end, so a text that fills all 255 bytes with no NUL still
    // gives a bounded view.
    std::string_view view() const { return {buf, strnlen(buf, sizeof buf)}; }
};

// A text value goes into the report only when the modem sent one that is not empty.
void addText(Report &report, const char *key, const char *label, const Text &t) {
    // view() is taken twice, and each call measures the buffer again with strnlen.
    if (!t.view().empty()) report.text(key, label, t.view());
}

// kNotSent for the 64-bit time count.
constexpr ULONGLONG kTimeNotSent = ~0ull;

// nameOf looks values up in these tables; a value that is not listed still reaches the report as
// its number.
constexpr Name kOperatingModes[] = {
    {0, "online"},        {1, "low-power"},     {2, "factory-test"},         {3, "offline"},
    {4, "reset"},         {5, "shutting-down"}, {6, "persistent-low-power"}, {7, "mode-only-low-power"},
};
constexpr Name kCardStates[] = {
    {0x00, "initialized"}, {0x01, "locked-or-failed"}, {0x02, "absent"}, {0xFF, "unavailable"}};
constexpr Name kTimeSources[] = {{0, "device"}, {1, "cdma"}, {2, "hdr"}};
constexpr Name kActivationStates[] = {
    {0, "not-activated"},       {1, "activated"},   {2, "connecting"},  {3, "connected"},
    {4, "otasp-authenticated"}, {5, "otasp-nam"},   {6, "otasp-mdn"},   {7, "otasp-imsi"},
    {8, "otasp-prl"},           {9, "otasp-spc"},   {10, "otasp-committed"}};
constexpr Name kImageTypes[] = {{0, "modem"}, {1, "pri"}};
constexpr Name kProtection[] = {{0, "off"}, {1, "on"}};

// A command whose answer is one text TLV, unpacked into a { results, stringSize, pString } response.
template <class Resp, class Pack, class Unpack>
eQCWWANError oneText(Context &ctx, Pack pack, Unpack unpack, const char *key, const char *label) {
    // The text and resp live on this call's stack, and the unpacker writes through resp.pString
    // into text.buf, so both must outlive transact.
    Text text;
    Resp resp{};
    resp.stringSize = Text::room;
    resp.pString = text.buf;
    // The lambda captures resp by reference, so the unpacker fills this call's resp and buffer.
    // The caller passes only the raw answer bytes.
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, pack, [&](BYTE *r) { return unpack(r, &resp); });
    // Nothing is reported on failure, and an empty text adds nothing even on success.
    if (rc == eQCWWAN_ERR_NONE) addText(ctx.report, key, label, text);
    return rc;
}

// Each of the three buffers is added on its own, so a modem that sends only some of the numbers
// reports just those. For example, an IMEI with an empty ESN and MEID gives only the imei key.
eQCWWANError ids(Context &ctx) {
    Text esn, imei, meid;
    QmiDmsGetDeviceSerialNumbersResp resp{};
    resp.esnSize = Text::room;
    resp.pESNString = esn.buf;
    resp.imeiSize = Text::room;
    resp.pIMEIString = imei.buf;
    resp.meidSize = Text::room;
    resp.pMEIDString = meid.buf;
    // The request needs no arguments, so the plain pack function is passed as it is. Only the
    // unpack side needs a lambda to bind resp.
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetDeviceSerialNumbers,
                                     [&](BYTE *r) { return UpkQmiDmsGetDeviceSerialNumbers(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "esn", "ESN", esn);
    addText(ctx.report, "imei", "IMEI", imei);
    addText(ctx.report, "meid", "MEID", meid);
    return rc;
}

// The revision keys come from the AMSS string, and the boot and PRI strings each have their own
// key. Any that stay empty are left out.
eQCWWANError revision(Context &ctx) {
    Text amss, boot, pri;
    QmiDmsGetDeviceRevIDResp resp{};
    resp.amssSize = Text::room;
    resp.pAMSSString = amss.buf;
    resp.bootSize = Text::room;
    resp.pBootString = boot.buf;
    resp.priSize = Text::room;
    resp.pPRIString = pri.buf;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetDeviceRevID,
                                     [&](BYTE *r) { return UpkQmiDmsGetDeviceRevID(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "revision", "Revision", amss);
    addText(ctx.report, "boot_revision", "Boot code revision", boot);
    addText(ctx.report, "pri_revision", "PRI revision", pri);
    return rc;
}

// This does the same work as oneText, written out for the manufacturer response.
eQCWWANError manufacturer(Context &ctx) {
    Text text;
    QmiDmsGetDeviceMfrResp resp{};
    resp.stringSize = Text::room;
    resp.pString = text.buf;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetDeviceMfr,
                                     [&](BYTE *r) { return UpkQmiDmsGetDeviceMfr(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "manufacturer", "Manufacturer", text);
    return rc;
}

// The response type is the only explicit template argument, and the pack and unpack types are
// deduced from the functions.
eQCWWANError model(Context &ctx) {
    return oneText<QmiDmsGetDeviceModelIDResp>(ctx, PkQmiDmsGetDeviceModelID, UpkQmiDmsGetDeviceModelID, "model",
                                               "Model");
}

eQCWWANError hardwareRevision(Context &ctx) {
    return oneText<QmiDmsGetDeviceHardwareRevResp>(ctx, PkQmiDmsGetDeviceHardwareRev, UpkQmiDmsGetDeviceHardwareRev,
                                                   "hardware_revision", "Hardware revision");
}

eQCWWANError iccid(Context &ctx) {
    return oneText<QmiDmsUIMGetICCIDResp>(ctx, PkQmiDmsUIMGetICCID, UpkQmiDmsUIMGetICCID, "iccid", "ICCID");
}

eQCWWANError imsi(Context &ctx) {
    return oneText<QmiDmsUIMGetIMSIResp>(ctx, PkQmiDmsUIMGetIMSI, UpkQmiDmsUIMGetIMSI, "imsi", "IMSI");
}

eQCWWANError prlVersion(Context &ctx) {
    // 0xFFFF marks the version as not sent. If the modem sends 0xFFFF, it is reported as absent.
    constexpr WORD kWordNotSent = 0xFFFF;
    WORD version = kWordNotSent;
    QmiDmsGetPRLVersionResp resp{};
    resp.pPRLVersion = &version;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetPRLVersion,
                                     [&](BYTE *r) { return UpkQmiDmsGetPRLVersion(r, &resp); });
    // A version is reported only when the transaction succeeded and the unpacker wrote something
    // other than the marker.
    if (rc == eQCWWAN_ERR_NONE && version != kWordNotSent) ctx.report.number("prl_version", "PRL version", version);
    return rc;
}

eQCWWANError activationState(Context &ctx) {
    // kNotSent starts out in state, so a reply without the activation TLV leaves it there and
    // nothing is reported.
    ULONG state = kNotSent;
    QmiDmsGetActivationStateResp resp{};
    resp.pActivationState = &state;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetActivationState,
                                     [&](BYTE *r) { return UpkQmiDmsGetActivationState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && state != kNotSent)
        ctx.report.named("activation_state", "Activation state", nameOf(kActivationStates, state), state);
    return rc;
}

// The firmware images the device runs: type, build id and unique id of each.
eQCWWANError firmware(Context &ctx) {
    // Eight slots receive the image list. numEntries goes in as this capacity and comes back as
    // the count the modem sent.
    CurrImageInfo images[8] = {};
    CurrentImgList list{};
    list.numEntries = sizeof images / sizeof images[0];
    list.pCurrImgInfo = images;
    QmiDmsGetFirmwareCurrResp resp{};
    resp.pCurrentImgList = &list;
    // The capacity is saved before transact, because the unpacker overwrites numEntries with the
    // count received.
    const BYTE room = list.numEntries;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsZEKANuvGetCurrFw,
                                     [&](BYTE *r) { return UpkQmiDmsZEKANuvGetCurrFw(r, &resp); });
    // A count above the eight slots returns the success code with no images reported, so images[]
    // is never read past its end.
    if (rc != eQCWWAN_ERR_NONE || list.numEntries > room) return rc;
    std::vector<ReportEntry> entries;
    for (BYTE i = 0; i < list.numEntries; ++i) {
        const CurrImageInfo &image = images[i];
        // Each byte becomes two hex digits, plus one byte for the final NUL.
        char unique[2 * sizeof image.uniqueID + 1] = {};
        for (std::size_t k = 0; k < sizeof image.uniqueID; ++k)
            std::snprintf(unique + 2 * k, 3, "%02X", image.uniqueID[k]);
        Report r;
        r.named("type", "type", nameOf(kImageTypes, image.imageType), image.imageType);
        // The build id is taken as exactly buildIDLen bytes rather than read up to a NUL.
        r.text("build_id", "build id", std::string_view(reinterpret_cast<const char *>(image.buildID), image.buildIDLen));
        r.text("unique_id", "unique id", unique);
        // Images are numbered from 1 in the report: slot 0 is "Image 1".
        entries.push_back({"Image " + std::to_string(i + 1), std::move(r)});
    }
    ctx.report.entries("images", "Images", entries);
    return rc;
}

eQCWWANError msisdn(Context &ctx) {
    // The voice number and the MIN arrive in one answer, each into its own buffer.
    Text number, min;
    QmiDmsGetMSISDNResp resp{};
    resp.voiceNumberSize = Text::room;
    resp.pVoiceNumber = number.buf;
    resp.minSize = Text::room;
    resp.pMIN = min.buf;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceDms, PkQmiDmsGetMSISDN, [&](BYTE *r) { return UpkQmiDmsGetMSISDN(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "msisdn", "MSISDN", number);
    addText(ctx.report, "min", "MIN", min);
    return rc;
}

eQCWWANError operatingMode(Context &ctx) {
    // Each of the three values starts at kNotSent and is reported independently, only when the
    // modem sent it.
    ULONG mode = kNotSent, reason = kNotSent, hardware = kNotSent;
    QmiDmsGetOperatingModeResp resp{};
    resp.pOperatingMode = &mode;
    resp.pOfflineReason = &reason;
    resp.pHardwareControlledMode = &hardware;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetOperatingMode,
                                     [&](BYTE *r) { return UpkQmiDmsGetOperatingMode(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (mode != kNotSent) ctx.report.named("operating_mode", "Operating mode", nameOf(kOperatingModes, mode), mode);
    // The offline reason is shown as hex with 4 digits.
    if (reason != kNotSent) ctx.report.hex("offline_reason", "Offline reason", reason, 4);
    // Any nonzero hardware-controlled value counts as restricted.
    if (hardware != kNotSent) ctx.report.flag("hardware_restricted", "Hardware restricted", hardware != 0);
    return rc;
}

eQCWWANError setOperatingMode(Context &ctx) {
    // The command table declares one argument here, so args[0] is the MODE.
    const std::string_view arg = ctx.args[0];
    unsigned long mode = 0;
    const Name *named = nullptr;
    // Names are tried first; the loop has no break, so the last matching name wins.
    for (const Name &n : kOperatingModes) {
        if (arg == n.name) named = &n;
    }
    if (named) mode = named->value;
    else if (!parseNumber(arg, 0xFF, &mode)) {
        // printable() is applied to the echoed argument before it goes into the message.
        ctx.usageError = "dms set-operating-mode: bad mode '" + printable(arg) + "'";
        return kBadArguments;
    }
    QmiDmsSetOperatingModeResp resp{};
    // The pack lambda captures mode by reference to put it into the request.
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsSetOperatingMode(len, p, mode); },
        [&](BYTE *r) { return UpkQmiDmsSetOperatingMode(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The mode reported is the one requested, and only after the modem accepted it.
    ctx.report.named("operating_mode", "Operating mode", nameOf(kOperatingModes, mode), mode);
    return rc;
}

// The device time: a count of 1.25 ms units since 1980-01-06 00:00:00 UTC in the low 48 bits,
// the clock it comes from in the high 16.
eQCWWANError time(Context &ctx) {
    ULONGLONG stamp = kTimeNotSent;
    QmiDmsGetTimeResp resp{};
    resp.pTimeStamp = &stamp;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceDms, PkQmiDmsGetTime, [&](BYTE *r) { return UpkQmiDmsGetTime(r, &resp); });
    // A reply without the time TLV returns success with nothing reported.
    if (rc != eQCWWAN_ERR_NONE || stamp == kTimeNotSent) return rc;
    // The low 48 bits hold the 1.25 ms count.
    const ULONGLONG count = stamp & 0xFFFFFFFFFFFFull;
    // The high 16 bits hold the clock source, named from kTimeSources.
    const unsigned long source = static_cast<unsigned long>(stamp >> 48);
    ctx.report.number("time_count", "Time count", count);
    // count × 1.25 is computed in integers as count + count/4. For example, 8 units give 8 + 2 =
    // 10 ms, and 7 units give 7 + 1 = 8 ms with the fraction dropped.
    ctx.report.number("time_ms", "Time since 1980-01-06 (ms)", count + count / 4);
    ctx.report.named("time_source", "Time source", nameOf(kTimeSources, source), source);
    return rc;
}

// The card state is looked up in kCardStates, which includes 0xFF for unavailable.
eQCWWANError cardState(Context &ctx) {
    ULONG state = kNotSent;
    QmiDmsUIMGetStateResp resp{};
    resp.pUIMState = &state;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsUIMGetState,
                                     [&](BYTE *r) { return UpkQmiDmsUIMGetState(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (state != kNotSent) ctx.report.named("card_state", "Card state", nameOf(kCardStates, state), state);
    return rc;
}

// A PIN of the card: 4 to 8 digits; a PUK: 8.
bool digits(std::string_view code, std::size_t least, std::size_t most) {
    // The length is checked before the characters are scanned. An empty code fails this check,
    // since least is at least 4 for every caller.
    if (code.size() < least || code.size() > most) return false;
    for (const char c : code) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A secret argument into out (room for 8 digits and the NUL): as given, or with "-" the next line of
// standard input, which keeps it out of the process list. The line read is wiped. On a bad one,
// false with the usage error set, naming what was expected and never the value.
bool takeSecret(Context &ctx, std::size_t arg, const char *what, std::size_t least, std::size_t most, CHAR (&out)[9]) {
    // 16 bytes leave room for a line longer than 8 digits. A line that long then fails the digit
    // check instead of being cut to a valid-looking code.
    char line[16] = {};
    std::string_view code = ctx.args[arg];
    if (code == "-") {
        // For "dms verify-pin: the PIN", colon points after verify-pin and colon+2 gives the
        // prompt "the PIN". Without a colon, or with nothing after it, the whole text is the
        // prompt.
        const char *colon = std::strchr(what, ':'); // the prompt is what after "dms COMMAND: "
        readSecretLine(colon && colon[1] ? colon + 2 : what, line, sizeof line);
        code = std::string_view(line, strnlen(line, sizeof line));
    }
    const bool valid = digits(code, least, most);
    // Only a valid code is copied, and it has at most 8 bytes. The NUL comes from the caller
    // zeroing out, since memcpy writes none.
    if (valid) std::memcpy(out, code.data(), code.size());
    // The stdin copy is wiped on both the valid and the invalid path, before any message is built.
    std::memset(line, 0, sizeof line);
    if (!valid) {
        // Appended a part at a time: g++ 12's -Wrestrict misreads a chain of string concatenations.
        std::string message(what);
        // The message holds only the expected form. For least 4 and most 8 it reads "… must be 4
        // to 8 digits".
        message.append(" must be ").append(std::to_string(least));
        // For a PUK, least equals most, so it reads "must be 8 digits".
        if (least != most) message.append(" to ").append(std::to_string(most));
        message.append(" digits");
        ctx.usageError = message;
    }
    return valid;
}

bool takePinId(Context &ctx, const char *command, unsigned long *pId) {
    // parseNumber caps the id at 2 and this check rejects 0, which leaves PIN ids 1 and 2.
    if (parseNumber(ctx.args[0], 2, pId) && *pId >= 1) return true;
    ctx.usageError = std::string("dms ") + command + ": the PIN id must be 1 or 2";
    return false;
}

// The retries a PIN answer tells, also with a QMI error (a wrong PIN or PUK).
eQCWWANError retriesReport(Context &ctx, eQCWWANError rc, const char *key, const char *label, ULONG verifyLeft,
                           ULONG unblockLeft) {
    // Transport and library failures return without a report. A QMI error, such as a wrong PIN,
    // still reports a false flag and the retries.
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    ctx.report.flag(key, label, rc == eQCWWAN_ERR_NONE);
    // Each retry count appears only if the modem sent it.
    if (verifyLeft != kNotSent) ctx.report.number("verify_retries_left", "Verify retries left", verifyLeft);
    if (unblockLeft != kNotSent) ctx.report.number("unblock_retries_left", "Unblock retries left", unblockLeft);
    return rc;
}

eQCWWANError verifyPin(Context &ctx) {
    unsigned long pinId = 0;
    CHAR pin[9] = {};
    // Short-circuiting means a bad id never reads a PIN from standard input.
    if (!takePinId(ctx, "verify-pin", &pinId) || !takeSecret(ctx, 1, "dms verify-pin: the PIN", 4, 8, pin))
        return kBadArguments;
    ULONG verifyLeft = kNotSent, unblockLeft = kNotSent;
    QmiDmsUIMVerifyPINResp resp{};
    resp.pVerifyRetriesLeft = &verifyLeft;
    resp.pUnblockRetriesLeft = &unblockLeft;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsUIMVerifyPIN(len, p, pinId, pin); },
        [&](BYTE *r) { return UpkQmiDmsUIMVerifyPIN(r, &resp); });
    // The PIN is wiped once the request is built and sent, whatever transact returned.
    std::memset(pin, 0, sizeof pin);
    return retriesReport(ctx, rc, "verified", "PIN verified", verifyLeft, unblockLeft);
}

eQCWWANError unblockPin(Context &ctx) {
    unsigned long pinId = 0;
    CHAR puk[9] = {}, pin[9] = {};
    // The PUK is taken before the new PIN, so with both given as "-" the first stdin line is the
    // PUK and the second the new PIN.
    if (!takePinId(ctx, "unblock-pin", &pinId) || !takeSecret(ctx, 1, "dms unblock-pin: the PUK", 8, 8, puk) ||
        !takeSecret(ctx, 2, "dms unblock-pin: the new PIN", 4, 8, pin)) {
        // Only the PUK needs wiping here: the new PIN's buffer is written only when it is valid,
        // and then no check has failed.
        std::memset(puk, 0, sizeof puk);
        return kBadArguments;
    }
    ULONG verifyLeft = kNotSent, unblockLeft = kNotSent;
    QmiDmsUIMUnblockPINResp resp{};
    resp.pVerifyRetriesLeft = &verifyLeft;
    resp.pUnblockRetriesLeft = &unblockLeft;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsUIMUnblockPIN(len, p, pinId, puk, pin); },
        [&](BYTE *r) { return UpkQmiDmsUIMUnblockPIN(r, &resp); });
    // Both codes are wiped right after the transaction, before anything is reported.
    std::memset(puk, 0, sizeof puk);
    std::memset(pin, 0, sizeof pin);
    return retriesReport(ctx, rc, "unblocked", "PIN unblocked", verifyLeft, unblockLeft);
}

eQCWWANError setPinProtection(Context &ctx) {
    unsigned long pinId = 0, on = 0;
    CHAR pin[9] = {};
    // The id and the on/off choice are checked before the PIN is read, so a usage error never
    // consumes a stdin line.
    if (!takePinId(ctx, "set-pin-protection", &pinId)) return kBadArguments;
    if (!parseNamed(kProtection, ctx.args[1], 1, &on)) {
        ctx.usageError = "dms set-pin-protection: the protection must be on or off";
        return kBadArguments;
    }
    if (!takeSecret(ctx, 2, "dms set-pin-protection: the PIN", 4, 8, pin)) return kBadArguments;
    ULONG verifyLeft = kNotSent, unblockLeft = kNotSent;
    QmiDmsUIMSetPINProtectionResp resp{};
    resp.pVerifyRetriesLeft = &verifyLeft;
    resp.pUnblockRetriesLeft = &unblockLeft;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsUIMSetPINProtection(len, p, pinId, on, pin); },
        [&](BYTE *r) { return UpkQmiDmsUIMSetPINProtection(r, &resp); });
    std::memset(pin, 0, sizeof pin);
    // The new protection is reported only on success. The retries follow in every QMI outcome.
    if (rc == eQCWWAN_ERR_NONE) ctx.report.named("pin_protection", "PIN protection", nameOf(kProtection, on), on);
    return retriesReport(ctx, rc, "pin_accepted", "PIN accepted", verifyLeft, unblockLeft);
}

// Each entry's argument count matches the args a handler reads: set-operating-mode reads args[0],
// and unblock-pin reads args[0] to args[2].
constexpr Command kCommands[] = {
    {"ids", 0, "", "the serial numbers: ESN, IMEI, MEID", "", ids},
    {"revision", 0, "", "the firmware, boot code and PRI revisions", "", revision},
    {"manufacturer", 0, "", "the device's manufacturer", "", manufacturer},
    {"model", 0, "", "the device's model", "", model},
    {"msisdn", 0, "", "the voice number (MSISDN) and the mobile identification number (MIN)", "", msisdn},
    {"operating-mode", 0, "", "the operating mode, the offline reason and whether the hardware restricts it", "",
     operatingMode},
    {"set-operating-mode", 1, "MODE", "changes the operating mode",
     "MODE is one of online, low-power, factory-test, offline, reset, shutting-down,\n"
     "persistent-low-power, mode-only-low-power (0 to 7), or a number from 0 to 255.\n",
     setOperatingMode},
    {"time", 0, "", "the device time and the clock it comes from",
     "The count is in units of 1.25 ms since 1980-01-06 00:00:00 UTC.\n", time},
    {"hardware-revision", 0, "", "the device's hardware revision", "", hardwareRevision},
    {"prl-version", 0, "", "the version of the preferred roaming list (CDMA)", "", prlVersion},
    {"activation-state", 0, "", "the service activation state (CDMA)", "", activationState},
    {"firmware", 0, "", "the firmware images the device runs: type, build id, unique id", "", firmware},
    {"card-state", 0, "", "the state of the SIM card", "", cardState},
    {"iccid", 0, "", "the card's ICCID", "", iccid},
    {"imsi", 0, "", "the subscriber identity (IMSI) on the card", "", imsi},
    {"verify-pin", 2, "ID PIN", "verifies a PIN of the card and tells the retries left",
     "ID is 1 (PIN1) or 2 (PIN2); PIN is 4 to 8 digits, or - to read it from the first line of\n"
     "standard input, which keeps it out of the process list. The retries left are printed also\n"
     "when the PIN is wrong (exit status 1, QMI error INCORRECT_PIN). The PIN is never printed.\n"
     "On a real card a wrong PIN uses up one of its attempts.\n",
     verifyPin},
    {"unblock-pin", 3, "ID PUK NEW-PIN", "unblocks a PIN with its PUK and sets a new PIN",
     "ID is 1 (PIN1) or 2 (PIN2); PUK is 8 digits, NEW-PIN 4 to 8; either may be -, each - reading the\n"
     "next line of standard input. The retries left are printed also when the PUK is wrong (exit status\n"
     "1). Neither code is ever printed. On a real card a wrong PUK uses up one of its attempts, and\n"
     "the last one blocks the card for good.\n",
     unblockPin},
    {"set-pin-protection", 3, "ID on|off PIN", "turns the PIN check at power-up on or off",
     "ID is 1 (PIN1) or 2 (PIN2); PIN, the current PIN, is 4 to 8 digits, or - to read it from standard\n"
     "input. The retries left are printed also when the PIN is wrong (exit status 1). The PIN is never\n"
     "printed; a wrong one uses up an attempt on a real card.\n",
     setPinProtection},
};

} // namespace

// The table is static, so the span stays valid for the whole program.
std::span<const Command> dmsCommands() { return kCommands; }

} // namespace modemctl
