// The modem's side of a connection manager: see connection_qmi.hpp.
#include "connection_qmi.hpp"

#include <cstdio>
#include <cstring>

namespace modemd {
namespace {

// Service numbers, used when allocating clients and when addressing frames.
constexpr std::uint8_t kWds = 0x01, kDms = 0x02, kNas = 0x03, kWda = 0x1A;
constexpr std::uint16_t kWdaSetDataFormat = 0x0020;
constexpr std::uint16_t kWdsStartNetwork = 0x0020, kWdsStopNetwork = 0x0021, kWdsPacketStatus = 0x0022,
                        kWdsStatistics = 0x0024, kWdsCurrentSettings = 0x002D, kWdsSetIpFamily = 0x004D,
                        kWdsExtendedIpConfig = 0x008C;
constexpr std::uint16_t kDmsSetOperatingMode = 0x002E;
constexpr std::uint16_t kNasServingSystem = 0x0024;
// When a start answers with this error, the manager is told so separately from other errors.
constexpr std::uint16_t kQmiErrNoEffect = 0x001A;
// Get Current Settings: profile id, APN, DNS, address, gateway, MTU, family, technology.
constexpr std::uint32_t kSettingsMask = 0x2A319;
// Packet statistics: bytes sent and received.
constexpr std::uint32_t kStatisticsMask = 0x40 | 0x80;

// A QMI message written TLV by TLV into the caller's room; 0 from finish() when it did not fit.
class Message {
public:
    // Writes the message id little-endian into the first two bytes and leaves the two length bytes
    // for finish(). With less than 4 bytes of room, the message is full from the start.
    Message(std::uint8_t *out, std::size_t room, std::uint16_t id) : out_(out), room_(room) {
        if (room_ < 4) full_ = true;
        else out_[0] = static_cast<std::uint8_t>(id), out_[1] = static_cast<std::uint8_t>(id >> 8);
    }
    // Each TLV is a type byte, a little-endian 16-bit length and the value; u8(0x01, 5) appends 01
    // 01 00 05 and moves n_ from 4 to 8. Once anything fails to fit, every later call is ignored,
    // so finish() reports 0 instead of a truncated message.
    void tlv(std::uint8_t type, const void *value, std::size_t n) {
        if (full_ || n > 0xFFFF || n_ + 3 + n > room_) {
            full_ = true;
            return;
        }
        out_[n_] = type;
        out_[n_ + 1] = static_cast<std::uint8_t>(n);
        out_[n_ + 2] = static_cast<std::uint8_t>(n >> 8);
        if (n) std::memcpy(out_ + n_ + 3, value, n);
        n_ += 3 + n;
    }
    void u8(std::uint8_t type, std::uint8_t v) { tlv(type, &v, 1); }
    // Least significant byte first.
    void u32(std::uint8_t type, std::uint32_t v) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        tlv(type, b, 4);
    }
    // The string's bytes without a terminating NUL; an empty string gives a TLV of length 0.
    void text(std::uint8_t type, const std::string &s) { tlv(type, s.data(), s.size()); }
    std::size_t finish() {
        if (full_) return 0;
        // The length counts the TLVs only, not the 4-byte header: a single u8 TLV gives 4.
        const std::size_t run = n_ - 4;
        out_[2] = static_cast<std::uint8_t>(run);
        out_[3] = static_cast<std::uint8_t>(run >> 8);
        return n_;
    }

private:
    std::uint8_t *out_;
    std::size_t room_;
    // Bytes written so far, the header included.
    std::size_t n_ = 4;
    bool full_ = false;
};

// Assembles the value from its bytes least significant first, whatever the host's byte order.
std::uint32_t le32(const std::uint8_t *p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The QMI error of an answer (0: success); a message without a result is malformed (1).
std::uint16_t resultOf(const std::uint8_t *message, std::size_t n) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(message, n, 0x02, &len);
    // TLV 0x02 holds two 16-bit words: the result, 0 for success, and the error code returned when
    // the result is not 0. A missing or shorter TLV counts as error 1.
    if (!v || len < 4) return 1;
    return le16(v) == 0 ? 0 : le16(v + 2);
}

// A fixed-size TLV's value; null when absent or of another size.
const std::uint8_t *fixedTlv(const std::uint8_t *message, std::size_t n, std::uint8_t type, std::uint16_t size) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(message, n, type, &len);
    // A length mismatch is treated like absence, so later reads of 2, 4 or 8 bytes never run past
    // the value.
    return v && len == size ? v : nullptr;
}

