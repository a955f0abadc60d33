// modemctl's DMS commands (device management): identities, revisions, numbers, operating mode,
// device time, card state and PIN verification.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modemapi/qadms.h"
#include "modemapi/qadmssim.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of DMS (the library's service enum lists only its API functions' services).
constexpr WORD kQmiServiceDms = 0x02;

// A text the modem sends, in a buffer the unpacker fills (its size counted in a BYTE).
struct Text {
    CHAR buf[255] = {};
    static constexpr BYTE room = sizeof buf;
    std::string_view view() const { return {buf, strnlen(buf, sizeof buf)}; }
};

// A text value goes into the report only when the modem sent one that is not empty.
void addText(Report &report, const char *key, const char *label, const Text &t) {
    if (!t.view().empty()) report.text(key, label, t.view());
}

// kNotSent for the 64-bit time count.
constexpr ULONGLONG kTimeNotSent = ~0ull;

constexpr Name kOperatingModes[] = {
    {0, "online"},        {1, "low-power"},     {2, "factory-test"},         {3, "offline"},
    {4, "reset"},         {5, "shutting-down"}, {6, "persistent-low-power"}, {7, "mode-only-low-power"},
};
constexpr Name kCardStates[] = {
    {0x00, "initialized"}, {0x01, "locked-or-failed"}, {0x02, "absent"}, {0xFF, "unavailable"}};
constexpr Name kTimeSources[] = {{0, "device"}, {1, "cdma"}, {2, "hdr"}};

eQCWWANError ids(Context &ctx) {
    Text esn, imei, meid;
    QmiDmsGetDeviceSerialNumbersResp resp{};
    resp.esnSize = Text::room;
    resp.pESNString = esn.buf;
    resp.imeiSize = Text::room;
    resp.pIMEIString = imei.buf;
    resp.meidSize = Text::room;
    resp.pMEIDString = meid.buf;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetDeviceSerialNumbers,
                                     [&](BYTE *r) { return UpkQmiDmsGetDeviceSerialNumbers(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "esn", "ESN", esn);
    addText(ctx.report, "imei", "IMEI", imei);
    addText(ctx.report, "meid", "MEID", meid);
    return rc;
}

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

eQCWWANError model(Context &ctx) {
    Text text;
    QmiDmsGetDeviceModelIDResp resp{};
    resp.stringSize = Text::room;
    resp.pString = text.buf;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetDeviceModelID,
                                     [&](BYTE *r) { return UpkQmiDmsGetDeviceModelID(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "model", "Model", text);
    return rc;
}

eQCWWANError msisdn(Context &ctx) {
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
    ULONG mode = kNotSent, reason = kNotSent, hardware = kNotSent;
    QmiDmsGetOperatingModeResp resp{};
    resp.pOperatingMode = &mode;
    resp.pOfflineReason = &reason;
    resp.pHardwareControlledMode = &hardware;
    const eQCWWANError rc = transact(ctx, kQmiServiceDms, PkQmiDmsGetOperatingMode,
                                     [&](BYTE *r) { return UpkQmiDmsGetOperatingMode(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (mode != kNotSent) ctx.report.named("operating_mode", "Operating mode", nameOf(kOperatingModes, mode), mode);
    if (reason != kNotSent) ctx.report.hex("offline_reason", "Offline reason", reason, 4);
    if (hardware != kNotSent) ctx.report.flag("hardware_restricted", "Hardware restricted", hardware != 0);
    return rc;
}

eQCWWANError setOperatingMode(Context &ctx) {
    const std::string_view arg = ctx.args[0];
    unsigned long mode = 0;
    const Name *named = nullptr;
    for (const Name &n : kOperatingModes) {
        if (arg == n.name) named = &n;
    }
    if (named) mode = named->value;
    else if (!parseNumber(arg, 0xFF, &mode)) {
        ctx.usageError = "dms set-operating-mode: bad mode '" + printable(arg) + "'";
        return kBadArguments;
    }
    QmiDmsSetOperatingModeResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsSetOperatingMode(len, p, mode); },
        [&](BYTE *r) { return UpkQmiDmsSetOperatingMode(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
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
    if (rc != eQCWWAN_ERR_NONE || stamp == kTimeNotSent) return rc;
    const ULONGLONG count = stamp & 0xFFFFFFFFFFFFull;
    const unsigned long source = static_cast<unsigned long>(stamp >> 48);
    ctx.report.number("time_count", "Time count", count);
    ctx.report.number("time_ms", "Time since 1980-01-06 (ms)", count + count / 4);
    ctx.report.named("time_source", "Time source", nameOf(kTimeSources, source), source);
    return rc;
}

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

// A PIN of the card: 4 to 8 digits.
bool validPin(std::string_view pin) {
    if (pin.size() < 4 || pin.size() > 8) return false;
    for (const char c : pin) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The PIN is a secret: it goes into the request and nowhere else, not into any message.
eQCWWANError verifyPin(Context &ctx) {
    unsigned long pinId = 0;
    if (!parseNumber(ctx.args[0], 2, &pinId) || pinId < 1) {
        ctx.usageError = "dms verify-pin: the PIN id must be 1 or 2";
        return kBadArguments;
    }
    // "-": the PIN is the first line of standard input, kept out of the process list.
    char line[16] = {};
    std::string_view pinArg = ctx.args[1];
    if (pinArg == "-") {
        if (!std::fgets(line, sizeof line, stdin)) line[0] = '\0';
        pinArg = std::string_view(line, strnlen(line, sizeof line));
        pinArg = pinArg.substr(0, pinArg.find('\n'));
        if (!pinArg.empty() && pinArg.back() == '\r') pinArg.remove_suffix(1);
    }
    CHAR pin[9] = {};
    const bool valid = validPin(pinArg);
    if (valid) std::memcpy(pin, pinArg.data(), pinArg.size());
    std::memset(line, 0, sizeof line);
    if (!valid) {
        ctx.usageError = "dms verify-pin: the PIN must be 4 to 8 digits";
        return kBadArguments;
    }
    ULONG verifyLeft = kNotSent, unblockLeft = kNotSent;
    QmiDmsUIMVerifyPINResp resp{};
    resp.pVerifyRetriesLeft = &verifyLeft;
    resp.pUnblockRetriesLeft = &unblockLeft;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceDms, [&](WORD *len, BYTE *p) { return PkQmiDmsUIMVerifyPIN(len, p, pinId, pin); },
        [&](BYTE *r) { return UpkQmiDmsUIMVerifyPIN(r, &resp); });
    std::memset(pin, 0, sizeof pin);
    // A wrong PIN is a QMI error that still tells the retries left.
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    ctx.report.flag("verified", "PIN verified", rc == eQCWWAN_ERR_NONE);
    if (verifyLeft != kNotSent) ctx.report.number("verify_retries_left", "Verify retries left", verifyLeft);
    if (unblockLeft != kNotSent) ctx.report.number("unblock_retries_left", "Unblock retries left", unblockLeft);
    return rc;
}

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
    {"card-state", 0, "", "the state of the SIM card", "", cardState},
    {"verify-pin", 2, "ID PIN", "verifies a PIN of the card and tells the retries left",
     "ID is 1 (PIN1) or 2 (PIN2); PIN is 4 to 8 digits, or - to read it from the first line of\n"
     "standard input, which keeps it out of the process list. The retries left are printed also\n"
     "when the PIN is wrong (exit status 1, QMI error INCORRECT_PIN). The PIN is never printed.\n",
     verifyPin},
};

} // namespace

std::span<const Command> dmsCommands() { return kCommands; }

} // namespace modemctl
