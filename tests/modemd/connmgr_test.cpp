// The connection manager's core driven without I/O: a scripted modem answers what it asks, and the
// actions it queues are checked for order and content (bring-up order, back-off per call-end
// reason, stall recovery and its escalation, "no effect", one family failing, taking down).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "connmgr.hpp"

namespace {

using modemd::Action;
using modemd::CallEnd;
using modemd::ConnectionManager;
using modemd::Family;
using modemd::LegState;

modemd::IpAddress ip(const char *text, int prefix) {
    modemd::IpAddress a;
    EXPECT_TRUE(modemd::parseAddress(text, &a)) << text;
    a.prefix = static_cast<std::uint8_t>(prefix);
    return a;
}

modemd::SessionSettings settingsOf(Family f, const char *address = nullptr) {
    modemd::SessionSettings s;
    if (f == Family::V4) {
        s.address = ip(address ? address : "10.64.12.34", 30);
        s.gateway = ip("10.64.12.33", 32);
        s.dns[0] = ip("10.64.0.1", 32);
    } else {
        s.address = ip(address ? address : "2001:db8:1:2::5", 64);
        s.gateway = ip("2001:db8:1:2::1", 64);
        s.dns[0] = ip("2001:db8::53", 128);
    }
    s.mtu = 1430;
    return s;
}

// A modem that answers each request as told, and the actions seen, one line each.
class Rig {
public:
    explicit Rig(const char *family = "4v6", std::uint32_t stallRedials = 2) {
        config.name = "wwan";
        config.apn = "internet.example";
        config.hasApn = true;
        config.ipv4 = std::string(family) != "6";
        config.ipv6 = std::string(family) != "4";
        config.retryMinS = 5;
        config.retryMaxS = 300;
        config.retryJitterPct = 0;
        config.stallS = 60;
        config.stallRedials = stallRedials;
        config.statsIntervalS = 10;
        manager = new ConnectionManager(config, 1);
    }
    ~Rig() { delete manager; }

