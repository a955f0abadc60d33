// libqmi's proxy protocol served by modemd: see proxy.hpp.
#include "proxy.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace modemd {

namespace {

std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The (service, client id) pair of TLV 0x01 of an allocation answer or a release request.
bool clientPair(const qmux::Frame &f, std::uint8_t *pService, std::uint8_t *pClient) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(f.message, f.messageLength, 0x01, &len);
    if (!v || len != 2) return false;
    *pService = v[0];
    *pClient = v[1];
    return true;
}

bool succeeded(const qmux::Frame &f) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(f.message, f.messageLength, 0x02, &len);
    return v && len == 4 && le16(v) == 0 && le16(v + 2) == 0;
}

} // namespace

void Proxy::say(LogLevel level, const char *format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    io_.log(io_.ctx, level, line);
}

namespace {
const char *const kCauseText[] = {"open refused", "framing error", "closed: it does not read"};
}

void Proxy::sayLimited(Cause cause, long long nowMs, const char *format, ...) {
    unsigned long long suppressed = 0;
    if (!limits_[cause].allow(nowMs, &suppressed)) return;
    char line[480];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (suppressed) say(LogLevel::Warning, "%s (and %llu more \"%s\" not logged)", line, suppressed, kCauseText[cause]);
    else say(LogLevel::Warning, "%s", line);
}

std::size_t Proxy::refusal(const std::uint8_t *in, std::size_t n, std::uint16_t error, std::uint8_t *out, std::size_t room) {
    qmux::Frame f;
    std::size_t used = 0;
    if (qmux::parse(in, n, &f, &used) != qmux::Parse::Frame || f.service != qmux::kControlService ||
        f.kind != qmux::Kind::Request || f.messageId() != kCtlProxyOpen)
        return 0;
    const std::uint8_t m[] = {static_cast<std::uint8_t>(kCtlProxyOpen), static_cast<std::uint8_t>(kCtlProxyOpen >> 8), 7, 0, 0x02,
                              4, 0, 1, 0, static_cast<std::uint8_t>(error), static_cast<std::uint8_t>(error >> 8)};
    return qmux::build(out, room, qmux::kFromModem, qmux::kControlService, f.client, qmux::Kind::Response, f.transaction, m,
                       sizeof m);
}

int Proxy::holder(std::uint8_t service, std::uint8_t client) const {
    const std::uint8_t h = holder_[service][client];
    return h == kFree ? kNobody : h == kDisownedMark ? kDisowned : h - 1;
}

int Proxy::open() {
    for (int slot = 0; slot < kMaxConnections; ++slot) {
        Connection &c = conns_[slot];
        if (c.state != State::Free) continue;
        c.state = State::Opening;
        c.held = 0;
        c.inLength = c.outStart = c.outEnd = 0;
        ++stats_.connections;
        return slot;
    }
    return -1;
}

void Proxy::input(int slot, const std::uint8_t *bytes, std::size_t n, long long nowMs) {
    Connection &c = conns_[slot];
    lastNow_ = nowMs;
    while (n > 0 && (c.state == State::Opening || c.state == State::Open)) {
        const std::size_t part = n < sizeof c.in - c.inLength ? n : sizeof c.in - c.inLength;
        std::memcpy(c.in + c.inLength, bytes, part);
        c.inLength += part;
        bytes += part;
        n -= part;
        // Frames are cut by their QMUX length; one whose inner lengths disagree is dropped whole, so
        // the stream stays in step. A byte that cannot start a frame means the stream is lost.
        std::size_t at = 0;
        while (c.inLength - at >= 3 && (c.state == State::Opening || c.state == State::Open)) {
            const std::uint8_t *p = c.in + at;
            if (p[0] != qmux::kInterface) {
                sayLimited(kFramingError, nowMs, "proxy connection %d: framing error (a frame starts with 0x%02x)", slot, p[0]);
                doom(slot, nullptr);
                return;
            }
            const std::size_t total = static_cast<std::size_t>(le16(p + 1)) + 1;
            if (c.inLength - at < total) break;
            qmux::Frame f;
            std::size_t used = 0;
            if (qmux::parse(p, total, &f, &used) == qmux::Parse::Frame && used == total) request(slot, f, nowMs);
            else ++stats_.dropped;
            at += total;
        }
        if (c.state != State::Opening && c.state != State::Open) return;
        std::memmove(c.in, c.in + at, c.inLength - at);
        c.inLength -= at;
    }
}

