// The connection manager of modemd: brings one configured data connection up and keeps it up. It
// does no I/O itself, like the session and the proxy: it takes the modem's answers and indications,
// the kernel's answers to network changes, commands and timer ticks, and queues actions (QMI
// requests, network changes, the DNS file, hook runs, log lines) that the caller carries out and
// answers. Tests and the fuzzer drive it without a device.
//
// Bring-up: WDA Set Data Format; qmi_wwan's raw-IP switch to the format the modem applied (link
// down); per IP family, on its own WDS client: Set IP Family, Start Network, Get Current Settings;
// link up with the MTU; address, default route; the DNS file; the hook with event "up".
// Keeping up: a drop (packet service disconnected), lost service, the device going away or an
// address change remove what was configured; the call-end reason decides when to dial again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "connconfig.hpp"
#include "netlink.hpp"

namespace modemd {

enum class Family : std::uint8_t { V4 = 0, V6 = 1 };
constexpr int kFamilies = 2;
inline int familyNumber(Family f) { return f == Family::V6 ? 6 : 4; }

// A call-end reason as the modem gives it: the generic reason (0x10) and the verbose one (0x11).
struct CallEnd {
    std::uint16_t generic = 0;
    std::uint16_t verboseType = 0; // 0: no verbose reason
    std::uint16_t verboseReason = 0;
};

// What a call-end reason asks of the manager.
enum class EndClass : std::uint8_t {
    AtOnce,          // the bearer was dropped: dial again at once (the first time)
    WhenRegistered,  // no service: dial when the modem is registered again
    BackOff,         // congestion, throttling, network failure: wait, growing
    BadApn,          // permanent: the configuration must change
    Authentication,
    Subscription,
    LocalPolicy,
    FamilyRefused,   // this IP family is not offered: the other one carries on
    ClientEnd,       // ended by the host
};
EndClass classifyCallEnd(const CallEnd &end);
// libqmi's name of the reason ("unknown-apn"), "unknown" when the library does not know it.
const char *callEndName(const CallEnd &end);
const char *endClassName(EndClass c);
bool isPermanent(EndClass c);

// Settings of a family's session, from Get Current Settings.
struct SessionSettings {
    IpAddress address;   // with its prefix length
    IpAddress gateway;
    IpAddress dns[2];
    std::uint32_t mtu = 0;
};

enum class ConnState : std::uint8_t { Idle, Connecting, Up, BackingOff, Failed };
const char *connStateName(ConnState s);

enum class LegState : std::uint8_t {
    Off,          // not wanted (family not configured, or the connection is down)
    Waiting,      // for the back-off, the device, the data format or registration
    SettingFamily,
    Starting,
    Reading,      // Get Current Settings
    Up,
    Failed,       // this family is refused: not dialled again until restarted
};

struct Action {
    enum class Kind : std::uint8_t {
        SetDataFormat,     // WDA Set Data Format: flag = raw IP (else 802.3)
        SetRawIp,          // qmi_wwan's switch (the link is down): flag = on
        SetIpFamily,       // on the family's WDS client
        StartNetwork,      // on the family's WDS client
        GetSettings,       // Get Current Settings on the family's WDS client
        StopNetwork,       // value = the packet data handle
        GetStatistics,     // the family's packet statistics
        SetOperatingMode,  // DMS: flag = online (else low power)
        Link,              // flag = up; value = MTU (0: unchanged)
        Address,           // flag = add; address
        Route,             // flag = add; address = gateway; value = metric
        WriteDns,          // the DNS file from the families that are up
        RemoveDns,
        Hook,              // event; family
        Log,               // level, text
    };
    Kind kind = Kind::Log;
    Family family = Family::V4;
    bool flag = false;
    std::uint32_t value = 0;
    std::uint32_t attempt = 0; // QMI requests: given back with the answer
    IpAddress address;
    const char *event = "";
    int level = 6;             // Log: syslog priority
    char text[200] = "";
};

// What status shows of a family.
struct LegStatus {
    LegState state = LegState::Off;
    bool wanted = false;
    SessionSettings settings;
    long long upSinceMs = 0;
    std::uint32_t retries = 0;       // failures since it was last up for a while
    bool hasEnd = false;
    CallEnd lastEnd;
    EndClass lastClass = EndClass::ClientEnd;
    long long retryAtMs = 0;         // Waiting on the back-off: when
    std::uint64_t rxBytes = 0, txBytes = 0;
};

class ConnectionManager {
public:
    static constexpr std::size_t kMaxActions = 64;
    // "At once": after this long, so that a flapping bearer does not make the modem busy.
    static constexpr long long kAtOnceMs = 1000;
    // A family up this long starts its back-off afresh.
    static constexpr long long kStableUpMs = 30000;
    // How long a QMI request may go unanswered before it counts as failed.
    static constexpr long long kAnswerWaitMs = 30000;