// An IPv4 TLV: the address as a host integer, little-endian.
bool ipv4Tlv(const std::uint8_t *message, std::size_t n, std::uint8_t type, IpAddress *pOut) {
    const std::uint8_t *v = fixedTlv(message, n, type, 4);
    if (!v) return false;
    pOut->family = 4;
    // Reverses the bytes into network order: the value 01 00 A8 C0 gives 192.168.0.1. The prefix
    // starts at 32, and readSettings may narrow it from the mask.
    for (int i = 0; i < 4; ++i) pOut->bytes[i] = v[3 - i];
    pOut->prefix = 32;
    return true;
}

bool ipv6Tlv(const std::uint8_t *message, std::size_t n, std::uint8_t type, bool withPrefix, IpAddress *pOut) {
    // With a prefix the value is 17 bytes, the last being the prefix length. A prefix above 128
    // fails the read, though *pOut has already been written.
    const std::uint8_t *v = fixedTlv(message, n, type, withPrefix ? 17 : 16);
    if (!v) return false;
    pOut->family = 6;
    std::memcpy(pOut->bytes, v, 16);
    pOut->prefix = withPrefix ? v[16] : 128;
    return pOut->prefix <= 128;
}

} // namespace

// Fills `out` with one QMI message for the action and returns its length. It returns 0 for a kind
// with no request here or for a message that does not fit in `room`.
std::size_t ConnectionQmi::buildRequest(const Action &a, const ConnectionConfig &c, std::uint8_t *out, std::size_t room) {
    switch (a.kind) {
    case Action::Kind::SetDataFormat: {
        Message m(out, room, kWdaSetDataFormat);
        m.u32(0x11, a.flag ? 2 : 1); // link-layer protocol: 2 raw IP, 1 802.3
        return m.finish();
    }
    case Action::Kind::SetIpFamily: {
        Message m(out, room, kWdsSetIpFamily);
        m.u8(0x01, static_cast<std::uint8_t>(familyNumber(a.family)));
        return m.finish();
    }
    case Action::Kind::StartNetwork: {
        // The APN goes in only without a profile; with a profile set, the profile decides even
        // when apn is also given.
        Message m(out, room, kWdsStartNetwork);
        // An empty APN is sent as an empty TLV: the modem's default, as the user asked.
        if (c.hasApn && c.profile == 0) m.text(0x14, c.apn);
        // AuthKind's values match these bits: Pap 1, Chap 2, and Both 3 sets both.
        if (c.auth != AuthKind::None) m.u8(0x16, static_cast<std::uint8_t>(c.auth)); // bit0 PAP, bit1 CHAP
        if (!c.user.empty()) m.text(0x17, c.user);
        if (!c.password.empty()) m.text(0x18, c.password);
        m.u8(0x19, static_cast<std::uint8_t>(familyNumber(a.family)));
        // The configuration limits profile to 1 to 255, so the byte holds it.
        if (c.profile) m.u8(0x31, static_cast<std::uint8_t>(c.profile));
        return m.finish();
    }
    case Action::Kind::GetSettings: {
        Message m(out, room, kWdsCurrentSettings);
        m.u32(0x10, kSettingsMask);
        return m.finish();
    }
    case Action::Kind::StopNetwork: {
        Message m(out, room, kWdsStopNetwork);
        // a.value, as the manager gave it, is sent as 32 bits.
        m.u32(0x01, a.value);
        return m.finish();
    }
    case Action::Kind::GetStatistics: {
        Message m(out, room, kWdsStatistics);
        m.u32(0x01, kStatisticsMask);
        return m.finish();
    }
    case Action::Kind::SetOperatingMode: {
        Message m(out, room, kDmsSetOperatingMode);
        // a.flag true asks for online.
        m.u8(0x01, a.flag ? 0 : 1); // 0 online, 1 low power
        return m.finish();
    }
    default: break;
    }
    return 0;
}

