// WDS (wireless data): the data session (the modem starts with one up: its packet data handle,
// addresses, bearers and dormancy), starting and stopping it with the packet service status
// indication to every WDS client, its statistics, the stored profiles, and the automatic
// connection setting. Out of a call the session's values are refused with "out of call"; the last
// call's bearer and byte counts stay readable.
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
    if (!global && (!wds_.handleValid || handle != wds_.handle)) return err::kInvalidHandle;
    if (wds_.handleValid) {
        reply.note = "network stopped";
        const long long ms = monotonicMs() - wds_.upSinceMs;
        wds_.lastTx = wds_.baseTx + static_cast<std::uint64_t>(ms) * profile::kTxBytesPerSecond / 1000;
        wds_.lastRx = wds_.baseRx + static_cast<std::uint64_t>(ms) * profile::kRxBytesPerSecond / 1000;
        packetServiceStatus(reply, false);
    }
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
// reconfiguration; going down adds the call end reason (client end); both tell the technology.
void Modem::packetServiceStatus(Reply &reply, bool up) const {
    MessageWriter ind(0x0022);
    ind.tlv(0x01, {up ? profile::kConnectionConnected : profile::kConnectionDisconnected, 0});
    if (!up) {
        Bytes reason;
        putLe(reason, profile::kCallEndClientEnd, 2);
        ind.tlv(0x10, reason);
    }
    ind.tlv(0x12, {4});
    Bytes technology;
    putLe(technology, profile::kTechnologyEpc, 2);
    ind.tlv(0x34, technology);
    indicateAll(0x01, ind, [](const Client &) { return true; }, &reply.indications);
}

// The APN (TLV 0x14), else the 3GPP profile's (0x31). An APN the emulator refuses fails the call
// with its reasons; a session already up is no effect.
std::uint16_t Modem::wdsStartNetwork(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x14, &length);
    std::string apn = v ? std::string(reinterpret_cast<const char *>(v), length) : std::string();
    const std::uint8_t *index = req.find(0x31, &length);
    if (index && length != 1) return err::kMalformedMessage;
    if (!v && index) {
        const StoredProfile *found = nullptr;
        for (const StoredProfile &p : profiles_)
            if (p.type == 0 && p.index == index[0]) found = &p;
        if (!found) return err::kInvalidArgument;
        apn = found->apn;
    }
    if (wds_.connection == profile::kConnectionConnected) return err::kNoEffect;
    for (const std::string &refused : refusedApns_) {
        if (apn != refused) continue;
        Bytes reason, verbose;
        putLe(reason, profile::kCallEndUnknownApn, 2);
        putLe(verbose, profile::kVerboseType3gpp, 2);
        putLe(verbose, profile::kVerboseUnknownApn, 2);
        reply.out.tlv(0x10, reason);
        reply.out.tlv(0x11, verbose);
        reply.note = "session on APN '" + apn + "' refused";
        return err::kCallFailed;
    }
    wds_.connection = profile::kConnectionConnected;
    wds_.handleValid = true;
    wds_.handle = wds_.nextHandle++;
    wds_.upSinceMs = monotonicMs();
    wds_.baseTx = wds_.baseRx = 0;
    wds_.requests = 0;
    Bytes handle;
    putLe(handle, wds_.handle, 4);
    reply.out.tlv(0x01, handle);
    reply.note = "session up on APN '" + apn + "', handle " + std::to_string(wds_.handle);
    packetServiceStatus(reply, true);
    return err::kNone;
}

// Counters grow with the time the session has been up, and a little with every request, so that
// two reads in the same millisecond still differ. Out of a call only the last call's bytes.
std::uint16_t Modem::wdsPacketStatistics(const Request &req, Reply &reply) {
    const std::uint8_t *mask = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 4, &mask)) return e;
    Bytes last;
    put64(last, wds_.lastTx);
    reply.out.tlv(0x1B, last);
    last.clear();
    put64(last, wds_.lastRx);
    reply.out.tlv(0x1C, last);
    if (wds_.connection != profile::kConnectionConnected) return err::kOutOfCall;
    ++wds_.requests;
    const std::uint64_t ms = static_cast<std::uint64_t>(monotonicMs() - wds_.upSinceMs);
    const std::uint64_t tx = wds_.baseTx + ms * profile::kTxBytesPerSecond / 1000 + wds_.requests * 100;
    const std::uint64_t rx = wds_.baseRx + ms * profile::kRxBytesPerSecond / 1000 + wds_.requests * 400;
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
