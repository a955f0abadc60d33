// modemctl's UIM commands (the SIM card): the card status with its applications and PINs, PIN
// verification, unblocking and change, and the ICCID and IMSI read from the card's files. PINs and
// PUKs go into the request and nowhere else: never into output or a message.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qauim.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of UIM.
constexpr WORD kQmiServiceUim = eQMI_SVC_UIM;
// Session types for UIMSessionInformation. The PIN commands and the IMSI read use
// kSessionPrimaryGw; the ICCID read uses kSessionCardSlot1.
constexpr BYTE kSessionPrimaryGw = 0, kSessionCardSlot1 = 6;
// PIN identifiers sent in the PIN requests. Codes starts at kPin1, and --pin2 switches it to
// kPin2.
constexpr BYTE kPin1 = 1, kPin2 = 2;

// These tables map a byte the modem sent to a printed name. The report shows the number next to
// the name.
constexpr Name kCardStates[] = {{0, "absent"}, {1, "present"}, {2, "error"}};
constexpr Name kAppTypes[] = {{0, "unknown"}, {1, "sim"}, {2, "usim"}, {3, "ruim"}, {4, "csim"}, {5, "isim"}};
constexpr Name kAppStates[] = {{0, "unknown"},         {1, "detected"}, {2, "pin1-or-upin-required"},
                               {3, "puk1-or-puk-required"}, {4, "check-personalization"},
                               {5, "pin1-blocked"},    {6, "illegal"},  {7, "ready"}};
// kPinStates serves both the card's UPIN and each application's PIN1 and PIN2.
constexpr Name kPinStates[] = {{0, "not-initialized"}, {1, "enabled-not-verified"}, {2, "enabled-verified"},
                               {3, "disabled"},        {4, "blocked"},              {5, "permanently-blocked"}};

// The command's words: --pin2 anywhere, the codes in order. A code "-" is the next line of standard
// input, which keeps it out of the process list. False (with ctx.usageError) for anything else.
class Codes {
public:
    // Zeroes both code slots when the command returns, so the PINs do not stay in this object
    // after the request was sent.
    ~Codes() { std::memset(codes_, 0, sizeof codes_); }
    // Walks every word once: --pin2 is taken wherever it stands, any other word starting with -
    // (except a lone -) is refused, and the rest fill codes_ in order. For "1234 --pin2" with
    // count 1, pinId_ becomes kPin2 and codes_[0] holds "1234".
    bool read(Context &ctx, const char *command, std::size_t count) {
        std::size_t n = 0;
        for (const char *word : ctx.args) {
            const std::string_view arg = word;
            if (arg == "--pin2") {
                pinId_ = kPin2;
                continue;
            }
            // A lone "-" has size 1 and passes this test, so it reaches take as a request to read
            // the code from standard input. A refused word is only shown through optionName.
            if (arg.size() > 1 && arg[0] == '-') return fail(ctx, command, "unknown option " + optionName(arg));
            // Checked before take, so a surplus code is never read from standard input nor written
            // past codes_[1].
            if (n == count) return fail(ctx, command, "too many arguments");
            if (!take(arg, codes_[n++])) return fail(ctx, command, "a PIN or PUK must be 4 to 8 digits");
        }
        // Catches too few codes, e.g. unblock-pin given only the PUK.
        if (n != count) return fail(ctx, command, std::to_string(count) + " code(s) expected");
        return true;
    }
    // i must be below the count passed to read. Each slot holds at most 8 digits in 9 zeroed
    // bytes, so it is always NUL-terminated.
    const CHAR *code(std::size_t i) const { return codes_[i]; }
    BYTE pinId() const { return pinId_; }

private:
    static bool fail(Context &ctx, const char *command, const std::string &why) {
        ctx.usageError = std::string("uim ") + command + ": " + why;
        return false;
    }
    // The code is either the word itself or one line of standard input in a 16-byte buffer. It
    // must be 4 to 8 ASCII digits, so "123" and "123456789" are refused. The buffer is wiped
    // whatever the result.
    static bool take(std::string_view arg, CHAR (&out)[9]) {
        char line[16] = {};
        if (arg == "-") {
            readSecretLine("PIN or PUK", line, sizeof line);
            arg = std::string_view(line, strnlen(line, sizeof line));
        }
        bool valid = arg.size() >= 4 && arg.size() <= 8;
        for (const char c : arg) valid = valid && c >= '0' && c <= '9';
        // out was zeroed with codes_ and gets at most 8 bytes, so its ninth byte stays the
        // terminator.
        if (valid) std::memcpy(out, arg.data(), arg.size());
        std::memset(line, 0, sizeof line);
        return valid;
    }
    CHAR codes_[2][9] = {};
    BYTE pinId_ = kPin1;
};