// Fills *pOut only when the family's address TLV is present. Every other field is optional and
// stays as SessionSettings sets it when absent.
bool ConnectionQmi::readSettings(const std::uint8_t *message, std::size_t n, Family f, SessionSettings *pOut) {
    SessionSettings s;
    IpAddress mask;
    if (f == Family::V4 && ipv4Tlv(message, n, 0x1E, &s.address)) {
        if (ipv4Tlv(message, n, 0x21, &mask)) {
            int bits = 0;
            for (int i = 0; i < 4; ++i)
                for (std::uint8_t b = mask.bytes[i]; b; b = static_cast<std::uint8_t>(b << 1)) bits += (b & 0x80) ? 1 : 0;
            s.address.prefix = static_cast<std::uint8_t>(bits);
        }
        (void)ipv4Tlv(message, n, 0x20, &s.gateway);
        (void)ipv4Tlv(message, n, 0x15, &s.dns[0]);
        (void)ipv4Tlv(message, n, 0x16, &s.dns[1]);
    } else if (f == Family::V6 && ipv6Tlv(message, n, 0x25, true, &s.address)) {
        (void)ipv6Tlv(message, n, 0x26, true, &s.gateway);
        // The gateway's prefix is always 128, whether or not its TLV was there.
        s.gateway.prefix = 128;
        (void)ipv6Tlv(message, n, 0x27, false, &s.dns[0]);
        (void)ipv6Tlv(message, n, 0x28, false, &s.dns[1]);
    } else {
        return false;
    }
    // The MTU is read for either family.
    if (const std::uint8_t *v = fixedTlv(message, n, 0x29, 4)) s.mtu = le32(v);
    *pOut = s;
    return true;
}

CallEnd ConnectionQmi::readCallEnd(const std::uint8_t *message, std::size_t n) {
    CallEnd end;
    // Both parts are optional; absent ones keep CallEnd's defaults.
    if (const std::uint8_t *v = fixedTlv(message, n, 0x10, 2)) end.generic = le16(v);
    if (const std::uint8_t *v = fixedTlv(message, n, 0x11, 4)) {
        end.verboseType = le16(v);
        end.verboseReason = le16(v + 2);
    }
    return end;
}

ConnectionQmi::ConnectionQmi(Proxy &proxy, ConnectionManager &manager, std::string devicePath, ConnectionHost::LogFn log,
                             void *logCtx)
    : proxy_(proxy), m_(manager), path_(std::move(devicePath)), log_(log), logCtx_(logCtx) {}

bool ConnectionQmi::sendFrame(std::uint8_t service, std::uint8_t client, std::uint16_t transaction,
                              const std::uint8_t *message, std::size_t n, long long nowMs) {
    static std::uint8_t frame[qmux::kLargestFrame];
    const std::size_t length =
        qmux::build(frame, sizeof frame, qmux::kFromHost, service, client, qmux::Kind::Request, transaction, message, n);
    // Fails when qmux::build gives 0 or no proxy slot is open; the frame then goes nowhere.
    if (length == 0 || slot_ < 0) return false;
    proxy_.input(slot_, frame, length, nowMs);
    return true;
}

