// NAS (network access): technology preference, access overload class, packet-service attach and
// detach, and network registration requests.
#include "modem.hpp"

#include <cstring>

namespace qmuxsim {

namespace err = profile::error;

namespace {

std::uint16_t le16(const std::uint8_t *v) { return static_cast<std::uint16_t>(v[0] | v[1] << 8); }

constexpr std::size_t kSpcLength = 6;
constexpr std::uint16_t kLargestMccMnc = 999;

} // namespace

// Automatic registration needs nothing more; manual registration needs the network (TLV 0x10:
// MCC, MNC as 2 bytes each, the radio access technology).
std::uint16_t Modem::nasRegister(const Request &req, Reply &reply) {
    const std::uint8_t *action = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &action)) return e;
    if (action[0] == profile::kRegisterAutomatic) {
        reply.note = "automatic registration";
        return err::kNone;
    }
    if (action[0] != profile::kRegisterManual) return err::kInvalidArgument;
    const std::uint8_t *network = nullptr;
    if (std::uint16_t e = req.fixed(0x10, 5, &network)) return e;
    const std::uint16_t mcc = le16(network), mnc = le16(network + 2);
    if (mcc > kLargestMccMnc || mnc > kLargestMccMnc) return err::kInvalidArgument;
    reply.note = "manual registration on " + std::to_string(mcc) + "-" + std::to_string(mnc);
    return err::kNone;
}

// Attaching when attached (or detaching when detached) has no effect and says so.
std::uint16_t Modem::nasAttachDetach(const Request &req, Reply &reply) {
    const std::uint8_t *action = nullptr;
    if (std::uint16_t e = req.fixed(0x10, 1, &action)) return e;
    if (action[0] != profile::kPsAttach && action[0] != profile::kPsDetach) return err::kInvalidArgument;
    const bool attach = action[0] == profile::kPsAttach;
    if (attach == nas_.attached) return err::kNoEffect;
    nas_.attached = attach;
    reply.note = attach ? "packet service attached" : "packet service detached";
    return err::kNone;
}

// A permanent preference is also the persistent one; one until power cycle leaves that alone.
std::uint16_t Modem::nasSetTechPref(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 3, &v)) return e;
    const std::uint16_t pref = le16(v);
    if ((pref & ~profile::kTechPrefMask) || v[2] > profile::kDurationPowerCycle) return err::kInvalidArgument;
    nas_.activePref = pref;
    nas_.duration = v[2];
    if (v[2] == profile::kDurationPermanent) nas_.persistentPref = pref;
    reply.note = "technology preference " + std::to_string(pref) + ", duration " + std::to_string(v[2]);
    return err::kNone;
}

std::uint16_t Modem::nasGetTechPref(const Request &, Reply &reply) {
    const auto low = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
    const auto high = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    reply.out.tlv(0x01, {low(nas_.activePref), high(nas_.activePref), nas_.duration});
    reply.out.tlv(0x10, {low(nas_.persistentPref), high(nas_.persistentPref)});
    return err::kNone;
}

std::uint16_t Modem::nasGetAccolc(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {nas_.accolc});
    return err::kNone;
}

// TLV 0x01: the six characters of the service programming code, then the class.
std::uint16_t Modem::nasSetAccolc(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, kSpcLength + 1, &v)) return e;
    if (std::memcmp(v, profile::kSpc, kSpcLength) != 0) return err::kAuthenticationFailed;
    if (v[kSpcLength] > profile::kLargestAccolc) return err::kInvalidArgument;
    nas_.accolc = v[kSpcLength];
    reply.note = "access overload class " + std::to_string(nas_.accolc);
    return err::kNone;
}

} // namespace qmuxsim