// Every other field of the session stays zero; only the type is set.
UIMSessionInformation session(BYTE type) {
    UIMSessionInformation s{};
    s.sessionType = type;
    return s;
}

// The outcome of a PIN operation: also on a wrong code, the modem's retries left.
eQCWWANError pinOutcome(Context &ctx, eQCWWANError rc, const char *key, const char *label,
                        const remainingRetries &left) {
    // Transport errors return at once. A QMI error from the modem, such as a wrong PIN, goes on,
    // so the retries it sent are still printed.
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    // True only when the operation succeeded; false on any QMI error.
    ctx.report.flag(key, label, rc == eQCWWAN_ERR_NONE);
    // Each counter starts at kByteNotSent in the callers, so a counter the modem left out is not
    // printed.
    if (left.verifyLeft != kByteNotSent) ctx.report.number("verify_retries_left", "Verify retries left", left.verifyLeft);
    if (left.unblockLeft != kByteNotSent)
        ctx.report.number("unblock_retries_left", "Unblock retries left", left.unblockLeft);
    return rc;
}

// The response carries only the retries pointer, so the caller's remainingRetries receives what
// the unpacker finds.
QmiUimPinOperationResp pinResponse(remainingRetries *left) {
    QmiUimPinOperationResp resp{};
    resp.pRetriesLeft = left;
    return resp;
}

eQCWWANError verifyPin(Context &ctx) {
    Codes codes;
    if (!codes.read(ctx, "verify-pin", 1)) return kBadArguments;
    // The request points into codes, which lives until the function returns, past the transact
    // that packs it.
    UIMVerifyPinReq req{session(kSessionPrimaryGw), codes.pinId(), codes.code(0), nullptr};
    remainingRetries left{kByteNotSent, kByteNotSent};
    QmiUimPinOperationResp resp = pinResponse(&left);
    const eQCWWANError rc = transact(
        ctx, kQmiServiceUim, [&](WORD *len, BYTE *p) { return PkQmiUimVerifyPin(len, p, &req); },
        [&](BYTE *r) { return UpkQmiUimVerifyPin(r, &resp); });
    return pinOutcome(ctx, rc, "verified", "PIN verified", left);
}

eQCWWANError unblockPin(Context &ctx) {
    Codes codes;
    if (!codes.read(ctx, "unblock-pin", 2)) return kBadArguments;
    // code(0) is the PUK and code(1) the new PIN, in the order they were typed.
    UIMUnblockPinReq req{session(kSessionPrimaryGw), codes.pinId(), codes.code(0), codes.code(1), nullptr};
    remainingRetries left{kByteNotSent, kByteNotSent};
    QmiUimPinOperationResp resp = pinResponse(&left);
    const eQCWWANError rc = transact(
        ctx, kQmiServiceUim, [&](WORD *len, BYTE *p) { return PkQmiUimUnblockPin(len, p, &req); },
        [&](BYTE *r) { return UpkQmiUimUnblockPin(r, &resp); });
    return pinOutcome(ctx, rc, "unblocked", "PIN unblocked", left);
}

eQCWWANError changePin(Context &ctx) {
    Codes codes;
    if (!codes.read(ctx, "change-pin", 2)) return kBadArguments;
    // code(0) is the old PIN and code(1) the new one.
    UIMChangePinReq req{session(kSessionPrimaryGw), codes.pinId(), codes.code(0), codes.code(1), nullptr};
    remainingRetries left{kByteNotSent, kByteNotSent};
    QmiUimPinOperationResp resp = pinResponse(&left);
    const eQCWWANError rc = transact(
        ctx, kQmiServiceUim, [&](WORD *len, BYTE *p) { return PkQmiUimChangePin(len, p, &req); },
        [&](BYTE *r) { return UpkQmiUimChangePin(r, &resp); });
    return pinOutcome(ctx, rc, "changed", "PIN changed", left);
}

