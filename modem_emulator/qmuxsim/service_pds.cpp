// PDS settings the modem keeps: the GPS service and its tracking session state, automatic tracking
// (also on the NMEA port) and the default tracking session. The NMEA event report is in modem.cpp.
#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

// Little-endian write, low byte first.
void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Little-endian read of four bytes that the caller has checked.
std::uint32_t get32(const std::uint8_t *v) {
    return static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
           static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
}

// A one-byte switch: 0 off, 1 on; anything else is refused.
std::uint16_t onOff(const Modem::Request &req, std::uint8_t *pValue) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &v)) return e;
    if (v[0] > 1) return err::kInvalidArgument;
    *pValue = v[0];
    return err::kNone;
}

// Only the length is checked. The content is never read.
constexpr std::uint16_t kSessionLength = 17; // start tracking session 0x0022 TLV 0x01

} // namespace

std::uint16_t Modem::pdsGetServiceState(const Request &, Reply &reply) {
    // Two bytes: the enabled flag, then the tracking state.
    reply.out.tlv(0x01, {gpsEnabled_, tracking_});
    return err::kNone;
}

std::uint16_t Modem::pdsSetServiceState(const Request &req, Reply &reply) {
    std::uint8_t enabled = 0;
    if (std::uint16_t e = onOff(req, &enabled)) return e;
    gpsEnabled_ = enabled;
    // Without the GPS service no session goes on.
    if (!enabled) tracking_ = profile::kTrackingInactive;
    reply.note = enabled ? "GPS service enabled" : "GPS service disabled";
    return err::kNone;
}

std::uint16_t Modem::pdsStartSession(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, kSessionLength, &v)) return e;
    // Checked after the size, so a short request reports its size error even with GPS off. A start
    // while disabled is refused and changes nothing.
    if (!gpsEnabled_) return err::kDeviceNotReady;
    tracking_ = profile::kTrackingActive;
    reply.note = "tracking session started";
    return err::kNone;
}

// Ends without checking the current state and never fails.
std::uint16_t Modem::pdsEndSession(const Request &, Reply &reply) {
    tracking_ = profile::kTrackingInactive;
    reply.note = "tracking session ended";
    return err::kNone;
}

std::uint16_t Modem::pdsGetDefaultSession(const Request &, Reply &reply) {
    // The ten-byte layout is operation, timeout, interval as u32 and accuracy as u32, which is the
    // same layout the Set reads.
    Bytes v{defaultSession_.operation, defaultSession_.fixTimeout};
    put32(v, defaultSession_.fixInterval);
    put32(v, defaultSession_.fixAccuracy);
    reply.out.tlv(0x01, v);
    return err::kNone;
}

std::uint16_t Modem::pdsSetDefaultSession(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 10, &v)) return e;
    // Only the operation is range-checked. Timeout, interval and accuracy are stored as given.
    if (v[0] > profile::kOperationMsAssisted) return err::kInvalidArgument;
    defaultSession_ = profile::TrackingSession{v[0], v[1], get32(v + 2), get32(v + 6)};
    reply.note = "default tracking session set";
    return err::kNone;
}

std::uint16_t Modem::pdsGetAutoTracking(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {autoTracking_});
    return err::kNone;
}

std::uint16_t Modem::pdsSetAutoTracking(const Request &req, Reply &reply) {
    std::uint8_t on = 0;
    if (std::uint16_t e = onOff(req, &on)) return e;
    // Stored apart from gpsEnabled_, so it can be on while the service is off.
    autoTracking_ = on;
    reply.note = on ? "automatic tracking on" : "automatic tracking off";
    return err::kNone;
}

std::uint16_t Modem::pdsGetPortTracking(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {portTracking_});
    return err::kNone;
}

std::uint16_t Modem::pdsSetPortTracking(const Request &req, Reply &reply) {
    std::uint8_t on = 0;
    if (std::uint16_t e = onOff(req, &on)) return e;
    portTracking_ = on;
    reply.note = on ? "tracking on the NMEA port on" : "tracking on the NMEA port off";
    return err::kNone;
}

} // namespace qmuxsim