// Opens a proxy slot, forgets the clients and allocation progress of any earlier session, and asks
// the proxy to open the device path. The answer, handled in frame(), starts client allocation.
void ConnectionQmi::deviceUp(long long nowMs) {
    slot_ = proxy_.open();
    if (slot_ < 0) {
        say(3, "connection: no proxy connection free for the connection manager");
        return;
    }
    opened_ = ready_ = false;
    allocating_ = -1;
    std::memset(clients_, 0, sizeof clients_);
    // Room for the header, one TLV header and a path of up to 256 bytes; a longer path makes
    // finish() return 0.
    std::uint8_t m[4 + 3 + 256];
    Message open(m, sizeof m, kCtlProxyOpen);
    open.text(0x01, path_);
    const std::size_t n = open.finish();
    (void)sendFrame(qmux::kControlService, 0, ++ctlTransaction_, m, n, nowMs);
}

// Pending requests are dropped without answers; the manager hears a single deviceDown() instead.
void ConnectionQmi::deviceDown(long long nowMs) {
    if (slot_ >= 0) proxy_.hangup(slot_, nowMs);
    slot_ = -1;
    opened_ = ready_ = false;
    for (Pending &p : pending_) p.used = false;
    m_.deviceDown(nowMs);
}

// Called once after the proxy opens and again after each allocation answer. Each call moves
// allocating_ to the next client index, starting from the -1 set in deviceUp().
void ConnectionQmi::allocateNext(long long nowMs) {
    const ConnectionConfig &c = m_.config();
    for (;;) {
        ++allocating_;
        if (allocating_ >= kClients) {
            // After the last index the connection becomes ready and the manager hears deviceUp();
            // until then send() refuses every action.
            ready_ = true;
            m_.deviceUp(nowMs);
            return;
        }
        // A family turned off in the configuration gets no WDS client, and its entry stays 0.
        if ((allocating_ == kWds4Client && !c.ipv4) || (allocating_ == kWds6Client && !c.ipv6)) continue;
        break;
    }
    // Indexed by client slot, so this order must match kWdaClient, the two family WDS slots,
    // kDmsClient and the NAS slot.
    static const std::uint8_t kServiceOf[kClients] = {kWda, kWds, kWds, kDms, kNas};
    // Exactly room for the header and one one-byte TLV.
    std::uint8_t m[8];
    Message allocate(m, sizeof m, qmux::kCtlAllocateClientId);
    allocate.u8(0x01, kServiceOf[allocating_]);
    const std::size_t n = allocate.finish();
    (void)sendFrame(qmux::kControlService, 0, ++ctlTransaction_ ? ctlTransaction_ : ++ctlTransaction_, m, n, nowMs);
}

// Installed as the host's QmiFn, with ctx pointing at this object. False makes the host answer the
// manager with a failure at once.
bool ConnectionQmi::send(void *ctx, ConnectionManager &, const Action &a) {
    ConnectionQmi &self = *static_cast<ConnectionQmi *>(ctx);
    if (!self.ready_) return false;
    // WDS requests go to the client of the action's family; SetDataFormat goes to WDA and
    // SetOperatingMode to DMS.
    std::uint8_t service = kWds, client = a.family == Family::V6 ? self.clients_[kWds6Client] : self.clients_[kWds4Client];
    if (a.kind == Action::Kind::SetDataFormat) service = kWda, client = self.clients_[kWdaClient];
    if (a.kind == Action::Kind::SetOperatingMode) service = kDms, client = self.clients_[kDmsClient];
    // 0 is an unallocated client: its family is off, or its allocation failed.
    if (client == 0) return false;
    Pending *slot = nullptr;
    // Takes the last free pending entry. With every entry in use, the request is refused rather
    // than queued.
    for (Pending &p : self.pending_)
        if (!p.used) slot = &p;
    if (!slot) return false;
    std::uint8_t m[1024];
    const std::size_t n = buildRequest(a, self.m_.config(), m, sizeof m);
    if (n == 0) return false;
    // Skips 0 when the counter wraps. The entry's sentAt is the time of the last pump(), since the
    // QmiFn signature carries no time.
    if (++self.transaction_ == 0) ++self.transaction_;
    *slot = Pending{true, self.transaction_, a.kind, a.family, a.attempt, a.flag, self.nowMs_};
    // The entry is recorded before sending so the answer can be matched, and is freed again if
    // sending fails.
    if (!self.sendFrame(service, client, self.transaction_, m, n, self.nowMs_)) {
        slot->used = false;
        return false;
    }
    return true;
}