// A PIN of the card or of an application: which one (JSON only: people read it in the prefix), its
// state and the retries left.
ReportEntry pin(const char *name, const char *prefix, BYTE state, BYTE retries, BYTE pukRetries) {
    // Each PIN is a small report of its own, filed by the caller under prefix. People read "PIN1
    // state: ..."; JSON gets a "pin" member naming it.
    Report r;
    r.jsonOnly("pin", jsonString(name));
    r.named("state", "state", nameOf(kPinStates, state), state);
    r.number("retries", "retries left", retries);
    r.number("puk_retries", "PUK retries left", pukRetries);
    return {prefix, std::move(r)};
}

// The cards, each with its applications, each with its PINs: arrays of objects in JSON, for people
// "Card 1 application 1 PIN1 state: ..." lines.
eQCWWANError cardStatus(Context &ctx) {
    // Room for two cards. cardRoom tells the unpacker this, and status.cardCount may come back
    // larger.
    UIMCard cards[2]{};
    UIMCardStatusInfo status{};
    status.cardRoom = 2;
    status.pCards = cards;
    QmiUimGetCardStatusResp resp{};
    resp.pCardStatus = &status;
    const eQCWWANError rc = transact(ctx, kQmiServiceUim, PkQmiUimGetCardStatus,
                                     [&](BYTE *r) { return UpkQmiUimGetCardStatus(r, &resp); });
    // BUFFER_SZ means the modem sent more cards than fit. The cards that fit are still shown.
    if (rc != eQCWWAN_ERR_NONE && rc != eQCWWAN_ERR_BUFFER_SZ) return rc;
    std::vector<ReportEntry> cardEntries;
    // Bounded by both count and room, so a cardCount above 2 never reads past cards.
    for (BYTE c = 0; c < status.cardCount && c < status.cardRoom; ++c) {
        const UIMCard &card = cards[c];
        Report r;
        r.named("state", "state", nameOf(kCardStates, card.cardState), card.cardState);
        std::vector<ReportEntry> cardPins;
        // A UPIN in state 0 (not-initialized) is left out, which leaves the card's pins list
        // empty.
        if (card.upinState != 0) cardPins.push_back(pin("upin", "UPIN", card.upinState, card.upinRetries, card.upukRetries));
        r.entries("pins", nullptr, cardPins);
        std::vector<ReportEntry> apps;
        // UIM_MAX_CARD_APPS bounds each card's apps array in the same way.
        for (BYTE a = 0; a < card.appCount && a < UIM_MAX_CARD_APPS; ++a) {
            const UIMCardApp &app = card.apps[a];
            Report ar;
            ar.named("type", "type", nameOf(kAppTypes, app.appType), app.appType);
            ar.named("state", "state", nameOf(kAppStates, app.appState), app.appState);
            ar.entries("pins", nullptr,
                       {pin("pin1", "PIN1", app.pin1State, app.pin1Retries, app.puk1Retries),
                        pin("pin2", "PIN2", app.pin2State, app.pin2Retries, app.puk2Retries)});
            // Prefixes count from 1: apps[0] is "application 1", under "Card 1".
            apps.push_back({"application " + std::to_string(a + 1), std::move(ar)});
        }
        r.entries("applications", nullptr, apps);
        cardEntries.push_back({"Card " + std::to_string(c + 1), std::move(r)});
    }
    ctx.report.entries("cards", "Cards", cardEntries);
    return rc == eQCWWAN_ERR_BUFFER_SZ ? eQCWWAN_ERR_NONE : rc; // what did not fit is left out
}

