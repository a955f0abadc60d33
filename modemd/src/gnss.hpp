// modemd's position session (--gnss): once the device is open it registers modemd's LOC client for
// position reports and NMEA, sets the NMEA types and the operation mode when configured, and starts
// a session of periodic fixes; it does it again when the device comes back, when the modem forgot
// the client id the session belonged to (a reset), and when the reports stop coming while the
// session should run. An application's Stop is respected until an application starts a session
// again or the device comes back. No I/O here: requests go out and their answers come back through
// GnssIo and the calls below, so the same core runs in modemd and in a test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modemd {

struct GnssConfig {
    bool enabled = false;
    std::uint32_t nmeaTypes = 0x0F;      // GGA, RMC, GSV, GSA (0: leave the modem's setting)
    std::uint32_t intervalMs = 1000;     // least interval between position reports
    std::uint32_t operationMode = 0;     // 0: leave the modem's setting
    std::uint8_t sessionId = 0;
};

struct GnssIo {
    // Sends a LOC request message (id, TLV run length, TLVs) on modemd's own client; its answer
    // comes back through Gnss::answer (or never: the core times out itself).
    void (*request)(void *ctx, const std::uint8_t *message, std::size_t n);
    // One line for the log: level 4 warning, 5 notice, 6 info, 7 debug.
    void (*log)(void *ctx, int level, const char *text);
    void *ctx;
};

class Gnss {
public:
    enum class State : std::uint8_t { Off, Idle, Starting, Running, Stopped, Backoff };

    // How long one request may take, how long after a failure the setup is tried again, and how
    // long reports may stay away while the session runs before it is set up again.
    static constexpr long long kAnswerTimeoutMs = 10000;
    static constexpr long long kRetryMs = 5000;
    static constexpr long long kSilenceMs = 15000;

    Gnss(const GnssConfig &config, const GnssIo &io) : config_(config), io_(io) {
        state_ = config.enabled ? State::Idle : State::Off;
    }

    // The device is open (again): the setup runs from the start.
    void deviceUp(long long nowMs);
    void deviceDown();
    // The answer to the request sent last (the SDK process joins a LOC request's indication to its
    // response, see qaloc.h): TLV 0x02 the result, 0x01 the outcome's status.
    void answer(const std::uint8_t *message, std::size_t n, long long nowMs);
    // A LOC indication that reached modemd's client (a report shows the session runs).
    void indication(const std::uint8_t *message, std::size_t n, long long nowMs);
    // A LOC request of an application passed on to the modem: Start and Stop are noted.
    void applicationRequest(const std::uint8_t *message, std::size_t n, long long nowMs);
    // The client id of LOC that the session holds now (0: none): a different one from the one the
    // session was started on means the modem forgot it.
    void tick(long long nowMs, std::uint8_t locClient);
    long long nextDeadline() const;

    State state() const { return state_; }
    // Position reports and NMEA indications seen, and setups begun.
    std::uint64_t reports() const { return reports_; }
    std::uint64_t sentences() const { return sentences_; }
    std::uint64_t setups() const { return setups_; }

private:
    enum class Step : std::uint8_t { RegisterEvents, NmeaTypes, OperationMode, Start, Done };
    void begin(long long nowMs);
    void sendStep(long long nowMs);
    void fail(const char *what, long long nowMs);
    void say(int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

    GnssConfig config_;
    GnssIo io_;
    State state_ = State::Off;
    Step step_ = Step::RegisterEvents;
    bool waiting_ = false;
    long long deadline_ = 0;
    long long lastReportMs_ = 0;
    std::uint8_t startedOnClient_ = 0;
    bool clientKnown_ = false;
    std::uint64_t reports_ = 0, sentences_ = 0, setups_ = 0;
};

} // namespace modemd