    ConnectionManager(const ConnectionConfig &config, std::uint32_t seed);

    // Commands: bring the connection up (at start, `connection up`); take it down and stay down
    // (`connection down`, SIGTERM); down then up (`connection restart`).
    void up(long long nowMs);
    void down(long long nowMs);
    void restart(long long nowMs);

    // The device came (back) or went away.
    void deviceUp(long long nowMs);
    void deviceDown(long long nowMs);
    // NAS serving system: registered for packet data, or not.
    void servingSystem(bool registered, long long nowMs);

    // The modem's answers, each with the attempt of the action that asked.
    void dataFormatAnswer(bool ok, bool rawIp, long long nowMs);
    void rawIpResult(bool ok, bool noSwitch, long long nowMs);
    void ipFamilyAnswer(Family f, std::uint32_t attempt, bool ok, long long nowMs);
    // ok, or noEffect (the session is up already), or the failure with its reason.
    void startAnswer(Family f, std::uint32_t attempt, bool ok, bool noEffect, std::uint32_t handle, const CallEnd &end,
                     long long nowMs);
    void settingsAnswer(Family f, std::uint32_t attempt, bool ok, const SessionSettings &s, long long nowMs);
    void statisticsAnswer(Family f, std::uint32_t attempt, bool ok, std::uint64_t rx, std::uint64_t tx, long long nowMs);
    void operatingModeAnswer(bool ok, long long nowMs);
    void stopAnswer(Family f, long long nowMs);
    // Indications: packet service status of the family's client; the session's settings changed.
    void packetStatus(Family f, bool connected, const CallEnd &end, long long nowMs);
    void settingsChanged(Family f, long long nowMs);
    // The kernel refused a network change (error = -errno) the manager asked for.
    void netlinkRefused(const Action &a, int error, long long nowMs);

    void tick(long long nowMs);
    long long nextDeadline() const;

    // The next action to carry out; false when none waits.
    bool next(Action *pOut);
    bool pending() const { return count_ > 0; }

    ConnState state() const;
    const LegStatus &leg(Family f) const { return legs_[static_cast<int>(f)].status; }
    const ConnectionConfig &config() const { return config_; }
    bool stopping() const { return stopsOut_ > 0; }
    // Why it is not up, when it is not ("unknown APN (permanent), next try in 300 s"); "" when up.
    const char *reason() const { return reason_; }
    // Radio cycles done for stalls.
    std::uint32_t recoveries() const { return recoveries_; }

private:
    enum class Prep : std::uint8_t { None, Format, RawIp, Ready };
    struct Leg {
        LegStatus status;
        std::uint32_t attempt = 0;
        std::uint32_t handle = 0;
        bool hasSession = false;     // the modem may hold a session for it (stop it at the end)
        bool configured = false;     // address (and route) added to the interface
        bool addressAdded = false, routeAdded = false;
        bool waitRegistered = false;
        long long requestDeadline = 0;
        // Stall watch.
        long long nextStatsMs = 0;
        long long rxStillSinceMs = 0;
        std::uint64_t txAtStill = 0;
        bool statsOut = false;
    };

    Leg &leg_(Family f) { return legs_[static_cast<int>(f)]; }
    Action *push(Action::Kind kind, Family f);
    __attribute__((format(printf, 3, 4))) void log(int level, const char *format, ...);
    void request(Leg &l, Family f, Action::Kind kind, long long nowMs);
    void beginPrep(long long nowMs);
    void dialReady(long long nowMs);
    void dial(Family f, long long nowMs);
    void apply(Family f, long long nowMs);
    void unconfigure(Family f, const char *why);
    void stopSession(Family f);
    void failed(Family f, const CallEnd &end, bool haveEnd, long long nowMs);
    void schedule(Family f, long long delayMs, long long nowMs);
    long long backOff(std::uint32_t failures);
    void stall(Family f, long long nowMs);
    void cycleRadio(long long nowMs);
    void updateReason(long long nowMs);
    bool anyUp() const;

    ConnectionConfig config_;
    std::uint32_t random_;
    bool wanted_ = false;
    bool device_ = false;
    int registered_ = -1; // -1 unknown, 0 no, 1 yes
    Prep prep_ = Prep::None;
    long long prepDeadline_ = 0;
    bool linkUp_ = false;
    std::uint32_t linkMtu_ = 0;
    Leg legs_[kFamilies];
    int stopsOut_ = 0;
    // Stall recovery: re-dials made for a stall with nothing received since, and the radio cycle.
    std::uint32_t stallRedials_ = 0;
    int radioCycle_ = 0; // 0 none, 1 low power asked, 2 online asked
    std::uint32_t recoveries_ = 0;
    char reason_[160] = "";
    Action queue_[kMaxActions];
    std::size_t head_ = 0, count_ = 0;
};

} // namespace modemd
