// libqmi's proxy protocol, served by modemd so that libqmi tools (`qmicli -p`, anything opening a
// QmiDevice through the proxy) share the modem with modemd's own applications. This is the protocol
// core without I/O: bytes come in from a client connection, frames come in from the device, and
// frames go out to the device (through ProxyIo) and to each connection's output queue, which the
// socket layer (proxy_socket.hpp) drains.
//
// What it does with a connection's frames:
// - the open request (control service, message 0xFF00, TLV 0x01 the device path) is answered here:
//   success when the path names modemd's device, a failure result otherwise;
// - control requests go to the modem with a transaction id from modemd's own counter, and their
//   answers come back with the client's id restored, to that connection alone. Sync is answered
//   here (the modem would forget every client id, modemd's too) and releases that connection's ids;
//   a release of an id the connection does not hold is refused;
// - service requests go to the modem unchanged, on ids the modem gave the connection through the
//   proxy or that it took over from a closed connection; any other id is refused (it may be
//   modemd's own, now or once the modem gives it out). Release and Sync never touch modemd's ids.
// And with the device's frames: answers to the connection that asked, indications to the
// connection holding the client id, broadcasts once to every connection holding an id of that
// service, control indications to nobody. Ids of a closed connection stay allocated (a later one
// may take them over, as libqmi's `--client-cid` does) until unused for kDisownedLifetimeMs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logtext.hpp"
#include "qmuxframe.hpp"
#include "session.hpp"

namespace modemd {

struct ProxyIo {
    // Writes one frame to the modem; false when it could not.
    bool (*toDevice)(void *ctx, const std::uint8_t *frame, std::size_t n);
    // The next control transaction id of the counter modemd's own control requests use, skipping
    // ids in flight (the proxy's too: controlInFlight); 0 when none is free.
    std::uint8_t (*controlTransaction)(void *ctx);
    // True when modemd's session holds this client id of the service.
    bool (*ownClient)(void *ctx, std::uint8_t service, std::uint8_t client);
    // True when `path` (NUL-terminated) names the device modemd serves.
    bool (*servesPath)(void *ctx, const char *path);
    // One line of the log (no newline) at a level; text from clients in it is escaped already.
    void (*log)(void *ctx, LogLevel level, const char *line);
    void *ctx;
};

struct ProxyStats {
    std::uint64_t connections = 0; // connections taken
    std::uint64_t toDevice = 0;    // frames forwarded to the modem
    std::uint64_t toClients = 0;   // frames queued for connections (answers of our own included)
    std::uint64_t refused = 0;     // requests answered with an error here
    std::uint64_t dropped = 0;     // frames from connections dropped (malformed, not requests, before the open)
    std::uint64_t slowClosed = 0;  // connections closed because they did not read
};

// QMI errors the proxy answers with, besides the session's.
constexpr std::uint16_t kQmiErrClientIdsExhausted = 0x0005;
constexpr std::uint16_t kQmiErrMissingArgument = 0x0011;
constexpr std::uint16_t kQmiErrDeviceInUse = 0x0017;
constexpr std::uint16_t kQmiErrDeviceUnsupported = 0x0019;
constexpr std::uint16_t kQmiErrAccessDenied = 0x0052;

// libqmi's internal control message: open the device named in TLV 0x01.
constexpr std::uint16_t kCtlProxyOpen = 0xFF00;

class Proxy {
public:
    static constexpr int kMaxConnections = 32;
    static constexpr std::size_t kOutputQueue = 2 * qmux::kLargestFrame;
    // Client ids one connection may hold, allocations it asked for and not yet had answered included.
    static constexpr int kMaxClientsPerConnection = 64;
    // Control requests one connection may have in flight (a libqmi client waits for each answer).
    static constexpr int kMaxControlPerConnection = 4;
    static constexpr std::size_t kMaxServiceRequests = 256;
    // Each connection's fair share of the service requests in flight: what a flood of one does not
    // take from the others. What is beyond it, or what the modem's queue has no room for, is
    // answered with an error at once.
    static constexpr std::size_t kServiceShare = kMaxServiceRequests / kMaxConnections;
    // A client id no connection has used for this long is given back to the modem.
    static constexpr long long kDisownedLifetimeMs = 10 * 60 * 1000;
    // A forwarded request the modem has not answered in this long is forgotten.
    static constexpr long long kRequestLifetimeMs = 300 * 1000;

    explicit Proxy(const ProxyIo &io) : io_(io) {}
    Proxy(const Proxy &) = delete;
    Proxy &operator=(const Proxy &) = delete;

    // A new connection: its slot, -1 when every slot is taken.
    int open();
    // Bytes the connection sent.
    void input(int slot, const std::uint8_t *bytes, std::size_t n, long long nowMs);
    // The connection is gone (closed by its peer, or by the socket layer after doomed()): its slot is
    // free again, its client ids stay allocated, late answers to it are dropped.
    void hangup(int slot, long long nowMs);
    // True when the connection is to be closed: a framing error, a full output queue, the device lost.
    bool doomed(int slot) const { return conns_[slot].state == State::Doomed; }
    bool inUse(int slot) const { return conns_[slot].state != State::Free; }
    // The bytes queued for the connection, and how many of them went out.
    std::size_t output(int slot, const std::uint8_t **pBytes) const;
    void sent(int slot, std::size_t n);

