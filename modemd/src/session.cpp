// modemd's QMI session: see session.hpp.
#include "session.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace modemd {

namespace {

// Reads two bytes least significant first: {0x34, 0x12} gives 0x1234. It is used for the message
// id at the start of every message and for the fields of the result TLV.
std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A response message carrying only the result TLV: failure with `error`.
std::size_t errorResponse(std::uint8_t *out, std::uint16_t messageId, std::uint16_t error) {
    // The 11 bytes are the message id (low byte first), a TLV run length of 7, and then the result
    // TLV: type 0x02, length 4, result 1 (failure), and the error. For id 0x0022 and error 0x0034
    // this gives 22 00 07 00 02 04 00 01 00 34 00, which fits the 16-byte buffer in fail.
    const std::uint8_t m[] = {static_cast<std::uint8_t>(messageId), static_cast<std::uint8_t>(messageId >> 8), 7, 0,
                              0x02, 4, 0, 1, 0, static_cast<std::uint8_t>(error), static_cast<std::uint8_t>(error >> 8)};
    std::memcpy(out, m, sizeof m);
    return sizeof m;
}

// The result TLV of a response message: false when it is missing or malformed; *pError is the
// error when the result says failure, else 0.
bool result(const qmux::Frame &f, std::uint16_t *pError) {
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(f.message, f.messageLength, 0x02, &len);
    // The first two bytes of the value are the result code and the next two are the error. Any
    // nonzero result counts as failure and takes the error from bytes 2-3. A zero result gives 0
    // whatever the error field holds.
    if (!v || len != 4) return false;
    *pError = le16(v) == 0 ? 0 : le16(v + 2);
    return true;
}

} // namespace

// Does nothing when no log callback is set. Longer lines are cut to 255 characters by vsnprintf.
void Session::say(LogLevel level, const char *format, ...) {
    if (!io_.log) return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    io_.log(io_.ctx, level, line);
}

bool Session::answeredByIndication(std::uint8_t service, std::uint16_t messageId) {
    constexpr std::uint8_t kLoc = 0x10;
    constexpr std::uint16_t kLocAnsweredByIndication[] = {0x0035, 0x0036, 0x003A, 0x003B, 0x003E, 0x003F,
                                                          0x0042, 0x0043, 0x0044, 0x004A, 0x004B, 0x00A7};
    // Only the service with number 0x10 has such messages; every other service is answered by its
    // response alone.
    if (service != kLoc) return false;
    for (std::uint16_t id : kLocAnsweredByIndication)
        if (id == messageId) return true;
    return false;
}

// Matches on service, client and message id, not on transaction, because the indication carries
// none of the request's. The first matching slot is the one answered.
bool Session::answerFromIndication(const qmux::Frame &f) {
    constexpr std::uint8_t kSuccess[] = {0x02, 4, 0, 0, 0, 0, 0};
    for (Pending &p : pending_) {
        if (!p.used || !p.awaitingIndication || p.service != f.service || p.client != f.client ||
            le16(p.message) != f.messageId())
            continue;
        // The joined TLV run is the 7-byte success result plus the indication's own TLVs. For
        // example, an indication of 14 bytes (10 of them TLVs) gives a run of 17 and a reply of 21
        // bytes.
        const std::size_t run = sizeof kSuccess + f.messageLength - qmux::kMessageHeader;
        std::uint8_t joined[kMaxMessage];
        // When the joined message would not fit kMaxMessage, the requester gets an error instead.
        // It still returns true, because the slot is used up.
        if (qmux::kMessageHeader + run > sizeof joined) {
            failPending(p, kQmiErrArgumentTooLong);
            return true;
        }
        // The header keeps the indication's message id, which the match made equal to the
        // request's.
        joined[0] = f.message[0];
        joined[1] = f.message[1];
        joined[2] = static_cast<std::uint8_t>(run);
        joined[3] = static_cast<std::uint8_t>(run >> 8);
        std::memcpy(joined + qmux::kMessageHeader, kSuccess, sizeof kSuccess);
        std::memcpy(joined + qmux::kMessageHeader + sizeof kSuccess, f.message + qmux::kMessageHeader,
                    f.messageLength - qmux::kMessageHeader);
        ++stats_.answered;
        io_.reply(io_.ctx, p.to, joined, qmux::kMessageHeader + run);
        p.used = false;
        return true;
    }
    return false;
}