// Drains the proxy's output for this slot frame by frame; each frame is handled before its bytes
// are released with sent().
void ConnectionQmi::pump(long long nowMs) {
    nowMs_ = nowMs;
    // A request with no answer after kForgetMs frees its entry; an answer arriving later matches
    // nothing and is dropped.
    for (Pending &p : pending_)
        if (p.used && nowMs - p.sentAt > kForgetMs) p.used = false;
    if (slot_ < 0) return;
    // A slot the proxy has doomed is hung up; the manager is not told here.
    if (proxy_.doomed(slot_)) {
        proxy_.hangup(slot_, nowMs);
        slot_ = -1;
        return;
    }
    for (;;) {
        const std::uint8_t *bytes = nullptr;
        const std::size_t n = proxy_.output(slot_, &bytes);
        if (n == 0) return;
        qmux::Frame f;
        std::size_t used = 0;
        const qmux::Parse r = qmux::parse(bytes, n, &f, &used);
        // A partial frame stays queued until more bytes arrive.
        if (r == qmux::Parse::NeedMore) return;
        // The frame's bytes live in the proxy's queue: read before they are let go.
        if (r == qmux::Parse::Frame) frame(f, nowMs);
        // slot_ is checked again in case handling the frame closed the slot.
        if (slot_ < 0) return;
        // Bytes that did not parse as a frame are skipped the same way, by the count parse
        // reported.
        proxy_.sent(slot_, used);
    }
}

// Control answers drive opening and client allocation. Other responses are matched to pending
// requests by transaction, and WDS and NAS indications go to the manager.
void ConnectionQmi::frame(const qmux::Frame &f, long long nowMs) {
    if (f.service == qmux::kControlService) {
        if (f.kind != qmux::Kind::Response) return;
        const std::uint16_t error = resultOf(f.message, f.messageLength);
        if (f.messageId() == kCtlProxyOpen) {
            if (error) {
                char line[160];
                std::snprintf(line, sizeof line, "connection: the proxy refused to open %s (QMI error %u)", path_.c_str(), error);
                say(3, line);
                return;
            }
            // Allocation begins with the first client index.
            opened_ = true;
            allocateNext(nowMs);
        } else if (f.messageId() == qmux::kCtlAllocateClientId && allocating_ >= 0 && allocating_ < kClients && !ready_) {
            // Counted only while allocation is in progress. The TLV's first byte is the service
            // and the second the client id.
            const std::uint8_t *v = fixedTlv(f.message, f.messageLength, 0x01, 2);
            // A refused or malformed allocation is logged and skipped; its client stays 0 and
            // allocation goes on with the next.
            if (error || !v) {
                char line[120];
                std::snprintf(line, sizeof line, "connection: the modem gave no client id for service 0x%02X (QMI error %u)",
                              v ? v[0] : 0, error);
                say(error == 0 ? 3 : 4, line);
            } else {
                clients_[allocating_] = v[1];
            }
            allocateNext(nowMs);
        }
        return;
    }
    if (f.kind == qmux::Kind::Response) {
        for (Pending &p : pending_) {
            // Only the transaction is compared. The first used entry holding it takes the answer
            // and is freed before answer() runs.
            if (!p.used || p.transaction != f.transaction) continue;
            p.used = false;
            answer(p, f, nowMs);
            return;
        }
        return;
    }
    if (f.kind != qmux::Kind::Indication) return;
    if (f.service == kWds && (f.messageId() == kWdsPacketStatus || f.messageId() == kWdsExtendedIpConfig)) {
        // Each family's client has its own session; a broadcast concerns both.
        for (Family fam : {Family::V4, Family::V6}) {
            const std::uint8_t client = clients_[fam == Family::V6 ? kWds6Client : kWds4Client];
            // Taken when addressed to this family's client or broadcast; any other client belongs
            // to a session that is not this family's.
            if (client == 0 || (f.client != client && f.client != qmux::kBroadcastClient)) continue;
            if (f.messageId() == kWdsExtendedIpConfig) {
                // A changed IP configuration only tells the manager about the change; no settings
                // are read from it here.
                m_.settingsChanged(fam, nowMs);
                continue;
            }
            const std::uint8_t *status = fixedTlv(f.message, f.messageLength, 0x01, 2);
            if (!status) continue;
            // A status naming its family (0x12) speaks for that family only.
            if (const std::uint8_t *family = fixedTlv(f.message, f.messageLength, 0x12, 1))
                if (f.client == qmux::kBroadcastClient && *family != familyNumber(fam)) continue;
            // Status byte 2 is passed as true and anything else as false, together with any call
            // end found in the message.
            m_.packetStatus(fam, status[0] == 2, readCallEnd(f.message, f.messageLength), nowMs);
        }
    } else if (f.service == kNas && f.messageId() == kNasServingSystem) {
        // Registration state 1 (registered) with packet service attached (1).
        if (const std::uint8_t *v = fixedTlv(f.message, f.messageLength, 0x01, 6))
            m_.servingSystem(v[0] == 1 && v[2] == 1, nowMs);
    }
}