void Proxy::request(int slot, const qmux::Frame &f, long long nowMs) {
    // Only requests are taken from clients; anything before the open but the open itself is dropped.
    if (f.kind != qmux::Kind::Request) {
        ++stats_.dropped;
    } else if (f.service == qmux::kControlService && f.messageId() == kCtlProxyOpen) {
        openRequest(slot, f);
    } else if (conns_[slot].state != State::Open) {
        ++stats_.dropped;
    } else if (f.service == qmux::kControlService) {
        controlRequest(slot, f, nowMs);
    } else {
        serviceRequest(slot, f, nowMs);
    }
}

void Proxy::openRequest(int slot, const qmux::Frame &f) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(f.message, f.messageLength, 0x01, &len);
    if (!v) return answer(slot, f, kQmiErrMissingArgument);
    if (len >= sizeof path_) return answer(slot, f, kQmiErrDeviceUnsupported);
    std::memcpy(path_, v, len);
    path_[len] = '\0';
    if (!up_) return answer(slot, f, kQmiErrDeviceNotReady);
    // modemd never opens a second device for a client: another path is refused with a clear error.
    if (!io_.servesPath(io_.ctx, path_)) {
        char shown[256];
        sayLimited(kOpenRefused, lastNow_, "proxy connection %d: open of %s refused: not the device modemd serves", slot,
                   escapeForLog(v, len, shown, sizeof shown));
        return answer(slot, f, kQmiErrDeviceUnsupported);
    }
    conns_[slot].state = State::Open;
    answer(slot, f, 0);
}

void Proxy::controlRequest(int slot, const qmux::Frame &f, long long nowMs) {
    std::uint8_t service = 0, client = 0;
    if (f.messageId() == qmux::kCtlSync) {
        // A sync would make the modem forget every client id, modemd's own too: only this
        // connection's ids go.
        int released = 0;
        for (unsigned s = 1; s < 256 && conns_[slot].held > 0; ++s) {
            for (unsigned id = 0; id < 256; ++id) {
                if (holder_[s][id] != slot + 1) continue;
                const auto heldService = static_cast<std::uint8_t>(s), heldClient = static_cast<std::uint8_t>(id);
                // An id the modem has given to modemd since is modemd's: only forgotten here.
                if (io_.ownClient(io_.ctx, heldService, heldClient)) forget(heldService, heldClient);
                else if (releaseOwn(heldService, heldClient, nowMs)) ++released;
            }
        }
        say(LogLevel::Info, "proxy connection %d: sync answered by modemd, %d of its client id(s) released", slot, released);
        return answer(slot, f, 0);
    }
    // A bounded share of the control requests in flight: the rest are answered at once.
    int allocations = 0;
    if (controlOf(slot, &allocations) >= kMaxControlPerConnection) return answer(slot, f, kQmiErrNoMemory);
    const bool releasing = f.messageId() == qmux::kCtlReleaseClientId;
    if (f.messageId() == qmux::kCtlAllocateClientId) {
        // Counted over the ids asked for, granted or not yet answered.
        if (conns_[slot].held + allocations >= kMaxClientsPerConnection) return answer(slot, f, kQmiErrClientIdsExhausted);
    } else if (releasing) {
        if (!clientPair(f, &service, &client)) return answer(slot, f, kQmiErrMissingArgument);
        const int h = holder(service, client);
        if (h != slot && h != kDisowned) return answer(slot, f, kQmiErrInvalidClientId);
        if (io_.ownClient(io_.ctx, service, client)) {
            forget(service, client);
            return answer(slot, f, kQmiErrInvalidClientId);
        }
    }
    if (!forwardControl(slot, f, nowMs)) return answer(slot, f, kQmiErrNoMemory);
    // Forgotten as the release goes: a client that closes right after its release is done with it.
    if (releasing) forget(service, client);
}

int Proxy::controlOf(int slot, int *pAllocations) const {
    int n = 0;
    *pAllocations = 0;
    for (const ControlRequest &r : control_) {
        if (!r.used || r.slot != slot) continue;
        ++n;
        if (r.messageId == qmux::kCtlAllocateClientId) ++*pAllocations;
    }
    return n;
}

