// WDS (wireless data): a data session per IP family (the modem starts with none; --session-up
// starts it with an IPv4 one), each bound to the client id that started it, with its packet data
// handle, current settings, bearers and dormancy; starting, stopping and the network's drops with
// the packet service status indication to every WDS client; the statistics, the stored profiles,
// the IP family of each client and the automatic connection setting. Out of a call the session's
// values are refused with "out of call"; the last call's bearer and byte counts stay readable.
#include <ctime>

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

void put64(Bytes &b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes bearer(const profile::Bearer &b) {
    Bytes v{b.network};
    putLe(v, b.rat, 4);
    putLe(v, b.so, 4);
    return v;
}

Bytes ipv6(const std::uint16_t (&words)[8], unsigned addedToLast) {
    Bytes v;
    for (int i = 0; i < 8; ++i) {
        const std::uint16_t w = static_cast<std::uint16_t>(words[i] + (i == 7 ? addedToLast : 0));
        v.push_back(static_cast<std::uint8_t>(w >> 8));
        v.push_back(static_cast<std::uint8_t>(w));
    }
    return v;
}

Bytes le(std::uint32_t v, int size) {
    Bytes b;
    putLe(b, v, size);
    return b;
}

} // namespace

void Modem::startWithSession() {
    Session &s = session(profile::kFamilyIpv4);
    s.up = true;
    s.handle = profile::kPacketDataHandle;
    s.apn = profile::kInitialProfiles[0].apn;
    s.upSinceMs = monotonicMs();
    wds_.started[0] = 1;
}

Modem::Session *Modem::sessionFor(std::uint8_t clientId) {
    const Client *c = client(0x01, clientId);
    Session &own = session(c ? c->ipFamily : profile::kFamilyIpv4);
    if (own.up) return &own;
    for (Session &s : wds_.sessions)
        if (s.up) return &s;
    return nullptr;
}

// Counters grow with the time the session has been up, and a little with every request, so that
// two reads in the same millisecond still differ. A stalled session's received bytes stand still.
void Modem::bytesOf(const Session &s, long long nowMs, std::uint64_t *pTx, std::uint64_t *pRx) const {
    const long long ms = nowMs - s.upSinceMs;
    const long long rxMs = stallAfterMs_ >= 0 && ms > stallAfterMs_ ? stallAfterMs_ : ms;
    *pTx = static_cast<std::uint64_t>(ms) * profile::kTxBytesPerSecond / 1000 + s.requests * 100ull;
    *pRx = static_cast<std::uint64_t>(rxMs) * profile::kRxBytesPerSecond / 1000 + s.rxRequests * 400ull;
}

// The session goes down: its last bytes kept, the indication to every WDS client (dropped by the
// network: its call end reasons; stopped by the host: client end).
void Modem::endSession(Session &s, Reply &reply, bool dropped) {
    bytesOf(s, monotonicMs(), &wds_.lastTx, &wds_.lastRx);
    s.up = false;
    packetServiceStatus(&reply.indications, s, dropped);
}

std::vector<Outbound> Modem::dropSessions(std::string *pNote) {
    Reply reply{MessageWriter(0), {}, {}, 0};
    *pNote = "no session to drop";
    for (Session &s : wds_.sessions) {
        if (!s.up) continue;
        endSession(s, reply, true);
        *pNote = "IPv" + std::to_string(s.family) + " session dropped by the network";
    }
    return std::move(reply.indications);
}

long long Modem::nextDropMs() const {
    long long next = -1;
    for (const Session &s : wds_.sessions)
        if (s.up && dropAfterMs_ >= 0 && (next < 0 || s.upSinceMs + dropAfterMs_ < next)) next = s.upSinceMs + dropAfterMs_;
    return next;
}

std::vector<Outbound> Modem::dueDrops(long long nowMs, std::string *pNote) {
    Reply reply{MessageWriter(0), {}, {}, 0};
    for (Session &s : wds_.sessions) {
        if (!s.up || dropAfterMs_ < 0 || s.upSinceMs + dropAfterMs_ > nowMs) continue;
        endSession(s, reply, true);
        *pNote = "IPv" + std::to_string(s.family) + " session dropped after " + std::to_string(dropAfterMs_) + " ms";
    }
    return std::move(reply.indications);
}