// Gives 0 while the id is still being allocated, or when none was ever granted.
std::uint8_t Session::clientOf(std::uint8_t service) const {
    return services_[service].state == ClientState::Ready ? services_[service].client : 0;
}

void Session::fail(const sdkserver_replyto &to, const std::uint8_t *message, std::uint16_t error) {
    std::uint8_t out[16];
    const std::size_t n = errorResponse(out, le16(message), error);
    ++stats_.failed;
    io_.reply(io_.ctx, to, out, n);
}

void Session::failPending(Pending &p, std::uint16_t error) {
    fail(p.to, p.message, error);
    p.used = false;
}

void Session::request(const sdkserver_replyto &to, std::uint8_t service, const std::uint8_t *message, std::size_t n,
                      long long nowMs) {
    ++stats_.requests;
    // Without a full header there is no message id to answer with, so the request is dropped
    // without any reply, though it is still counted in requests.
    if (n < qmux::kMessageHeader) return; // checked by the SDK end already; never answerable
    if (!qmux::wellFormedMessage(message, n)) return fail(to, message, kQmiErrMalformedMsg);
    // The control service is never relayed, because the session alone owns client ids and control
    // transactions.
    if (!up_ || service == qmux::kControlService) return fail(to, message, kQmiErrDeviceNotReady);
    if (n > kMaxMessage) return fail(to, message, kQmiErrArgumentTooLong);
    // Each requester, told apart by its address, may hold at most kMaxPendingPerRequester slots
    // (8).
    if (waitingOf(to) >= kMaxPendingPerRequester) return fail(to, message, kQmiErrNoMemory);
    Pending *slot = nullptr;
    for (Pending &p : pending_) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (!slot) return fail(to, message, kQmiErrNoMemory);
    slot->used = true;
    slot->sent = false;
    slot->resent = false;
    slot->awaitingIndication = false;
    slot->service = service;
    slot->to = to;
    slot->length = n;
    std::memcpy(slot->message, message, n);
    // A nonzero to.value is the requester's own wait in milliseconds; zero falls back to 30000.
    const long long wait = to.value ? static_cast<long long>(to.value) : kDefaultAnswerTimeoutMs;
    slot->deadline = nowMs + wait;

    // When the service is Ready the request goes out now. When it is None, an allocation starts
    // and the request waits unsent until controlResponse grants the id. When it is Allocating, the
    // request simply waits in the queue.
    Service &s = services_[service];
    if (s.state == ClientState::Ready) {
        if (!send(*slot)) failPending(*slot, kQmiErrDeviceNotReady);
    } else if (s.state == ClientState::None && !allocate(service, nowMs)) {
        failPending(*slot, kQmiErrDeviceNotReady);
    }
}

std::size_t Session::waitingOf(const sdkserver_replyto &to) const {
    std::size_t n = 0;
    for (const Pending &p : pending_) {
        if (p.used && p.to.addrlen == to.addrlen && std::memcmp(&p.to.addr, &to.addr, to.addrlen) == 0) ++n;
    }
    return n;
}

bool Session::transactionInUse(std::uint8_t service, std::uint8_t client, std::uint16_t transaction) const {
    for (const Pending &p : pending_) {
        if (p.used && p.sent && p.service == service && p.client == client && p.transaction == transaction) return true;
    }
    return false;
}

// The 16-bit transaction counter is per service and skips 0. At most kMaxPending slots hold an id,
// so the loop always finds a free one.
bool Session::send(Pending &p) {
    Service &s = services_[p.service];
    // After a wrap, ids still held by waiting requests are skipped: an answer must match one request.
    do {
        if (++s.nextTransaction == 0) s.nextTransaction = 1;
    } while (transactionInUse(p.service, s.client, s.nextTransaction));
    p.client = s.client;
    p.transaction = s.nextTransaction;
    const std::size_t n = qmux::build(frame_, sizeof frame_, qmux::kFromHost, p.service, p.client, qmux::Kind::Request,
                                      p.transaction, p.message, p.length);
    // On failure p.sent stays false and the caller fails the slot. The frame is built in the
    // shared frame_ buffer.
    if (n == 0 || !io_.write(io_.ctx, frame_, n)) return false;
    p.sent = true;
    return true;
}

