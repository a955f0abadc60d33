// modemd's position session: see gnss.hpp.
#include "gnss.hpp"

#include <cstdarg>
#include <cstdio>

#include "qmuxframe.hpp"

namespace modemd {

namespace {

// The LOC message ids the session sends, plus those it recognises: Stop is only watched for in
// applications' requests, and the position report and NMEA ids only in indications.
constexpr std::uint16_t kRegisterEvents = 0x0021, kStart = 0x0022, kStop = 0x0023, kPositionReport = 0x0024,
                        kNmea = 0x0026, kSetNmeaTypes = 0x003E, kSetOperationMode = 0x004A;
// Sent as the 8-byte value of TLV 0x01 of the RegisterEvents request.
constexpr std::uint64_t kEvents = 0x01 | 0x04; // position reports, NMEA

// Little-endian reads: bytes {0x24, 0x00} give 0x0024, the position report's id.
std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t *p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A request message: id, TLV run length, then the TLVs (each a type, a 16-bit length, the value).
class Message {
public:
    // Four header bytes: the id, then a run length of 0 that each tlv() rewrites.
    explicit Message(std::uint16_t id) { put(id, 2).put(0, 2); }
    Message &tlv(std::uint8_t type, std::uint64_t value, std::size_t width) {
        bytes_[n_++] = type;
        put(width, 2).put(value, width);
        // The run counts every byte after the 4-byte header: Message(kRegisterEvents).tlv(0x01,
        // kEvents, 8) adds 1+2+8 bytes, so n_ is 15 and the run 11.
        const std::size_t run = n_ - 4;
        bytes_[2] = static_cast<std::uint8_t>(run);
        bytes_[3] = static_cast<std::uint8_t>(run >> 8);
        return *this;
    }
    const std::uint8_t *data() const { return bytes_; }
    std::size_t size() const { return n_; }

private:
    Message &put(std::uint64_t v, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) bytes_[n_++] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    // The largest message built here, Start, takes 4 + 4 + 3×7 = 29 bytes.
    std::uint8_t bytes_[64] = {};
    std::size_t n_ = 0;
};

} // namespace

// Text longer than 255 characters is cut by vsnprintf before it reaches io_.log.
void Gnss::say(int level, const char *format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    io_.log(io_.ctx, level, text);
}

// A session that is not enabled stays Off; any other state, Stopped included, restarts the setup
// from its first step.
void Gnss::deviceUp(long long nowMs) {
    if (state_ == State::Off) return;
    begin(nowMs);
}

// Clearing waiting_ makes answer() and tick() ignore a request still out; Backoff also becomes
// Idle, so no retry runs until deviceUp.
void Gnss::deviceDown() {
    if (state_ == State::Off) return;
    state_ = State::Idle;
    waiting_ = false;
}

// clientKnown_ is cleared so that tick() records the client id afresh once the new setup reaches
// Running.
void Gnss::begin(long long nowMs) {
    ++setups_;
    state_ = State::Starting;
    step_ = Step::RegisterEvents;
    clientKnown_ = false;
    sendStep(nowMs);
}

void Gnss::sendStep(long long nowMs) {
    // Steps whose setting is left to the modem are passed over.
    if (step_ == Step::NmeaTypes && config_.nmeaTypes == 0) step_ = Step::OperationMode;
    // The NmeaTypes check runs first, so both skips can happen in one call and land on Start.
    if (step_ == Step::OperationMode && config_.operationMode == 0) step_ = Step::Start;
    Message m(0);
    switch (step_) {
    case Step::RegisterEvents: m = Message(kRegisterEvents); m.tlv(0x01, kEvents, 8); break;
    case Step::NmeaTypes: m = Message(kSetNmeaTypes); m.tlv(0x01, config_.nmeaTypes, 4); break;
    case Step::OperationMode: m = Message(kSetOperationMode); m.tlv(0x01, config_.operationMode, 4); break;
    case Step::Start:
        m = Message(kStart);
        // TLV 0x01 the session id (1 byte), 0x10 and 0x12 the value 1, 0x13 the interval, each 4
        // bytes.
        m.tlv(0x01, config_.sessionId, 1).tlv(0x10, 1, 4).tlv(0x12, 1, 4).tlv(0x13, config_.intervalMs, 4);
        break;
    case Step::Done: return;
    }
    // tick() fails the setup once this deadline passes with no answer.
    waiting_ = true;
    deadline_ = nowMs + kAnswerTimeoutMs;
    io_.request(io_.ctx, m.data(), m.size());
}

// tick() calls begin() at the deadline, so a retry starts again from RegisterEvents.
void Gnss::fail(const char *what, long long nowMs) {
    say(4, "position session: %s; trying again in %lld ms", what, kRetryMs);
    waiting_ = false;
    state_ = State::Backoff;
    deadline_ = nowMs + kRetryMs;
}

void Gnss::answer(const std::uint8_t *message, std::size_t n, long long nowMs) {
    // An answer outside a setup, after a time-out, or malformed is dropped without touching the
    // state.
    if (state_ != State::Starting || !waiting_ || !qmux::wellFormedMessage(message, n)) return;
    waiting_ = false;
    std::uint16_t resultLength = 0, statusLength = 0;
    const std::uint8_t *result = qmux::findTlv(message, n, 0x02, &resultLength);
    const std::uint8_t *status = qmux::findTlv(message, n, 0x01, &statusLength);
    char what[96];
    // The 4-byte result holds the result code and then the QMI error: bytes 01 00 03 00 give
    // result 1 and "QMI error 3".
    if (result && resultLength == 4 && le16(result) != 0) {
        std::snprintf(what, sizeof what, "message 0x%04X refused (QMI error %u)", le16(message), le16(result + 2));
        return fail(what, nowMs);
    }
    if (status && statusLength == 4 && le32(status) != 0) {
        std::snprintf(what, sizeof what, "message 0x%04X failed (status %u)", le16(message), le32(status));
        return fail(what, nowMs);
    }
    // Relies on Step's declared order; sendStep then skips the steps left to the modem.
    step_ = static_cast<Step>(static_cast<int>(step_) + 1);
    if (step_ != Step::Done) return sendStep(nowMs);
    state_ = State::Running;
    // The silence window counts from the start, not from the first report.
    lastReportMs_ = nowMs;
    say(5, "position session %u started (a report every %u ms)", config_.sessionId, config_.intervalMs);
}

// Counted in any state; only a position report or an NMEA sentence refreshes lastReportMs_.
void Gnss::indication(const std::uint8_t *message, std::size_t n, long long nowMs) {
    if (n < qmux::kMessageHeader) return;
    const std::uint16_t id = le16(message);
    if (id == kPositionReport) ++reports_;
    else if (id == kNmea) ++sentences_;
    else return;
    lastReportMs_ = nowMs;
}

// Only Running→Stopped on Stop and Stopped→Running on Start; tick() never restarts a Stopped
// session.
void Gnss::applicationRequest(const std::uint8_t *message, std::size_t n, long long nowMs) {
    if (state_ == State::Off || n < qmux::kMessageHeader) return;
    const std::uint16_t id = le16(message);
    if (id == kStop && state_ == State::Running) {
        say(6, "position session stopped by an application");
        state_ = State::Stopped;
    } else if (id == kStart && state_ == State::Stopped) {
        state_ = State::Running;
        lastReportMs_ = nowMs;
    }
}

// The answer time-out and the backoff retry come before the Running checks.
void Gnss::tick(long long nowMs, std::uint8_t locClient) {
    if (state_ == State::Starting && waiting_ && nowMs >= deadline_) return fail("no answer from the modem", nowMs);
    if (state_ == State::Backoff && nowMs >= deadline_) return begin(nowMs);
    if (state_ != State::Running) return;
    // The client id held at the first tick in Running is the one the session belongs to.
    if (!clientKnown_) {
        startedOnClient_ = locClient;
        clientKnown_ = true;
    }
    // Started on client 3, then 0 or 5 after a modem reset: the setup runs again.
    if (locClient != startedOnClient_) {
        say(5, "the modem forgot the client of the position session; starting it again");
        return begin(nowMs);
    }
    // Last report at 1000 ms, now 16000 ms: 15000 ≥ kSilenceMs, so the setup restarts.
    if (nowMs - lastReportMs_ >= kSilenceMs) {
        say(5, "no position report for %lld ms; starting the position session again", nowMs - lastReportMs_);
        begin(nowMs);
    }
}

// Other states wait for no deadline: 1 << 62 is later than any clock value.
long long Gnss::nextDeadline() const {
    if ((state_ == State::Starting && waiting_) || state_ == State::Backoff) return deadline_;
    if (state_ == State::Running) return lastReportMs_ + kSilenceMs;
    return 1LL << 62;
}

} // namespace modemd