// The handle must be a session's; once stopped it names nothing. TLV 0x10 asks to disable the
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
    bool found = false;
    for (Session &sess : wds_.sessions) {
        if (!sess.up || (!global && handle != sess.handle)) continue;
        found = true;
        endSession(sess, reply, false);
        reply.note = "network stopped";
    }
    if (!global && !found) return err::kInvalidHandle;
    if (off) {
        wds_.autoconnect = profile::kAutoconnectDisabled;
        reply.note += reply.note.empty() ? "automatic connection disabled" : ", automatic connection disabled";
    }
    return err::kNone;
}

std::uint16_t Modem::wdsPacketServiceStatus(const Request &req, Reply &reply) {
    reply.out.tlv(0x01, {sessionFor(req.frame.client) ? profile::kConnectionConnected : profile::kConnectionDisconnected});
    return err::kNone;
}

// The settings of the session (current settings, 0x002D): those of its family that TLV 0x10 asks
// for (without it, every one).
void Modem::currentSettings(const Session &s, std::uint32_t wanted, MessageWriter &out) const {
    const bool v6 = s.family == profile::kFamilyIpv6;
    const unsigned n = newAddressEachSession_ ? s.number % profile::kAddressesPerFamily : 0;
    const auto asked = [&](std::uint32_t bit) { return (wanted & bit) != 0; };
    if (asked(0x0001)) out.tlv(0x1F, {0, s.profileIndex});
    if (asked(0x0004)) out.tlv(0x11, {static_cast<std::uint8_t>(v6 ? 2 : 0)});
    if (asked(0x0008)) out.text(0x14, s.apn.c_str());
    if (asked(0x0010) && !v6) out.tlv(0x15, le(profile::kIPv4Dns[0], 4)).tlv(0x16, le(profile::kIPv4Dns[1], 4));
    if (asked(0x0010) && v6) out.tlv(0x27, ipv6(profile::kIPv6Dns[0], 0)).tlv(0x28, ipv6(profile::kIPv6Dns[1], 0));
    if (asked(0x0100) && !v6) out.tlv(0x1E, le(profile::kIPv4Address + 4 * n, 4));
    if (asked(0x0100) && v6) {
        Bytes a = ipv6(profile::kIPv6Address, n);
        a.push_back(profile::kIPv6PrefixLength);
        out.tlv(0x25, a);
    }
    if (asked(0x0200) && !v6) out.tlv(0x20, le(profile::kIPv4Gateway + 4 * n, 4)).tlv(0x21, le(profile::kIPv4SubnetMask, 4));
    if (asked(0x0200) && v6) {
        Bytes g = ipv6(profile::kIPv6Gateway, 0);
        g.push_back(profile::kIPv6PrefixLength);
        out.tlv(0x26, g);
    }
    if (asked(0x2000)) out.tlv(0x29, le(profile::kMtu, 4));
    if (asked(0x8000)) out.tlv(0x2B, {s.family});
    if (asked(0x20000)) out.tlv(0x2D, le(profile::kTechnologyEpc, 2));
}

std::uint16_t Modem::wdsRuntimeSettings(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *mask = req.find(0x10, &length);
    if (mask && length != 4) return err::kMalformedMessage;
    const Session *s = sessionFor(req.frame.client);
    if (!s) return err::kOutOfCall;
    currentSettings(*s, mask ? le32(mask) : 0xFFFFFFFF, reply.out);
    return err::kNone;
}

std::uint16_t Modem::wdsDormancyState(const Request &req, Reply &reply) {
    if (!sessionFor(req.frame.client)) return err::kOutOfCall;
    reply.out.tlv(0x01, {profile::kDormancyActive});
    return err::kNone;
}

std::uint16_t Modem::wdsDataBearer(const Request &req, Reply &reply) {
    if (!sessionFor(req.frame.client)) return err::kOutOfCall;
    reply.out.tlv(0x01, {profile::kDataBearerLte});
    return err::kNone;
}