    // Drains the queue; answers the QMI requests as the modem is scripted to.
    void run() {
        Action a;
        while (manager->next(&a)) {
            seen.push_back(describe(a));
            if (a.kind == Action::Kind::Log) {
                logs.push_back(a.text);
                continue;
            }
            if (a.kind == Action::Kind::StartNetwork) ++starts[static_cast<int>(a.family)];
            if (!autoAnswer) {
                held.push_back(a);
                continue;
            }
            answer(a);
        }
    }
    void answer(const Action &a) {
        const Family f = a.family;
        const int i = static_cast<int>(f);
        switch (a.kind) {
        case Action::Kind::SetDataFormat: manager->dataFormatAnswer(true, a.flag, now); break;
        case Action::Kind::SetRawIp: manager->rawIpResult(true, false, now); break;
        case Action::Kind::SetIpFamily: manager->ipFamilyAnswer(f, a.attempt, true, now); break;
        case Action::Kind::StartNetwork:
            if (refuse[i].generic || refuse[i].verboseType) manager->startAnswer(f, a.attempt, false, false, 0, refuse[i], now);
            else manager->startAnswer(f, a.attempt, true, noEffect, 0x1234, CallEnd{}, now);
            break;
        case Action::Kind::GetSettings: manager->settingsAnswer(f, a.attempt, true, settings[i], now); break;
        case Action::Kind::GetStatistics: manager->statisticsAnswer(f, a.attempt, true, rx, tx, now); break;
        case Action::Kind::SetOperatingMode: manager->operatingModeAnswer(true, now); break;
        case Action::Kind::StopNetwork: manager->stopAnswer(f, now); break;
        default: break;
        }
    }
    // Advances the clock to `until` in steps of `step` ms, ticking and draining.
    void advance(long long ms, long long step = 1000) {
        const long long until = now + ms;
        while (now < until) {
            now += step < until - now ? step : until - now;
            manager->tick(now);
            run();
        }
    }
    void start() {
        manager->deviceUp(now);
        manager->up(now);
        run();
    }
    void dropped(Family f, CallEnd end) {
        manager->packetStatus(f, false, end, now);
        run();
    }
    std::vector<std::string> actions(bool withLogs = false) const {
        std::vector<std::string> out;
        for (const std::string &s : seen)
            if (withLogs || s.compare(0, 4, "log ") != 0) out.push_back(s);
        return out;
    }
    bool logged(const std::string &part) const {
        for (const std::string &s : logs)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    void clear() {
        seen.clear();
        logs.clear();
        starts[0] = starts[1] = 0;
    }

    static std::string describe(const Action &a) {
        const std::string fam = a.family == Family::V6 ? "6" : "4";
        switch (a.kind) {
        case Action::Kind::SetDataFormat: return a.flag ? "wda raw-ip" : "wda 802.3";
        case Action::Kind::SetRawIp: return a.flag ? "raw_ip Y" : "raw_ip N";
        case Action::Kind::SetIpFamily: return "family " + fam;
        case Action::Kind::StartNetwork: return "start " + fam;
        case Action::Kind::GetSettings: return "settings " + fam;
        case Action::Kind::StopNetwork: return "stop " + fam;
        case Action::Kind::GetStatistics: return "stats " + fam;
        case Action::Kind::SetOperatingMode: return a.flag ? "online" : "low-power";
        case Action::Kind::Link: return std::string(a.flag ? "link up" : "link down") + (a.value ? " mtu " + std::to_string(a.value) : "");
        case Action::Kind::Address: return std::string(a.flag ? "addr add " : "addr del ") + modemd::addressText(a.address) + "/" + std::to_string(a.address.prefix);
        case Action::Kind::Route: return std::string(a.flag ? "route add via " : "route del via ") + modemd::addressText(a.address) + " metric " + std::to_string(a.value);
        case Action::Kind::WriteDns: return "dns write";
        case Action::Kind::RemoveDns: return "dns remove";
        case Action::Kind::Hook: return std::string("hook ") + a.event + " " + fam;
        case Action::Kind::Log: break;
        }
        return std::string("log ") + a.text;
    }

    modemd::ConnectionConfig config;
    ConnectionManager *manager;
    long long now = 1000000;
    bool autoAnswer = true;
    bool noEffect = false;
    CallEnd refuse[2];
    modemd::SessionSettings settings[2] = {settingsOf(Family::V4), settingsOf(Family::V6)};
    std::uint64_t rx = 0, tx = 0;
    int starts[2] = {0, 0};
    std::vector<std::string> seen, logs;
    std::vector<Action> held;
};

TEST(ConnectionManager, BringsUpInTheOrderTheKernelAndTheModemNeed) {
    Rig rig;
    rig.start();
    const std::vector<std::string> expected = {
        "wda raw-ip", "raw_ip Y", "family 4", "family 6", "start 4", "start 6", "settings 4", "settings 6",
        "link up mtu 1430", "addr add 10.64.12.34/30", "route add via 10.64.12.33 metric 700", "dns write", "hook up 4",
        "addr add 2001:db8:1:2::5/64", "route add via 2001:db8:1:2::1 metric 700", "dns write", "hook up 6"};
    EXPECT_EQ(rig.actions(), expected);
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
    EXPECT_STREQ(rig.manager->reason(), "");
    EXPECT_EQ(rig.manager->leg(Family::V6).settings.address, ip("2001:db8:1:2::5", 64));
}

// The raw-IP switch takes a value only while the link is down: nothing brings the link up before it,
// and an 802.3 modem answer sets the switch to N even when raw IP was asked.
TEST(ConnectionManager, TheRawIpSwitchFollowsTheFormatTheModemApplied) {
    Rig rig("4");
    rig.autoAnswer = false;
    rig.start();
    ASSERT_EQ(rig.actions(), std::vector<std::string>{"wda raw-ip"});
    rig.manager->dataFormatAnswer(true, false, rig.now);
    rig.run();
    EXPECT_EQ(rig.actions().back(), "raw_ip N");
    EXPECT_TRUE(rig.logged("applied 802.3 instead of raw IP"));
    // An interface without the switch is configured without it, said so.
    rig.manager->rawIpResult(false, true, rig.now);
    rig.run();
    EXPECT_EQ(rig.actions().back(), "family 4");
    EXPECT_TRUE(rig.logged("no raw-IP switch"));
}

// "No effect": the modem had the session up already (modemd restarted); its settings are applied.
TEST(ConnectionManager, StartAnsweredNoEffectCountsAsUp) {
    Rig rig("4");
    rig.noEffect = true;
    rig.start();
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
    EXPECT_EQ(rig.actions()[4], "settings 4");
    EXPECT_TRUE(rig.logged("was up already"));
}

// Each class of call-end reason: the wait before the first and the second new try, and what status
// says meanwhile. Min 5 s, max 300 s, no jitter.
TEST(ConnectionManager, TheCallEndReasonDecidesTheWait) {
    struct Case {
        const char *what;
        CallEnd end;
        long long first, second;  // ms; -1: not dialled again
        modemd::ConnState state;
        const char *reason;
    } cases[] = {
        {"emulator drop, internal 204", {1, 2, 204}, 1000, 5000, modemd::ConnState::BackingOff, "dropped"},
        {"fade, generic only", {4, 0, 0}, 1000, 5000, modemd::ConnState::BackingOff, "dropped"},
        {"IPv4 call throttled, internal 209", {1, 2, 209}, 5000, 10000, modemd::ConnState::BackingOff, "temporary failure"},
        {"unspecified", {1, 0, 0}, 5000, 10000, modemd::ConnState::BackingOff, "temporary failure"},
        {"unknown APN, 3GPP 27", {1013, 6, 27}, 300000, 300000, modemd::ConnState::Failed, "unknown APN (permanent)"},
        {"authentication, 3GPP 29", {10, 6, 29}, 300000, 300000, modemd::ConnState::Failed, "authentication failed"},
        {"not subscribed, generic 1018", {1018, 0, 0}, 300000, 300000, modemd::ConnState::Failed, "not subscribed"},
        {"data disabled, internal 245", {1, 2, 245}, 300000, 300000, modemd::ConnState::Failed, "modem's settings"},
        {"IPv6 only allowed, 3GPP 51", {1014, 6, 51}, -1, -1, modemd::ConnState::Failed, "not retried"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("4");
        rig.refuse[0] = c.end;
        rig.start();
        EXPECT_EQ(rig.starts[0], 1);
        EXPECT_EQ(rig.manager->state(), c.state);
        EXPECT_NE(std::string(rig.manager->reason()).find(c.reason), std::string::npos) << rig.manager->reason();
        long long waited = 0;
        for (long long expected : {c.first, c.second}) {
            const int before = rig.starts[0];
            long long step = 0;
            while (rig.starts[0] == before && step < 400000) {
                rig.advance(100, 100);
                step += 100;
            }
            if (expected < 0) {
                EXPECT_EQ(rig.starts[0], before) << "dialled again";
                break;
            }
            EXPECT_EQ(step, expected);
            waited += step;
        }
        (void)waited;
    }
}

// The back-off grows to its maximum and never beyond; jitter stays within it.
TEST(ConnectionManager, BackOffGrowsToItsMaximumWithJitterWithinIt) {
    Rig rig("4");
    rig.config.retryJitterPct = 20;
    delete rig.manager;
    rig.manager = new ConnectionManager(rig.config, 7);
    rig.refuse[0] = CallEnd{1, 2, 209};
    rig.start();
    long long previous = 0;
    for (int i = 0; i < 10; ++i) {
        const int before = rig.starts[0];
        long long step = 0;
        while (rig.starts[0] == before && step < 400000) {
            rig.advance(100, 100);
            step += 100;
        }
        EXPECT_GE(step, previous < 300000 ? previous : 300000);
        EXPECT_LE(step, 300000);
        previous = step;
    }
    EXPECT_EQ(previous, 300000);
}

TEST(ConnectionManager, NoServiceWaitsForRegistration) {
    Rig rig("4");
    rig.refuse[0] = CallEnd{3, 3, 2001};
    rig.manager->servingSystem(false, rig.now);
    rig.start();
    rig.refuse[0] = CallEnd{};
    rig.advance(600000, 10000);
    EXPECT_EQ(rig.starts[0], 1);
    EXPECT_NE(std::string(rig.manager->reason()).find("waiting for registration"), std::string::npos);
    rig.manager->servingSystem(true, rig.now);
    rig.run();
    EXPECT_EQ(rig.starts[0], 2);
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
}

// A drop removes what was configured (route before address), and the new session's settings (a new
// address) are configured after the re-dial.
TEST(ConnectionManager, ADropRemovesTheConfigurationAndRestoresIt) {
    Rig rig("4");
    rig.start();
    rig.clear();
    rig.settings[0] = settingsOf(Family::V4, "10.64.12.38");
    rig.dropped(Family::V4, CallEnd{1, 2, 204});
    EXPECT_EQ(rig.actions(), (std::vector<std::string>{"route del via 10.64.12.33 metric 700", "addr del 10.64.12.34/30",
                                                       "dns remove", "hook down 4"}));
    rig.clear();
    rig.advance(1000);
    EXPECT_EQ(rig.actions(), (std::vector<std::string>{"family 4", "start 4", "settings 4", "addr add 10.64.12.38/30",
                                                       "route add via 10.64.12.33 metric 700", "dns write", "hook up 4"}));
}

TEST(ConnectionManager, OneFamilyFailingLeavesTheOtherUp) {
    Rig rig;
    rig.refuse[1] = CallEnd{1014, 6, 50}; // IPv4 only allowed
    rig.start();
    EXPECT_EQ(rig.manager->leg(Family::V4).state, LegState::Up);
    EXPECT_EQ(rig.manager->leg(Family::V6).state, LegState::Failed);
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
    // IPv4 dropping takes its own configuration only; the DNS file keeps nothing of IPv6 either.
    rig.refuse[1] = CallEnd{};
    Rig both;
    both.start();
    both.clear();
    both.dropped(Family::V6, CallEnd{1, 2, 204});
    EXPECT_EQ(both.actions(), (std::vector<std::string>{"route del via 2001:db8:1:2::1 metric 700", "addr del 2001:db8:1:2::5/64",
                                                        "dns write", "hook down 6"}));
    EXPECT_EQ(both.manager->leg(Family::V4).state, LegState::Up);
}

// Received bytes still for the stall time while sent ones grow: re-dial; after the configured number
// of re-dials with nothing received, the radio is cycled and the hook told "recover".
TEST(ConnectionManager, AStallReDialsThenCyclesTheRadio) {
    Rig rig("4", 2);
    rig.start();
    rig.rx = 1000;
    rig.tx = 1000;
    rig.advance(30000);
    rig.clear();
    for (int i = 0; i < 7; ++i) { // sent grows, nothing received: 70 s
        rig.tx += 500;
        rig.advance(10000, 10000);
    }
    EXPECT_TRUE(rig.logged("stalled: nothing received")) << testing::PrintToString(rig.logs);
    EXPECT_EQ(rig.starts[0], 1);
    std::vector<std::string> a = rig.actions();
    EXPECT_NE(std::find(a.begin(), a.end(), "stop 4"), a.end());
    // Two more stalls: the second re-dial did not help either.
    for (int i = 0; i < 20 && rig.manager->recoveries() == 0; ++i) {
        rig.tx += 500;
        rig.advance(10000, 10000);
    }
    EXPECT_EQ(rig.manager->recoveries(), 1u);
    a = rig.actions();
    const auto low = std::find(a.begin(), a.end(), "low-power");
    ASSERT_NE(low, a.end());
    EXPECT_EQ(*(low + 1), "online");
    EXPECT_NE(std::find(low, a.end(), "hook recover 4"), a.end());
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
    // Data flowing again ends the watch: no more re-dials.
    rig.clear();
    for (int i = 0; i < 10; ++i) {
        rig.rx += 100;
        rig.tx += 100;
        rig.advance(10000, 10000);
    }
    EXPECT_EQ(rig.starts[0], 0);
}

TEST(ConnectionManager, DownStopsTheSessionsAndRemovesEverything) {
    Rig rig;
    rig.start();
    rig.clear();
    rig.manager->down(rig.now);
    rig.run();
    const std::vector<std::string> a = rig.actions();
    for (const char *expected : {"route del via 10.64.12.33 metric 700", "addr del 10.64.12.34/30", "stop 4",
                                 "route del via 2001:db8:1:2::1 metric 700", "addr del 2001:db8:1:2::5/64", "stop 6",
                                 "dns remove", "link down", "hook down 4", "hook down 6"})
        EXPECT_NE(std::find(a.begin(), a.end(), expected), a.end()) << expected;
    EXPECT_EQ(a.back(), "link down");
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Idle);
    EXPECT_FALSE(rig.manager->stopping());
    rig.advance(600000, 10000);
    EXPECT_EQ(rig.starts[0] + rig.starts[1], 0);
}

// The device going away: what was configured is removed (an interface that stayed keeps nothing
// stale), and the whole bring-up starts again from the data format when it is back.
TEST(ConnectionManager, TheDeviceComingBackStartsFromTheDataFormat) {
    Rig rig("4");
    rig.start();
    rig.clear();
    rig.manager->deviceDown(rig.now);
    rig.run();
    EXPECT_EQ(rig.actions(), (std::vector<std::string>{"route del via 10.64.12.33 metric 700", "addr del 10.64.12.34/30",
                                                       "dns remove", "hook down 4", "link down"}));
    EXPECT_STREQ(rig.manager->reason(), "waiting for the device");
    rig.advance(60000, 10000);
    EXPECT_EQ(rig.starts[0], 0);
    rig.clear();
    rig.manager->deviceUp(rig.now);
    rig.run();
    EXPECT_EQ(rig.actions()[0], "wda raw-ip");
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::Up);
}

// Answers that come late (a stale attempt) or unasked change nothing.
TEST(ConnectionManager, StaleAndUnaskedAnswersAreIgnored) {
    Rig rig("4");
    rig.autoAnswer = false;
    rig.start();
    rig.manager->dataFormatAnswer(true, true, rig.now);
    rig.manager->rawIpResult(true, false, rig.now);
    rig.run();
    ASSERT_EQ(rig.held.back().kind, Action::Kind::SetIpFamily);
    const std::uint32_t attempt = rig.held.back().attempt;
    rig.manager->settingsAnswer(Family::V4, attempt, true, rig.settings[0], rig.now);
    rig.manager->startAnswer(Family::V4, attempt, true, false, 1, CallEnd{}, rig.now);
    rig.manager->ipFamilyAnswer(Family::V4, attempt + 1, true, rig.now);
    rig.run();
    EXPECT_EQ(rig.actions().back(), "family 4");
    // No answer at all: given up after the wait, and tried again.
    rig.clear();
    rig.advance(ConnectionManager::kAnswerWaitMs + 1000);
    EXPECT_TRUE(rig.logged("did not answer"));
    EXPECT_EQ(rig.manager->state(), modemd::ConnState::BackingOff);
}

} // namespace