// Turns each answer into the manager's call for its kind, using the family and attempt saved when
// the request was sent.
void ConnectionQmi::answer(const Pending &p, const qmux::Frame &f, long long nowMs) {
    const std::uint8_t *msg = f.message;
    const std::size_t n = f.messageLength;
    const std::uint16_t error = resultOf(msg, n);
    switch (p.kind) {
    case Action::Kind::SetDataFormat: {
        const std::uint8_t *v = fixedTlv(msg, n, 0x11, 4);
        // The protocol the modem reports, 2 being raw IP as in buildRequest; without that TLV,
        // what was asked for is assumed.
        m_.dataFormatAnswer(error == 0, v ? le32(v) == 2 : p.askedRaw, nowMs);
        break;
    }
    case Action::Kind::SetIpFamily: m_.ipFamilyAnswer(p.family, p.attempt, error == 0, nowMs); break;
    case Action::Kind::StartNetwork: {
        const std::uint8_t *v = fixedTlv(msg, n, 0x01, 4);
        // The no-effect error is passed as its own flag, and TLV 0x01's value, when present, is
        // passed on, otherwise 0.
        m_.startAnswer(p.family, p.attempt, error == 0, error == kQmiErrNoEffect, v ? le32(v) : 0, readCallEnd(msg, n), nowMs);
        break;
    }
    case Action::Kind::GetSettings: {
        SessionSettings s;
        const bool ok = error == 0 && readSettings(msg, n, p.family, &s);
        m_.settingsAnswer(p.family, p.attempt, ok, s, nowMs);
        break;
    }
    case Action::Kind::GetStatistics: {
        std::uint64_t tx = 0, rx = 0;
        const std::uint8_t *t = fixedTlv(msg, n, 0x19, 8), *r = fixedTlv(msg, n, 0x1A, 8);
        // Two little-endian 32-bit halves make the 64-bit count.
        if (t) tx = le32(t) | static_cast<std::uint64_t>(le32(t + 4)) << 32;
        if (r) rx = le32(r) | static_cast<std::uint64_t>(le32(r + 4)) << 32;
        // Success needs both counters present; note that rx comes before tx in this call.
        m_.statisticsAnswer(p.family, p.attempt, error == 0 && t && r, rx, tx, nowMs);
        break;
    }
    case Action::Kind::SetOperatingMode: m_.operatingModeAnswer(error == 0, nowMs); break;
    case Action::Kind::StopNetwork: m_.stopAnswer(p.family, nowMs); break;
    default: break;
    }
}

} // namespace modemd