std::uint16_t Modem::wdsCurrentDataBearer(const Request &req, Reply &reply) {
    reply.out.tlv(0x10, bearer(profile::kLastCallBearer));
    if (!sessionFor(req.frame.client)) return err::kOutOfCall;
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

long long Modem::monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::vector<StoredProfile> Modem::initialProfiles() {
    std::vector<StoredProfile> v;
    for (const profile::Profile &p : profile::kInitialProfiles)
        v.push_back(StoredProfile{p.type, p.index, p.name, p.apn, p.username, p.password, p.pdpType, p.authentication});
    return v;
}

// The session came up or went down: TLV 0x01 the status (2 connected, 1 disconnected) and no
// reconfiguration; going down adds the call end reasons (stopped: client end; dropped by the
// network: unspecified, verbose internal "unknown cause"); each tells the family and technology.
void Modem::packetServiceStatus(std::vector<Outbound> *pOut, const Session &s, bool dropped) const {
    MessageWriter ind(0x0022);
    ind.tlv(0x01, {s.up ? profile::kConnectionConnected : profile::kConnectionDisconnected, 0});
    if (!s.up) ind.tlv(0x10, le(dropped ? profile::kCallEndUnspecified : profile::kCallEndClientEnd, 2));
    if (!s.up && dropped) {
        Bytes verbose = le(profile::kVerboseTypeInternal, 2);
        putLe(verbose, profile::kVerboseUnknownCause, 2);
        ind.tlv(0x11, verbose);
    }
    ind.tlv(0x12, {s.family});
    ind.tlv(0x34, le(profile::kTechnologyEpc, 2));
    indicateAll(0x01, ind, [](const Client &) { return true; }, pOut);
}

// The family (TLV 0x19, else the client's), the APN (TLV 0x14), else the 3GPP profile's (0x31).
// An APN the emulator refuses fails the call with its reasons, as IPv6 does with --refuse-ipv6; a
// session of the family already up is no effect.
std::uint16_t Modem::wdsStartNetwork(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x14, &length);
    std::string apn = v ? std::string(reinterpret_cast<const char *>(v), length) : std::string();
    const std::uint8_t *index = req.find(0x31, &length);
    if (index && length != 1) return err::kMalformedMessage;
    const std::uint8_t *familyTlv = req.find(0x19, &length);
    if (familyTlv && length != 1) return err::kMalformedMessage;
    Client *c = client(0x01, req.frame.client);
    std::uint8_t family = c->ipFamily;
    if (familyTlv && familyTlv[0] != profile::kFamilyUnspecified) family = familyTlv[0];
    if (family != profile::kFamilyIpv4 && family != profile::kFamilyIpv6) return err::kInvalidArgument;
    std::uint8_t profileIndex = index ? index[0] : profile::kDefaultProfileIndex;
    const StoredProfile *found = nullptr;
    for (const StoredProfile &p : profiles_)
        if (p.type == 0 && p.index == profileIndex) found = &p;
    if (!v && index && !found) return err::kInvalidArgument;
    if (!v && found) apn = found->apn;
    Session &s = session(family);
    if (s.up) return err::kNoEffect;
    const auto refuse = [&](std::uint16_t generic, std::uint16_t type, std::int16_t reason, const std::string &why) {
        reply.out.tlv(0x10, le(generic, 2));
        Bytes verbose = le(type, 2);
        putLe(verbose, static_cast<std::uint16_t>(reason), 2);
        reply.out.tlv(0x11, verbose);
        reply.note = why;
        return err::kCallFailed;
    };
    for (const RefusedApn &r : refusedApns_)
        if (apn == r.apn)
            return refuse(r.reason, r.verboseType, r.verboseReason, "session on APN '" + apn + "' refused");
    if (family == profile::kFamilyIpv6 && refuseIpv6_)
        return refuse(profile::kCallEndUnknownPdp, profile::kVerboseType3gpp, profile::kVerboseIpv4OnlyAllowed,
                      "IPv6 session refused");
    s.up = true;
    s.family = family;
    s.client = req.frame.client;
    s.handle = wds_.nextHandle++;
    s.apn = apn;
    s.profileIndex = found ? profileIndex : profile::kDefaultProfileIndex;
    s.upSinceMs = monotonicMs();
    s.requests = s.rxRequests = 0;
    s.number = wds_.started[family == profile::kFamilyIpv6 ? 1 : 0]++;
    c->ipFamily = family;
    reply.out.tlv(0x01, le(s.handle, 4));
    reply.note = "IPv" + std::to_string(family) + " session up on APN '" + apn + "', handle " + std::to_string(s.handle);
    packetServiceStatus(&reply.indications, s, false);
    return err::kNone;
}