bool Proxy::forwardControl(int slot, const qmux::Frame &f, long long nowMs) {
    // An id still in flight is never given again: its answer would go to whoever wrote last.
    const std::uint8_t tx = io_.controlTransaction(io_.ctx);
    if (tx == 0 || control_[tx].used) return false;
    const std::size_t n = qmux::build(frame_, sizeof frame_, f.control, qmux::kControlService, f.client,
                                      qmux::Kind::Request, tx, f.message, f.messageLength);
    if (n == 0 || !io_.toDevice(io_.ctx, frame_, n)) return false;
    ControlRequest &r = control_[tx];
    r = ControlRequest{true, slot < 0, slot, static_cast<std::uint8_t>(f.transaction), f.messageId(), nowMs};
    if (r.own) ++ownReleases_;
    ++stats_.toDevice;
    return true;
}

bool Proxy::releaseOwn(std::uint8_t service, std::uint8_t client, long long nowMs) {
    forget(service, client);
    const std::uint8_t m[] = {static_cast<std::uint8_t>(qmux::kCtlReleaseClientId), 0, 5, 0, 0x01, 2, 0, service, client};
    qmux::Frame f;
    f.control = qmux::kFromHost;
    f.service = qmux::kControlService;
    f.message = m;
    f.messageLength = sizeof m;
    return forwardControl(-1, f, nowMs);
}

void Proxy::serviceRequest(int slot, const qmux::Frame &f, long long nowMs) {
    const std::uint8_t service = f.service, client = f.client;
    // A connection uses only ids the modem gave it through the proxy, or ids of a closed connection
    // it takes over (libqmi's --client-cid): any other id may be modemd's tomorrow, and a frame on
    // someone else's id would be answered to them, or end their client.
    if (client == 0 || client == qmux::kBroadcastClient || io_.ownClient(io_.ctx, service, client))
        return answer(slot, f, kQmiErrInvalidClientId);
    const int h = holder(service, client);
    if (h != slot && h != kDisowned) return answer(slot, f, kQmiErrInvalidClientId);
    if (h != slot) {
        if (conns_[slot].held >= kMaxClientsPerConnection) return answer(slot, f, kQmiErrClientIdsExhausted);
        take(slot, service, client);
    }
    // Remembered so that the answer goes to this connection: the same key again (the client gave
    // up on it) takes the earlier request's place; else a free entry within the connection's share.
    // Another connection's entry is never taken.
    ServiceRequest *entry = nullptr, *free = nullptr;
    std::size_t inFlight = 0;
    for (ServiceRequest &r : service_) {
        if (!r.used) {
            if (!free) free = &r;
            continue;
        }
        if (r.slot != slot) continue;
        ++inFlight;
        if (r.service == service && r.client == client && r.transaction == f.transaction) entry = &r;
    }
    if (!entry && (inFlight >= kServiceShare || !free)) return answer(slot, f, kQmiErrNoMemory);
    const std::size_t n = qmux::build(frame_, sizeof frame_, f.control, service, client, qmux::Kind::Request,
                                      f.transaction, f.message, f.messageLength);
    if (n == 0 || !io_.toDevice(io_.ctx, frame_, n)) return answer(slot, f, kQmiErrNoMemory);
    ++stats_.toDevice;
    *(entry ? entry : free) = ServiceRequest{true, slot, service, client, f.transaction, nowMs};
}

void Proxy::take(int slot, std::uint8_t service, std::uint8_t client) {
    forget(service, client);
    holder_[service][client] = static_cast<std::uint8_t>(slot + 1);
    ++conns_[slot].held;
}

void Proxy::forget(std::uint8_t service, std::uint8_t client) {
    const int h = holder(service, client);
    if (h >= 0) --conns_[h].held;
    else if (h == kDisowned) --disowned_;
    holder_[service][client] = kFree;
}

void Proxy::answer(int slot, const qmux::Frame &f, std::uint16_t error) {
    const std::uint16_t id = f.messageId();
    const std::uint8_t m[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 7, 0, 0x02, 4, 0,
                              static_cast<std::uint8_t>(error ? 1 : 0), 0, static_cast<std::uint8_t>(error),
                              static_cast<std::uint8_t>(error >> 8)};
    qmux::Frame a = f;
    a.control = qmux::kFromModem;
    a.kind = qmux::Kind::Response;
    a.message = m;
    a.messageLength = sizeof m;
    if (error) ++stats_.refused;
    queue(slot, a, f.transaction);
}

