// WDS (wireless data): the data session the modem starts with (its packet data handle, addresses,
// bearers and dormancy), stopping it, and the automatic connection setting. Out of a call the
// session's values are refused with "out of call"; the last call's bearer stays readable.
#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

// A number as `size` bytes, least significant first.
void putLe(Bytes &b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t le32(const std::uint8_t *v) {
    return static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
           static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
}

Bytes bearer(const profile::Bearer &b) {
    Bytes v{b.network};
    putLe(v, b.rat, 4);
    putLe(v, b.so, 4);
    return v;
}

} // namespace

// The handle must be the session's; once stopped it names nothing. TLV 0x10 asks to disable the
// automatic connection too (any non-zero value, 1 or 4 bytes wide); with it the global handle stops
// whatever session there is, or none.
std::uint16_t Modem::wdsStopNetwork(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 4, &v)) return e;
    std::uint16_t length = 0;
    const std::uint8_t *disable = req.find(0x10, &length);
    if (disable && length != 1 && length != 4) return err::kMalformedMessage;
    bool off = false;
    for (std::uint16_t i = 0; disable && i < length; ++i) off = off || disable[i] != 0;
    const std::uint32_t handle = le32(v);
    const bool global = off && handle == profile::kGlobalHandle;
    if (!global && (!wds_.handleValid || handle != profile::kPacketDataHandle)) return err::kInvalidHandle;
    if (wds_.handleValid) reply.note = "network stopped";
    wds_.handleValid = false;
    wds_.connection = profile::kConnectionDisconnected;
    if (off) {
        wds_.autoconnect = profile::kAutoconnectDisabled;
        reply.note += reply.note.empty() ? "automatic connection disabled" : ", automatic connection disabled";
    }
    return err::kNone;
}

std::uint16_t Modem::wdsPacketServiceStatus(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {wds_.connection});
    return err::kNone;
}

// TLV 0x10 of the request names the settings wanted; without it every setting is sent.
std::uint16_t Modem::wdsRuntimeSettings(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *mask = req.find(0x10, &length);
    if (mask && length != 4) return err::kMalformedMessage;
    if (wds_.connection != profile::kConnectionConnected) return err::kOutOfCall;
    if (mask && !(le32(mask) & profile::kRequestedIpAddress)) return err::kNone;
    Bytes v4;
    putLe(v4, profile::kIPv4Address, 4);
    reply.out.tlv(0x1E, v4);
    Bytes v6;
    for (const std::uint16_t word : profile::kIPv6Address) {
        v6.push_back(static_cast<std::uint8_t>(word >> 8));
        v6.push_back(static_cast<std::uint8_t>(word));
    }
    v6.push_back(profile::kIPv6PrefixLength);
    reply.out.tlv(0x25, v6);
    return err::kNone;
}

std::uint16_t Modem::wdsDormancyState(const Request &, Reply &reply) {
    if (wds_.connection != profile::kConnectionConnected) return err::kOutOfCall;
    reply.out.tlv(0x01, {profile::kDormancyActive});
    return err::kNone;
}

std::uint16_t Modem::wdsDataBearer(const Request &, Reply &reply) {
    if (wds_.connection != profile::kConnectionConnected) return err::kOutOfCall;
    reply.out.tlv(0x01, {profile::kDataBearerLte});
    return err::kNone;
}

std::uint16_t Modem::wdsCurrentDataBearer(const Request &, Reply &reply) {
    reply.out.tlv(0x10, bearer(profile::kLastCallBearer));
    if (wds_.connection != profile::kConnectionConnected) return err::kOutOfCall;
    reply.out.tlv(0x01, bearer(profile::kCurrentBearer));
    return err::kNone;
}

std::uint16_t Modem::wdsGetAutoconnect(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {wds_.autoconnect});
    reply.out.tlv(0x10, {wds_.roaming});
    return err::kNone;
}

// The setting (TLV 0x01) is required, the roaming setting (TLV 0x10) may stay as it is.
std::uint16_t Modem::wdsSetAutoconnect(const Request &req, Reply &reply) {
    const std::uint8_t *setting = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &setting)) return e;
    std::uint16_t length = 0;
    const std::uint8_t *roaming = req.find(0x10, &length);
    if (roaming && length != 1) return err::kMalformedMessage;
    if (setting[0] > profile::kAutoconnectPaused || (roaming && roaming[0] > profile::kRoamingHomeOnly))
        return err::kInvalidArgument;
    wds_.autoconnect = setting[0];
    if (roaming) wds_.roaming = roaming[0];
    reply.note = "automatic connection " + std::to_string(wds_.autoconnect) + ", roaming " +
                 std::to_string(wds_.roaming);
    return err::kNone;
}

} // namespace qmuxsim
