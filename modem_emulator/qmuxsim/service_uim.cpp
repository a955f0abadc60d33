// UIM: the card DMS's PIN messages work on, seen as a card with one USIM. Its status follows the
// PINs (a PIN1 to enter makes the USIM ask for it, a blocked one for the PUK); verify, unblock and
// change PIN act on the same codes and retry counts as DMS; the ICCID and IMSI files read as a
// card's bytes.
#include "modem.hpp"

#include <iterator>

namespace qmuxsim {

namespace err = profile::error;

namespace {

constexpr std::uint8_t kCardPresent = 1, kAppUsim = 2, kPersoReady = 2, kPersoUnknownFeature = 11;
constexpr std::uint8_t kAppPinRequired = 2, kAppPukRequired = 3, kAppPinPermanentlyBlocked = 5, kAppReady = 7;

void put16(Bytes &b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Digits as a card stores them: two per byte, the first in the low nibble, an odd count padded
// with F. The IMSI's file starts with its byte count and puts the parity nibble (9: odd) first.
Bytes swappedDigits(const char *digits, bool imsi) {
    std::string d = digits;
    if (imsi) d.insert(d.begin(), static_cast<char>('0' + 9));
    if (d.size() % 2) d += static_cast<char>('0' + 15);
    Bytes b;
    for (std::size_t i = 0; i < d.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>((d[i] - '0') | (d[i + 1] - '0') << 4));
    if (imsi) b.insert(b.begin(), static_cast<std::uint8_t>(b.size()));
    return b;
}

// The session TLV a UIM request must carry: session type and a counted AID.
bool validSession(const Modem::Request &req) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    return v && length >= 2 && length == 2 + v[1];
}

// The card's status word after a PIN operation: 90 00, or 63 Cx with x tries left.
Bytes statusWord(std::uint16_t error, std::uint8_t left) {
    if (error == err::kNone) return {0x90, 0x00};
    return {0x63, static_cast<std::uint8_t>(0xC0 | (left & 0x0F))};
}

} // namespace

std::uint16_t Modem::uimGetCardStatus(const Request &, Reply &reply) {
    const Pin &pin1 = pins_[0], &pin2 = pins_[1];
    std::uint8_t appState = kAppReady;
    if (pin1.status == profile::kPinEnabledNotVerified) appState = kAppPinRequired;
    else if (pin1.status == profile::kPinBlocked) appState = kAppPukRequired;
    else if (pin1.status == profile::kPinPermanentlyBlocked) appState = kAppPinPermanentlyBlocked;
    Bytes v;
    put16(v, 0x0000); // GW primary: slot 0, application 0
    put16(v, 0xFFFF);
    put16(v, 0xFFFF);
    put16(v, 0xFFFF);
    const Bytes card = {1, kCardPresent, profile::kPinNotInitialized, 0, 0, 0, 1};
    v.insert(v.end(), card.begin(), card.end());
    const Bytes app = {kAppUsim, appState, kPersoReady, kPersoUnknownFeature, 0, 0,
                       static_cast<std::uint8_t>(std::size(profile::kUsimAid))};
    v.insert(v.end(), app.begin(), app.end());
    v.insert(v.end(), std::begin(profile::kUsimAid), std::end(profile::kUsimAid));
    const Bytes pins = {0, pin1.status, pin1.verifyLeft, pin1.unblockLeft, pin2.status, pin2.verifyLeft,
                        pin2.unblockLeft};
    v.insert(v.end(), pins.begin(), pins.end());
    reply.out.tlv(0x10, v);
    return err::kNone;
}

std::uint16_t Modem::uimVerifyPin(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    if (!req.find(0x01, &length) || !req.find(0x02, &length)) return err::kMissingArgument;
    const std::uint8_t *v = req.find(0x02, &length);
    std::size_t off = 1;
    std::string code;
    if (!validSession(req) || length < 1 || !countedText(v, length, &off, &code) || off != length)
        return err::kMalformedMessage;
    const std::uint16_t e = verifyCode(v[0], code, &reply.note);
    if (e == err::kInvalidPinId) return e;
    const Pin &p = *pin(v[0]);
    if (e != err::kNone) reply.out.tlv(0x10, {p.verifyLeft, p.unblockLeft});
    reply.out.tlv(0x13, statusWord(e, p.verifyLeft));
    return e;
}

std::uint16_t Modem::uimUnblockPin(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    if (!req.find(0x01, &length) || !req.find(0x02, &length)) return err::kMissingArgument;
    const std::uint8_t *v = req.find(0x02, &length);
    std::size_t off = 1;
    std::string puk, code;
    if (!validSession(req) || length < 1 || !countedText(v, length, &off, &puk) ||
        !countedText(v, length, &off, &code) || off != length)
        return err::kMalformedMessage;
    const std::uint16_t e = unblockCode(v[0], puk, code, &reply.note);
    if (e == err::kInvalidPinId) return e;
    const Pin &p = *pin(v[0]);
    if (e != err::kNone) reply.out.tlv(0x10, {p.verifyLeft, p.unblockLeft});
    reply.out.tlv(0x13, statusWord(e, p.unblockLeft));
    return e;
}

// A change needs the old code, which counts as a verification attempt.
std::uint16_t Modem::uimChangePin(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    if (!req.find(0x01, &length) || !req.find(0x02, &length)) return err::kMissingArgument;
    const std::uint8_t *v = req.find(0x02, &length);
    std::size_t off = 1;
    std::string old, code;
    if (!validSession(req) || length < 1 || !countedText(v, length, &off, &old) ||
        !countedText(v, length, &off, &code) || off != length)
        return err::kMalformedMessage;
    if (code.empty()) return err::kInvalidArgument;
    const std::uint16_t e = verifyCode(v[0], old, &reply.note);
    if (e == err::kInvalidPinId) return e;
    Pin &p = *pin(v[0]);
    if (e == err::kNone) {
        p.code = code;
        reply.note = "PIN" + std::to_string(v[0]) + " changed";
    } else {
        reply.out.tlv(0x10, {p.verifyLeft, p.unblockLeft});
    }
    reply.out.tlv(0x13, statusWord(e, p.verifyLeft));
    return e;
}

// The ICCID under the MF and the IMSI under the USIM's ADF; offset and length as asked (length 0:
// the rest of the file).
std::uint16_t Modem::uimReadTransparent(const Request &req, Reply &reply) {
    std::uint16_t fileLength = 0;
    const std::uint8_t *file = req.find(0x02, &fileLength);
    const std::uint8_t *info = nullptr;
    std::uint16_t length = 0;
    if (!req.find(0x01, &length) || !file) return err::kMissingArgument;
    if (std::uint16_t e = req.fixed(0x03, 4, &info)) return e;
    if (!validSession(req) || fileLength < 3 || fileLength != 3 + file[2] || file[2] % 2) return err::kMalformedMessage;
    std::vector<std::uint16_t> path;
    for (std::size_t i = 3; i < fileLength; i += 2) path.push_back(static_cast<std::uint16_t>(file[i] | file[i + 1] << 8));
    const std::uint16_t id = static_cast<std::uint16_t>(file[0] | file[1] << 8);
    Bytes content;
    if (id == profile::kFileIccid && path == std::vector<std::uint16_t>{profile::kFileMf}) {
        content = swappedDigits(profile::kIccid, false);
    } else if (id == profile::kFileImsi && path == std::vector<std::uint16_t>{profile::kFileMf, profile::kFileAdf}) {
        content = swappedDigits(profile::kImsi, true);
    } else {
        return err::kSimFileNotFound;
    }
    const std::size_t offset = info[0] | info[1] << 8, wanted = info[2] | info[3] << 8;
    if (offset > content.size() || wanted > content.size() - offset) {
        reply.out.tlv(0x10, {0x6B, 0x00}); // wrong offset or length
        return err::kInvalidArgument;
    }
    const std::size_t n = wanted ? wanted : content.size() - offset;
    Bytes value(2 + n);
    value[0] = static_cast<std::uint8_t>(n);
    value[1] = static_cast<std::uint8_t>(n >> 8);
    for (std::size_t i = 0; i < n; ++i) value[2 + i] = content[offset + i];
    reply.out.tlv(0x10, {0x90, 0x00});
    reply.out.tlv(0x11, value);
    return err::kNone;
}

} // namespace qmuxsim