    // A frame from the modem. True when it was the proxy's alone (answers and indications for the
    // connections' client ids, answers to their control requests); false when modemd's session is
    // to see it too (its own traffic, broadcasts, control indications).
    bool frame(const qmux::Frame &f, long long nowMs);

    // The device came up / went away: connections are accepted / all of them are doomed, and every
    // client id is forgotten (the modem forgot them too).
    void deviceUp() { up_ = true; }
    void deviceDown();
    // Forgets what the modem no longer answers, and gives back ids unused for too long.
    void tick(long long nowMs);
    // Gives every client id held back to the modem (modemd is stopping); how many releases went out.
    int releaseAll(long long nowMs);
    bool releasing() const { return ownReleases_ > 0; }

    // The answer to a connection modemd does not serve (a peer not allowed, no slot free): when the
    // n bytes at `in` start with a whole open request, writes its answer with `error` into `out`
    // and returns its length (libqmi then reports the error instead of a hangup); else 0.
    static std::size_t refusal(const std::uint8_t *in, std::size_t n, std::uint16_t error, std::uint8_t *out,
                               std::size_t room);

    // True when a control request of the proxy's is in flight under this transaction id.
    bool controlInFlight(std::uint8_t transaction) const { return control_[transaction].used; }

    const ProxyStats &stats() const { return stats_; }
    // Which connection holds a client id: its slot, kNobody, or kDisowned.
    static constexpr int kNobody = -1, kDisowned = -2;
    int holder(std::uint8_t service, std::uint8_t client) const;

private:
    enum class State : std::uint8_t { Free, Opening, Open, Doomed };
    struct Connection {
        State state = State::Free;
        int held = 0; // client ids held
        std::size_t inLength = 0;
        std::size_t outStart = 0, outEnd = 0;
        std::uint8_t in[qmux::kLargestFrame];
        std::uint8_t out[kOutputQueue];
    };
    // A control request forwarded under a transaction id of ours (the index into control_).
    struct ControlRequest {
        bool used = false;
        bool own = false; // a release of the proxy's own
        int slot = -1;    // -1: the proxy's own, or its connection is gone
        std::uint8_t clientTransaction = 0;
        std::uint16_t messageId = 0;
        long long sentAt = 0;
    };
    struct ServiceRequest {
        bool used = false;
        int slot = -1;
        std::uint8_t service = 0, client = 0;
        std::uint16_t transaction = 0;
        long long sentAt = 0;
    };
    static constexpr std::uint8_t kFree = 0, kDisownedMark = 0xFF; // else slot + 1

    void request(int slot, const qmux::Frame &f, long long nowMs);
    void controlRequest(int slot, const qmux::Frame &f, long long nowMs);
    void openRequest(int slot, const qmux::Frame &f);
    void serviceRequest(int slot, const qmux::Frame &f, long long nowMs);
    bool forwardControl(int slot, const qmux::Frame &f, long long nowMs);
    // The connection's control requests in flight, and how many of them are allocations.
    int controlOf(int slot, int *pAllocations) const;
    void controlAnswer(const qmux::Frame &f, long long nowMs);
    void answer(int slot, const qmux::Frame &f, std::uint16_t error);
    bool releaseOwn(std::uint8_t service, std::uint8_t client, long long nowMs);
    void take(int slot, std::uint8_t service, std::uint8_t client);
    void forget(std::uint8_t service, std::uint8_t client);
    void forgetAll();
    void queue(int slot, const qmux::Frame &f, std::uint16_t transaction);
    void doom(int slot, const char *why);
    void say(LogLevel level, const char *format, ...) __attribute__((format(printf, 3, 4)));
    // Lines any client can provoke at will, each cause rate-limited.
    enum Cause { kOpenRefused, kFramingError, kNotReading, kCauses };
    void sayLimited(Cause cause, long long nowMs, const char *format, ...) __attribute__((format(printf, 4, 5)));

    ProxyIo io_;
    bool up_ = false;
    Connection conns_[kMaxConnections];
    std::uint8_t holder_[256][256] = {};      // [service][client]: kFree, kDisownedMark or slot + 1
    long long disownedAt_[256][256] = {};     // when a disowned id was last used
    int disowned_ = 0;
    ControlRequest control_[256];
    ServiceRequest service_[kMaxServiceRequests];
    int ownReleases_ = 0;
    long long nextSweep_ = 0;
    char path_[4096];
    std::uint8_t frame_[qmux::kLargestFrame];
    ProxyStats stats_;
    RateLimit limits_[kCauses];
    long long lastNow_ = 0; // the time of the last call that had one
};

} // namespace modemd