void Proxy::queue(int slot, const qmux::Frame &f, std::uint16_t transaction) {
    Connection &c = conns_[slot];
    if (c.state != State::Opening && c.state != State::Open) return;
    const std::size_t n =
        (f.malformed ? qmux::buildRelay : qmux::build)(frame_, sizeof frame_, f.control, f.service, f.client, f.kind,
                                                       transaction, f.message, f.messageLength);
    if (n == 0) return;
    if (c.outEnd + n > sizeof c.out) {
        std::memmove(c.out, c.out + c.outStart, c.outEnd - c.outStart);
        c.outEnd -= c.outStart;
        c.outStart = 0;
    }
    if (c.outEnd + n > sizeof c.out) {
        ++stats_.slowClosed;
        sayLimited(kNotReading, lastNow_, "proxy connection %d: closed: it does not read what it is sent", slot);
        return doom(slot, nullptr);
    }
    std::memcpy(c.out + c.outEnd, frame_, n);
    c.outEnd += n;
    ++stats_.toClients;
}

std::size_t Proxy::output(int slot, const std::uint8_t **pBytes) const {
    const Connection &c = conns_[slot];
    *pBytes = c.out + c.outStart;
    return c.outEnd - c.outStart;
}

void Proxy::sent(int slot, std::size_t n) {
    Connection &c = conns_[slot];
    c.outStart += n;
    if (c.outStart >= c.outEnd) c.outStart = c.outEnd = 0;
}

void Proxy::doom(int slot, const char *why) {
    Connection &c = conns_[slot];
    if (c.state == State::Free || c.state == State::Doomed) return;
    c.state = State::Doomed;
    c.outStart = c.outEnd = 0;
    if (why) say(LogLevel::Warning, "proxy connection %d: %s", slot, why);
}

void Proxy::hangup(int slot, long long nowMs) {
    Connection &c = conns_[slot];
    if (c.state == State::Free) return;
    // Its ids stay allocated in the modem, for a later connection to take over or for the sweep.
    for (unsigned s = 0; s < 256 && c.held > 0; ++s) {
        for (unsigned id = 0; id < 256; ++id) {
            if (holder_[s][id] != slot + 1) continue;
            holder_[s][id] = kDisownedMark;
            disownedAt_[s][id] = nowMs;
            ++disowned_;
            --c.held;
        }
    }
    for (ControlRequest &r : control_) {
        if (r.used && r.slot == slot) r.slot = -1;
    }
    for (ServiceRequest &r : service_) {
        if (r.used && r.slot == slot) r.used = false;
    }
    c.state = State::Free;
    c.held = 0;
    c.inLength = c.outStart = c.outEnd = 0;
}

void Proxy::controlAnswer(const qmux::Frame &f, long long nowMs) {
    ControlRequest &r = control_[static_cast<std::uint8_t>(f.transaction)];
    r.used = false;
    if (r.own) {
        --ownReleases_;
        return;
    }
    std::uint8_t service = 0, client = 0;
    if (f.messageId() == qmux::kCtlAllocateClientId && succeeded(f) && clientPair(f, &service, &client) && service != 0) {
        if (r.slot >= 0 && conns_[r.slot].state == State::Open) {
            take(r.slot, service, client);
        } else {
            // Its connection is gone: the id is nobody's, until taken over or swept.
            forget(service, client);
            holder_[service][client] = kDisownedMark;
            disownedAt_[service][client] = nowMs;
            ++disowned_;
        }
    }
    if (r.slot >= 0) queue(r.slot, f, r.clientTransaction);
}