// TLV 0x01: 4, 6 or 8 (unspecified: IPv4). The family of this client's sessions and questions.
std::uint16_t Modem::wdsSetIpFamily(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &v)) return e;
    if (v[0] != profile::kFamilyIpv4 && v[0] != profile::kFamilyIpv6 && v[0] != profile::kFamilyUnspecified)
        return err::kInvalidArgument;
    const std::uint8_t family = v[0] == profile::kFamilyUnspecified ? profile::kFamilyIpv4 : v[0];
    client(0x01, req.frame.client)->ipFamily = family;
    reply.note = "client " + std::to_string(req.frame.client) + " on IPv" + std::to_string(family);
    return err::kNone;
}

// TLV 0x01: profile type and family; the 3GPP default profile, other types refused.
std::uint16_t Modem::wdsDefaultProfileNumber(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 2, &v)) return e;
    if (v[0] != 0) {
        reply.out.tlv(0xE0, le(profile::kExtendedInvalidProfileType, 2));
        return err::kExtendedInternal;
    }
    reply.out.tlv(0x01, {profile::kDefaultProfileIndex});
    return err::kNone;
}

// The asking client's session's counters; out of a call only the last call's bytes.
std::uint16_t Modem::wdsPacketStatistics(const Request &req, Reply &reply) {
    const std::uint8_t *mask = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 4, &mask)) return e;
    Bytes last;
    put64(last, wds_.lastTx);
    reply.out.tlv(0x1B, last);
    last.clear();
    put64(last, wds_.lastRx);
    reply.out.tlv(0x1C, last);
    Session *s = sessionFor(req.frame.client);
    if (!s) return err::kOutOfCall;
    const long long now = monotonicMs();
    ++s->requests;
    if (stallAfterMs_ < 0 || now - s->upSinceMs < stallAfterMs_) ++s->rxRequests;
    std::uint64_t tx = 0, rx = 0;
    bytesOf(*s, now, &tx, &rx);
    const std::uint32_t wanted = le32(mask);
    const auto counter = [&](std::uint32_t bit, std::uint8_t type, std::uint64_t value, int size) {
        if (!(wanted & bit)) return;
        Bytes b;
        if (size == 8) put64(b, value);
        else putLe(b, static_cast<std::uint32_t>(value), 4);
        reply.out.tlv(type, b);
    };
    counter(0x001, 0x10, tx / profile::kBytesPerPacket, 4);
    counter(0x002, 0x11, rx / profile::kBytesPerPacket, 4);
    counter(0x004, 0x12, 0, 4);
    counter(0x008, 0x13, 0, 4);
    counter(0x010, 0x14, 0, 4);
    counter(0x020, 0x15, 0, 4);
    counter(0x040, 0x19, tx, 8);
    counter(0x080, 0x1A, rx, 8);
    counter(0x100, 0x1D, 0, 4);
    counter(0x200, 0x1E, 0, 4);
    return err::kNone;
}

// Every switch is accepted; the emulator sends no WDS event report.
std::uint16_t Modem::wdsSetEventReport(const Request &, Reply &) { return err::kNone; }