// Only requests not yet sent are failed, since sent ones still wait for the modem's answer.
void Session::failQueued(std::uint8_t service, std::uint16_t error) {
    for (Pending &p : pending_) {
        if (p.used && !p.sent && p.service == service) failPending(p, error);
    }
}

void Session::sendQueued(std::uint8_t service) {
    for (Pending &p : pending_) {
        if (p.used && !p.sent && p.service == service && !send(p)) failPending(p, kQmiErrDeviceNotReady);
    }
}

// An id counts as busy when a release with it is outstanding, when an allocation uses it, or when
// the callback reports it busy elsewhere.
bool Session::controlInFlight(std::uint8_t transaction) const {
    if (releaseTransactions_[transaction]) return true;
    for (unsigned service = 1; service < 256; ++service) {
        const Service &s = services_[service];
        if (s.state == ClientState::Allocating && s.allocTransaction == transaction) return true;
    }
    return io_.controlInFlight && io_.controlInFlight(io_.ctx, transaction);
}

// The 8-bit counter skips 0, and 255 tries visit every nonzero id once. For example, a counter at
// 255 wraps to 0 and is moved on to 1.
std::uint8_t Session::nextControlTransaction() {
    for (int tries = 0; tries < 255; ++tries) {
        if (++controlTransaction_ == 0) controlTransaction_ = 1;
        if (!controlInFlight(controlTransaction_)) return controlTransaction_;
    }
    return 0;
}

bool Session::allocate(std::uint8_t service, long long nowMs) {
    Service &s = services_[service];
    // Allocate request: a TLV run of 4 holding TLV 0x01 of length 1, whose value is the service.
    const std::uint8_t m[] = {static_cast<std::uint8_t>(qmux::kCtlAllocateClientId), 0, 4, 0, 0x01, 1, 0, service};
    s.allocTransaction = nextControlTransaction();
    if (s.allocTransaction == 0) return false;
    const std::size_t n = qmux::build(frame_, sizeof frame_, qmux::kFromHost, qmux::kControlService, 0,
                                      qmux::Kind::Request, s.allocTransaction, m, sizeof m);
    if (n == 0 || !io_.write(io_.ctx, frame_, n)) return false;
    // The state changes only after the write succeeded. On false the caller fails the requests of
    // that service.
    s.state = ClientState::Allocating;
    s.allocDeadline = nowMs + kAllocationTimeoutMs;
    return true;
}

int Session::releaseAll() {
    int sent = 0;
    if (!up_) return 0;
    for (unsigned service = 1; service < 256; ++service) {
        Service &s = services_[service];
        if (s.state != ClientState::Ready) continue;
        // Release request: TLV 0x01 of length 2 holding the service and the client id.
        const std::uint8_t m[] = {static_cast<std::uint8_t>(qmux::kCtlReleaseClientId), 0, 5, 0, 0x01, 2, 0,
                                  static_cast<std::uint8_t>(service), s.client};
        const std::uint8_t tx = nextControlTransaction();
        if (tx == 0) break;
        const std::size_t n =
            qmux::build(frame_, sizeof frame_, qmux::kFromHost, qmux::kControlService, 0, qmux::Kind::Request, tx, m, sizeof m);
        // The service is forgotten before the write, so a failed write also drops the id locally
        // and ends the loop.
        s = Service{};
        if (n == 0 || !io_.write(io_.ctx, frame_, n)) break;
        // A transaction id is counted only once in releasesOutstanding_, which keeps the count
        // equal to the number of set entries.
        if (!releaseTransactions_[tx]) ++releasesOutstanding_;
        releaseTransactions_[tx] = 1;
        ++sent;
    }
    return sent;
}