bool Proxy::frame(const qmux::Frame &f, long long nowMs) {
    lastNow_ = nowMs;
    if (f.control != qmux::kFromModem) return false;
    if (f.service == qmux::kControlService) {
        // Control indications are modemd's to see; clients never get them. After the modem's own
        // sync it has forgotten every client id: so does the proxy, so that no connection keeps an
        // id the modem may give modemd next.
        if (f.kind == qmux::Kind::Indication && f.messageId() == qmux::kCtlSync) forgetAll();
        const ControlRequest &r = control_[static_cast<std::uint8_t>(f.transaction)];
        if (f.kind != qmux::Kind::Response || !r.used || r.messageId != f.messageId()) return false;
        controlAnswer(f, nowMs);
        return true;
    }
    // A malformed answer goes to its requester, who reports it at once; a malformed indication
    // has no one waiting for it.
    if (f.malformed && f.kind != qmux::Kind::Response) return true;
    if (f.kind == qmux::Kind::Indication && f.client == qmux::kBroadcastClient) {
        // Once to each connection holding an id of the service (a libqmi client hands a broadcast
        // to all its clients of that service itself), and to modemd's session as well.
        bool to[kMaxConnections] = {};
        for (unsigned id = 1; id < qmux::kBroadcastClient; ++id) {
            const int h = holder(f.service, static_cast<std::uint8_t>(id));
            if (h >= 0) to[h] = true;
        }
        for (int slot = 0; slot < kMaxConnections; ++slot) {
            if (to[slot]) queue(slot, f, f.transaction);
        }
        return false;
    }
    if (io_.ownClient(io_.ctx, f.service, f.client)) return false;
    const int h = holder(f.service, f.client);
    if (f.kind == qmux::Kind::Response) {
        for (ServiceRequest &r : service_) {
            if (r.used && r.service == f.service && r.client == f.client && r.transaction == f.transaction) {
                r.used = false;
                queue(r.slot, f, f.transaction);
                return true;
            }
        }
        // A late answer on an id of the proxy's (its requester gone): dropped here, not stale to modemd.
        return h != kNobody;
    }
    if (f.kind == qmux::Kind::Indication) {
        if (h >= 0) queue(h, f, f.transaction);
        return h != kNobody;
    }
    return false;
}

void Proxy::forgetAll() {
    for (Connection &c : conns_) c.held = 0;
    std::memset(holder_, 0, sizeof holder_);
    disowned_ = 0;
}

void Proxy::deviceDown() {
    up_ = false;
    for (int slot = 0; slot < kMaxConnections; ++slot) doom(slot, nullptr);
    forgetAll();
    for (ControlRequest &r : control_) r = ControlRequest{};
    for (ServiceRequest &r : service_) r = ServiceRequest{};
    ownReleases_ = 0;
}

void Proxy::tick(long long nowMs) {
    lastNow_ = nowMs;
    for (int cause = 0; cause < kCauses; ++cause) {
        unsigned long long suppressed = 0;
        if (limits_[cause].due(nowMs, &suppressed))
            say(LogLevel::Warning, "proxy: %llu more \"%s\" not logged", suppressed, kCauseText[cause]);
    }
    if (nowMs < nextSweep_) return;
    nextSweep_ = nowMs + 1000;
    for (ControlRequest &r : control_) {
        if (!r.used || nowMs - r.sentAt < kRequestLifetimeMs) continue;
        if (r.own) --ownReleases_;
        r.used = false;
    }
    for (ServiceRequest &r : service_) {
        if (r.used && nowMs - r.sentAt >= kRequestLifetimeMs) r.used = false;
    }
    if (disowned_ == 0) return;
    int released = 0;
    for (unsigned s = 0; s < 256; ++s) {
        for (unsigned id = 0; id < 256; ++id) {
            if (holder_[s][id] != kDisownedMark || nowMs - disownedAt_[s][id] < kDisownedLifetimeMs) continue;
            const auto service = static_cast<std::uint8_t>(s), client = static_cast<std::uint8_t>(id);
            if (io_.ownClient(io_.ctx, service, client)) forget(service, client); // the modem gave it to modemd since
            else if (releaseOwn(service, client, nowMs)) ++released;
        }
    }
    if (released) say(LogLevel::Info, "proxy: %d client id(s) unused for %lld s given back", released, kDisownedLifetimeMs / 1000);
}

int Proxy::releaseAll(long long nowMs) {
    int released = 0;
    for (unsigned s = 0; s < 256; ++s) {
        for (unsigned id = 0; id < 256; ++id) {
            if (holder_[s][id] != kFree && releaseOwn(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(id), nowMs))
                ++released;
        }
    }
    return released;
}

} // namespace modemd