// TLV 0x10 the type wanted (3GPP profiles only are stored: 3GPP2 lists none).
std::uint16_t Modem::wdsProfileList(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *type = req.find(0x10, &length);
    if (type && length != 1) return err::kMalformedMessage;
    Bytes list{0};
    for (const StoredProfile &p : profiles_) {
        if (type && p.type != type[0]) continue;
        ++list[0];
        list.push_back(p.type);
        list.push_back(p.index);
        list.push_back(static_cast<std::uint8_t>(p.name.size()));
        list.insert(list.end(), p.name.begin(), p.name.end());
    }
    reply.out.tlv(0x01, list);
    return err::kNone;
}

namespace {

// The extended error of a profile that does not exist.
std::uint16_t noSuchProfile(MessageWriter &out) {
    Bytes e;
    putLe(e, profile::kExtendedContextNotDefined, 2);
    out.tlv(0xE0, e);
    return err::kExtendedInternal;
}

} // namespace

// The settings TLVs of create and modify into a profile: name, PDP type, APN, user name, password,
// authentication; other profile TLVs are accepted and not kept.
std::uint16_t Modem::profileSettings(const Request &req, StoredProfile &p) const {
    const auto text = [&](std::uint8_t type, std::string *pText) {
        std::uint16_t length = 0;
        const std::uint8_t *v = req.find(type, &length);
        if (v) pText->assign(reinterpret_cast<const char *>(v), length);
    };
    const auto byte = [&](std::uint8_t type, std::uint8_t *pValue) {
        std::uint16_t length = 0;
        const std::uint8_t *v = req.find(type, &length);
        if (!v) return true;
        if (length != 1) return false;
        *pValue = v[0];
        return true;
    };
    text(0x10, &p.name);
    text(0x14, &p.apn);
    text(0x1B, &p.username);
    text(0x1C, &p.password);
    if (!byte(0x11, &p.pdpType) || !byte(0x1D, &p.authentication)) return err::kMalformedMessage;
    if (p.pdpType > 3 || p.authentication > 3) return err::kInvalidArgument;
    return err::kNone;
}

std::uint16_t Modem::wdsProfileSettings(const Request &req, Reply &reply) {
    const std::uint8_t *id = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 2, &id)) return e;
    for (const StoredProfile &p : profiles_) {
        if (p.type != id[0] || p.index != id[1]) continue;
        reply.out.text(0x10, p.name.c_str());
        reply.out.tlv(0x11, {p.pdpType});
        reply.out.text(0x14, p.apn.c_str());
        reply.out.text(0x1B, p.username.c_str());
        reply.out.text(0x1C, p.password.c_str());
        reply.out.tlv(0x1D, {p.authentication});
        return err::kNone;
    }
    return noSuchProfile(reply.out);
}

// The new profile takes the lowest free index of its type.
std::uint16_t Modem::wdsCreateProfile(const Request &req, Reply &reply) {
    const std::uint8_t *type = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &type)) return e;
    if (type[0] != 0) return err::kInvalidArgument;
    StoredProfile p;
    p.type = type[0];
    if (std::uint16_t e = profileSettings(req, p)) return e;
    for (std::uint8_t index = 1; index <= profile::kLargestProfileIndex; ++index) {
        bool used = false;
        for (const StoredProfile &q : profiles_) used = used || (q.type == p.type && q.index == index);
        if (used) continue;
        p.index = index;
        profiles_.push_back(p);
        reply.out.tlv(0x01, {p.type, p.index});
        reply.note = "profile " + std::to_string(index) + " created";
        return err::kNone;
    }
    Bytes e;
    putLe(e, profile::kExtendedOutOfProfiles, 2);
    reply.out.tlv(0xE0, e);
    return err::kExtendedInternal;
}

std::uint16_t Modem::wdsModifyProfile(const Request &req, Reply &reply) {
    const std::uint8_t *id = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 2, &id)) return e;
    for (StoredProfile &p : profiles_) {
        if (p.type != id[0] || p.index != id[1]) continue;
        StoredProfile changed = p;
        if (std::uint16_t e = profileSettings(req, changed)) return e;
        p = changed;
        reply.note = "profile " + std::to_string(p.index) + " modified";
        return err::kNone;
    }
    return noSuchProfile(reply.out);
}

} // namespace qmuxsim