void Session::controlResponse(const qmux::Frame &f) {
    const std::uint16_t id = f.messageId();
    const std::uint8_t tx = static_cast<std::uint8_t>(f.transaction);
    // A release answer is matched by transaction alone, and its result is not examined.
    if (id == qmux::kCtlReleaseClientId && releaseTransactions_[tx]) {
        releaseTransactions_[tx] = 0;
        --releasesOutstanding_;
        return;
    }
    if (id != qmux::kCtlAllocateClientId) {
        ++stats_.unexpected;
        return;
    }
    for (unsigned service = 1; service < 256; ++service) {
        Service &s = services_[service];
        if (s.state != ClientState::Allocating || s.allocTransaction != tx) continue;
        std::uint16_t error = 0, len = 0;
        // The granted TLV 0x01 holds the service and then the new client id.
        const std::uint8_t *ids = qmux::findTlv(f.message, f.messageLength, 0x01, &len);
        if (!result(f, &error)) error = kQmiErrDeviceNotReady;
        else if (!error && (!ids || len != 2 || ids[0] != service)) error = kQmiErrDeviceNotReady;
        if (error) {
            // The service goes back to None, so the next request for it starts a new allocation.
            s = Service{};
            failQueued(static_cast<std::uint8_t>(service), error);
            return;
        }
        s.state = ClientState::Ready;
        s.client = ids[1];
        sendQueued(static_cast<std::uint8_t>(service));
        return;
    }
    // No allocation waits on this transaction, for example because tick already gave it up.
    ++stats_.stale;
}

void Session::clientDropped(std::uint8_t service, std::uint8_t client, long long nowMs) {
    Service &s = services_[service];
    // The service is cleared only if it still holds the dropped id; a report about an older id
    // leaves a newer allocation alone.
    if (s.state == ClientState::Ready && s.client == client) s = Service{};
    for (Pending &p : pending_) {
        if (!p.used || !p.sent || p.service != service || p.client != client) continue;
        if (p.resent) {
            failPending(p, kQmiErrInvalidClientId); // dropped again: once more is all it gets
            continue;
        }
        // The slot is marked unsent, so sendQueued or the next granted allocation sends it again
        // with a new transaction.
        p.sent = false;
        p.resent = true;
    }
    if (s.state == ClientState::Ready) return sendQueued(service); // already on a new client id
    if (s.state == ClientState::Allocating) return;                // sent when it is granted
    // A new id is allocated only when some request of this service is still waiting.
    for (const Pending &p : pending_) {
        if (p.used && p.service == service) {
            if (!allocate(service, nowMs)) failQueued(service, kQmiErrDeviceNotReady);
            return;
        }
    }
}

