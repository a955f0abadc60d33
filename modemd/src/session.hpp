// The QMI session of modemd with one modem: client ids allocated per service on first use,
// requests framed with transaction ids of its own, answers matched back to the library request
// that waits for them, indications handed on, time-outs. It does no I/O itself: frames go out and
// answers come back through SessionIo, so that the same session runs against a device, a test and
// the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "logtext.hpp"
#include "modemrt/sdkserver.h"
#include "qmuxframe.hpp"

namespace modemd {

struct SessionIo {
    // Writes one frame to the modem; false when it could not (the device is then taken as gone).
    bool (*write)(void *ctx, const std::uint8_t *frame, std::size_t n);
    // Answers a library request with a QMI response message.
    void (*reply)(void *ctx, const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n);
    // Hands an indication of a QMI service to the library's notification channel.
    void (*indicate)(void *ctx, std::uint8_t service, const std::uint8_t *message, std::size_t n);
    void *ctx;
    // True when a control transaction id is in flight elsewhere (the proxy's clients' requests), so
    // that the shared counter skips it; none when only the session sends control requests.
    bool (*controlInFlight)(void *ctx, std::uint8_t transaction) = nullptr;
    // One line of the log (no newline) at a level; none: not logged.
    void (*log)(void *ctx, LogLevel level, const char *line) = nullptr;
};

struct SessionStats {
    std::uint64_t requests = 0;      // library requests taken
    std::uint64_t answered = 0;      // answered with the modem's response
    std::uint64_t failed = 0;        // answered with an error of modemd's own
    std::uint64_t timedOut = 0;      // given up: the modem did not answer in the requester's time
    std::uint64_t stale = 0;         // responses matching no waiting request, dropped
    std::uint64_t indications = 0;   // indications handed on
    std::uint64_t unexpected = 0;    // other frames dropped (wrong direction, unknown client, ...)
};

// QMI errors modemd answers with itself, and the one that tells it the modem dropped a client id.
constexpr std::uint16_t kQmiErrMalformedMsg = 0x0001;
constexpr std::uint16_t kQmiErrNoMemory = 0x0002;
constexpr std::uint16_t kQmiErrInvalidClientId = 0x0007;
constexpr std::uint16_t kQmiErrArgumentTooLong = 0x0013;
constexpr std::uint16_t kQmiErrDeviceNotReady = 0x0034;

// How long a client id allocation may take before its waiting requests are failed.
constexpr long long kAllocationTimeoutMs = 5000;
// The wait for an answer when the requester did not say how long it waits.
constexpr long long kDefaultAnswerTimeoutMs = 30000;

class Session {
public:
    static constexpr std::size_t kMaxPending = 32;
    // The most requests one requesting end may have waiting. The library's ends wait for one answer
    // at a time, so this binds only a client that floods without waiting, and leaves the rest of the
    // table to the others.
    static constexpr std::size_t kMaxPendingPerRequester = kMaxPending / 4;
    static constexpr std::size_t kMaxMessage = 8192;

    explicit Session(const SessionIo &io) : io_(io) {}

    // Requests the modem accepts with a response and answers with an indication of the same message
    // id to the same client (LOC Set/Get NMEA Types, Operation Mode, Engine Lock and the others of
    // its kind): the requester is answered once the indication came, with the response's result TLV
    // followed by the indication's TLVs, so that the outcome reaches it, not the acceptance.
    static bool answeredByIndication(std::uint8_t service, std::uint16_t messageId);

// A library request for a QMI service: message id, TLV run length, TLVs (n bytes). A message
    // whose TLVs do not fill it exactly is answered kQmiErrMalformedMsg at once.
    void request(const sdkserver_replyto &to, std::uint8_t service, const std::uint8_t *message, std::size_t n,
                 long long nowMs);
    // A frame from the modem. When the modem forgets our client ids (a control-service sync
    // indication, or an answer "invalid client id"), the client id is allocated again and each
    // request that was waiting on the old one is sent once more.
    void frame(const qmux::Frame &f, long long nowMs);
    // Gives up the requests and allocations whose time has passed.
    void tick(long long nowMs);
    // When tick next has something to do (a large value when nothing waits).
    long long nextDeadline() const;

    // The device came (back): client ids start afresh. The device is gone: every waiting request is
    // answered with kQmiErrDeviceNotReady, and so are requests until it is back.
    void deviceUp();
    void deviceDown();
    // Answers every waiting request with kQmiErrDeviceNotReady at once (modemd is stopping).
    void failWaiting();
    bool up() const { return up_; }

    // Releases every client id held; returns how many release requests went out.
    int releaseAll();
    bool releasing() const { return releasesOutstanding_ > 0; }

    const SessionStats &stats() const { return stats_; }
    // The client id held for a service, 0 when none.
    std::uint8_t clientOf(std::uint8_t service) const;
    // The next control transaction id: one counter for every control request sent to the modem
    // (the proxy's clients' too), skipping ids still in flight, so that no two in flight share one;
    // 0 when every id is in flight.
    std::uint8_t nextControlTransaction();

private:
    enum class ClientState : std::uint8_t { None, Allocating, Ready };
    struct Service {
        ClientState state = ClientState::None;
        std::uint8_t client = 0;
        std::uint8_t allocTransaction = 0;
        long long allocDeadline = 0;
        std::uint16_t nextTransaction = 0;
    };
    struct Pending {
        bool used = false;
        bool sent = false;
        bool resent = false; // sent once more after the modem dropped its client id
        bool awaitingIndication = false; // accepted; the outcome comes in an indication (LOC)
        std::uint8_t service = 0;
        std::uint8_t client = 0;
        std::uint16_t transaction = 0;
        long long deadline = 0;
        sdkserver_replyto to{};
        std::size_t length = 0;
        std::uint8_t message[kMaxMessage];
    };

    void fail(const sdkserver_replyto &to, const std::uint8_t *message, std::uint16_t error);
    void failPending(Pending &p, std::uint16_t error);
    bool send(Pending &p);
    bool transactionInUse(std::uint8_t service, std::uint8_t client, std::uint16_t transaction) const;
    bool controlInFlight(std::uint8_t transaction) const;
    void sendQueued(std::uint8_t service);
    // Answers the requests of a service that wait for its client id with `error`.
    void failQueued(std::uint8_t service, std::uint16_t error);
    std::size_t waitingOf(const sdkserver_replyto &to) const;
    void clientDropped(std::uint8_t service, std::uint8_t client, long long nowMs);
    bool allocate(std::uint8_t service, long long nowMs);
    void controlResponse(const qmux::Frame &f);
    void say(LogLevel level, const char *format, ...) __attribute__((format(printf, 3, 4)));
    // An indication that carries the outcome of a waiting request: answers it with the response's
    // result and the indication's TLVs; false when no request waits for it.
    bool answerFromIndication(const qmux::Frame &f);

    SessionIo io_;
    bool up_ = false;
    Service services_[256];
    Pending pending_[kMaxPending];
    std::uint8_t controlTransaction_ = 0;
    std::uint8_t releaseTransactions_[256] = {}; // 1 where a release with that transaction is out
    int releasesOutstanding_ = 0;
    std::uint8_t frame_[qmux::kLargestFrame];
    SessionStats stats_;
};

} // namespace modemd