// A file's content from the card; *pLength its bytes.
eQCWWANError readFile(Context &ctx, BYTE sessionType, WORD file, std::initializer_list<WORD> path, BYTE *content,
                      WORD room, WORD *pLength) {
    // The request starts zeroed; path levels are appended in order with pathLevels counting them,
    // so {0x3F00, 0x7FFF} gives pathLevels 2.
    UIMReadTransparentReq req{};
    req.session = session(sessionType);
    req.fileId = file;
    for (const WORD level : path) req.path[req.pathLevels++] = level;
    QmiUimReadTransparentResp resp{};
    // contentRoom tells the unpacker how big content is; *pLength receives the byte count read.
    resp.contentRoom = room;
    resp.pContentLength = pLength;
    resp.pContent = content;
    return transact(
        ctx, kQmiServiceUim, [&](WORD *len, BYTE *p) { return PkQmiUimReadTransparent(len, p, &req); },
        [&](BYTE *r) { return UpkQmiUimReadTransparent(r, &resp); });
}

// Digits as the card stores them, two per byte with the first in the low nibble, up to an F.
std::string swappedDigits(const BYTE *b, std::size_t n, std::size_t skipFirst) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Walks 2*n nibbles, low nibble first. The first F nibble ends the text, and the first
    // skipFirst nibbles are dropped. Bytes {0x98, 0x10} give "8901"; with skipFirst 1 they give
    // "901".
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const BYTE nibble = (i % 2 == 0) ? (b[i / 2] & 0x0F) : (b[i / 2] >> 4);
        if (nibble == 0x0F) break;
        if (i >= skipFirst) out += kDigits[nibble];
    }
    return out;
}

eQCWWANError iccid(Context &ctx) {
    BYTE content[32] = {};
    WORD length = 0;
    const eQCWWANError rc = readFile(ctx, kSessionCardSlot1, 0x2FE2, {0x3F00}, content, sizeof content, &length);
    // Only the length bytes read are decoded, and every nibble before an F counts.
    if (rc == eQCWWAN_ERR_NONE) ctx.report.text("iccid", "ICCID", swappedDigits(content, length, 0));
    return rc;
}

// The IMSI's file: its byte count, then the digits after a parity nibble.
eQCWWANError imsi(Context &ctx) {
    BYTE content[32] = {};
    WORD length = 0;
    const eQCWWANError rc = readFile(ctx, kSessionPrimaryGw, 0x6F07, {0x3F00, 0x7FFF}, content, sizeof content, &length);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // content[0] is the IMSI's byte count, not counting itself, so it must be below length. Length
    // 9 with content[0] 8 decodes bytes 1 to 8; a count of 9 or more gives n 0 and an empty IMSI.
    const std::size_t n = length > 0 && content[0] < length ? content[0] : 0;
    // skipFirst 1 drops the low nibble of the first IMSI byte, the parity nibble.
    ctx.report.text("imsi", "IMSI", swappedDigits(content + 1, n, 1));
    return rc;
}

// Help shared by the three PIN commands.
constexpr char kCodesHelp[] =
    "--pin2 acts on PIN2 instead of PIN1. Each code is 4 to 8 digits, or - to read it from the next\n"
    "line of standard input, which keeps it out of the process list. The retries left are printed\n"
    "also when a code is wrong (exit status 1, QMI error INCORRECT_PIN). Codes are never printed.\n";

// verify-pin's counts 1 and 2 match a PIN alone and a PIN with --pin2; unblock-pin and change-pin
// take two codes, three words with --pin2.
constexpr Command kCommands[] = {
    {"card-status", 0, "", "the cards, their applications and the PIN states with retries left", "", cardStatus},
    {"verify-pin", 1, "[--pin2] PIN", "verifies a PIN of the card and tells the retries left", kCodesHelp, verifyPin, 2},
    {"unblock-pin", 2, "[--pin2] PUK NEWPIN", "unblocks a PIN with its PUK and sets a new PIN", kCodesHelp,
     unblockPin, 3},
    {"change-pin", 2, "[--pin2] OLD NEW", "changes a PIN", kCodesHelp, changePin, 3},
    {"iccid", 0, "", "the card's ICCID (file 2FE2)", "", iccid},
    {"imsi", 0, "", "the subscriber's IMSI (the USIM's file 6F07)", "", imsi},
};

} // namespace

std::span<const Command> uimCommands() { return kCommands; }

} // namespace modemctl