void Session::frame(const qmux::Frame &f, long long nowMs) {
    if (f.control != qmux::kFromModem) {
        ++stats_.unexpected;
        return;
    }
    if (f.service == qmux::kControlService) {
        if (f.kind == qmux::Kind::Response) {
            controlResponse(f);
        } else if (f.kind == qmux::Kind::Indication && f.messageId() == qmux::kCtlSync) {
            // The modem forgot every client id (a restart, or another program's sync).
            say(LogLevel::Warning, "the modem dropped its client ids; allocating again");
            // Each Ready service goes through clientDropped, which resets it and, if requests
            // wait, allocates again.
            for (unsigned service = 1; service < 256; ++service) {
                const Service &s = services_[service];
                if (s.state == ClientState::Ready) clientDropped(static_cast<std::uint8_t>(service), s.client, nowMs);
            }
        } else {
            ++stats_.unexpected;
        }
        return;
    }
    const Service &s = services_[f.service];
    // A malformed answer (its TLVs do not fill it) still says whose it is: it is relayed as it came,
    // and the requester's unpacker reports it at once.
    if (f.malformed && f.kind != qmux::Kind::Response) {
        ++stats_.unexpected;
        return;
    }
    if (f.kind == qmux::Kind::Indication) {
        // Indications to our client id or to the broadcast id are handed on, but only those to our
        // own client can complete a waiting request.
        if (s.state == ClientState::Ready && (f.client == s.client || f.client == qmux::kBroadcastClient)) {
            if (f.client == s.client) answerFromIndication(f);
            ++stats_.indications;
            io_.indicate(io_.ctx, f.service, f.message, f.messageLength);
        } else {
            ++stats_.unexpected;
        }
        return;
    }
    if (f.kind != qmux::Kind::Response) {
        ++stats_.unexpected;
        return;
    }
    // An answer must match service, client, transaction and message id, so a response to an older
    // client id or transaction is not taken for a newer request.
    for (Pending &p : pending_) {
        if (p.used && p.sent && p.service == f.service && p.client == f.client && p.transaction == f.transaction &&
            le16(p.message) == f.messageId()) {
            std::uint16_t error = 0;
            if (result(f, &error) && error == kQmiErrInvalidClientId) {
                say(LogLevel::Warning, "the modem dropped client %u of service 0x%02X; allocating again", f.client,
                    f.service);
                // A request already sent twice gets the modem's error response as it came. Its
                // slot is freed before clientDropped so that it is not answered a second time.
                if (p.resent) {
                    ++stats_.answered;
                    io_.reply(io_.ctx, p.to, f.message, f.messageLength);
                    p.used = false;
                }
                clientDropped(f.service, f.client, nowMs);
                return;
            }
            // An accepted LOC request keeps its slot until the indication arrives. Its deadline
            // still applies in tick.
            if (answeredByIndication(f.service, f.messageId()) && result(f, &error) && error == 0) {
                p.awaitingIndication = true; // answered when the indication comes, or given up at its deadline
                return;
            }
            ++stats_.answered;
            io_.reply(io_.ctx, p.to, f.message, f.messageLength);
            p.used = false;
            return;
        }
    }
    ++stats_.stale;
    say(LogLevel::Info, "answer dropped: service 0x%02X client %u transaction %u message 0x%04X matches no waiting request",
        f.service, f.client, f.transaction, f.messageId());
}

void Session::tick(long long nowMs) {
    for (unsigned service = 1; service < 256; ++service) {
        Service &s = services_[service];
        // An allocation expires at the first tick with nowMs at or past its deadline, and the
        // requests queued on it are failed.
        if (s.state != ClientState::Allocating || nowMs < s.allocDeadline) continue;
        say(LogLevel::Warning, "no client id for service 0x%02X within %lld ms", service, kAllocationTimeoutMs);
        s = Service{};
        failQueued(static_cast<std::uint8_t>(service), kQmiErrDeviceNotReady);
    }
    for (Pending &p : pending_) {
        if (!p.used || nowMs < p.deadline) continue;
        // The requester stopped waiting at this moment: nothing to answer, only the slot to free.
        ++stats_.timedOut;
        say(LogLevel::Warning, "no answer from the modem: service 0x%02X message 0x%04X", p.service, le16(p.message));
        p.used = false;
    }
}

long long Session::nextDeadline() const {
    // 2^62 stands for nothing waiting. Slots awaiting an indication count too, because they are
    // still used.
    long long next = 1LL << 62;
    for (const Service &s : services_) {
        if (s.state == ClientState::Allocating && s.allocDeadline < next) next = s.allocDeadline;
    }
    for (const Pending &p : pending_) {
        if (p.used && p.deadline < next) next = p.deadline;
    }
    return next;
}

// Pending requests are kept. Outstanding releases are forgotten, since the old client ids have no
// meaning on the new device.
void Session::deviceUp() {
    up_ = true;
    for (Service &s : services_) s = Service{};
    std::memset(releaseTransactions_, 0, sizeof releaseTransactions_);
    releasesOutstanding_ = 0;
}

// With up_ false, each later request is failed at once in request until deviceUp.
void Session::deviceDown() {
    up_ = false;
    for (Service &s : services_) s = Service{};
    std::memset(releaseTransactions_, 0, sizeof releaseTransactions_);
    releasesOutstanding_ = 0;
    failWaiting();
}

void Session::failWaiting() {
    for (Pending &p : pending_) {
        if (p.used) failPending(p, kQmiErrDeviceNotReady);
    }
}

} // namespace modemd
