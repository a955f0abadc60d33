// libqmi clients through modemd's proxy socket, beside modemd's own applications, over the
// emulator's pseudo-terminal. ProxyEndToEnd speaks the protocol itself on a socket name of the
// test's own (so it runs anywhere, in parallel); QmicliThroughModemd runs the real qmicli -p, which
// always connects to the machine's one `qmi-proxy` name: those cases run apart (see CMakeLists).
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <memory>
#include <set>

#include "e2e_fixture.hpp"
#include "proxy_client.hpp"

namespace {

using namespace e2e;
using proxyclient::Connection;
using proxyclient::Message;

constexpr std::uint8_t kDms = 0x02, kPds = 0x06;
constexpr std::uint16_t kEventReport = 0x0001, kGetIds = 0x0025;
constexpr int kDeviceUnsupported = 0x0019, kDeviceInUse = 0x0017, kAccessDenied = 0x0052;
// modemd's connection limit, and the lines of one cause it logs at most in a row.
constexpr int kMaxConnections = 32, kRefusalLinesInARow = 5;

// True when a process named qmi-proxy runs on the machine (libqmi starts one when nobody listens).
bool qmiProxyRuns() {
    bool found = false;
    if (DIR *d = opendir("/proc")) {
        while (dirent *e = readdir(d)) {
            std::ifstream comm(std::string("/proc/") + e->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == "qmi-proxy") found = true;
        }
        closedir(d);
    }
    return found;
}

class ProxyEndToEnd : public ModemdEndToEnd {
protected:
    const std::string name = "modemd-test-" + std::to_string(getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();

    void start(const std::vector<std::string> &simOptions = {}, const std::vector<std::string> &daemonOptions = {}) {
        std::vector<std::string> options = {"--qmi-proxy-name", name};
        options.insert(options.end(), daemonOptions.begin(), daemonOptions.end());
        startBoth(simOptions, options);
        ASSERT_TRUE(contains(daemon.output(), "serving libqmi clients on @" + name)) << daemon.output();
    }
    // A connection past its open of the emulator's device.
    void connect(Connection &c) {
        ASSERT_TRUE(c.connect(name));
        ASSERT_EQ(c.open(dir.link()), 0);
    }
};

TEST_F(ProxyEndToEnd, OpenAcceptsTheDeviceByAnyOfItsNamesAndRefusesOthers) {
    start();
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir.link(), 0},
        {pty, 0},
        {"/dev/null", kDeviceUnsupported},
        {dir.path() + "/no-such-device", kDeviceUnsupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Connection client;
        ASSERT_TRUE(client.connect(name));
        EXPECT_EQ(client.open(c.path, 9), c.error);
    }
    EXPECT_TRUE(daemon.waitFor("open of /dev/null refused")) << daemon.output();
}

// A proxy client and a C application of modemd's each ask for NMEA reports on their own client id:
// each gets its own report, once; modemd's session sees only its application's.
TEST_F(ProxyEndToEnd, IndicationsReachTheProxyClientAndTheApplicationEachTheirOwn) {
    start();
    testchild::Result app;
    std::thread listener([&] { app = testchild::run(target({kListener}), {"MODEMAPI_IPC_DIR=" + dir.ipc()}); });
    Connection client;
    connect(client);
    const std::uint8_t pds = client.allocateClient(kPds);
    ASSERT_NE(pds, 0);
    Message answer, report;
    ASSERT_TRUE(client.ask(proxyclient::request(kPds, pds, 1, kEventReport, {0x10, 1, 0, 1}), &answer));
    EXPECT_EQ(answer.error(), 0);
    if (client.others.empty()) ASSERT_TRUE(client.next(&report)) << "no NMEA report";
    else report = client.others.front();
    EXPECT_EQ(report.kind, qmux::Kind::Indication);
    EXPECT_EQ(report.client, pds);
    const proxyclient::Bytes nmea = report.tlv(0x10);
    EXPECT_EQ(std::string(nmea.begin(), nmea.end()).find(profile::kNmeaSentence), 0u);
    listener.join();
    EXPECT_EQ(app.exitCode, 0) << app.out << app.err;
    EXPECT_TRUE(contains(app.out, std::string("NMEA: ") + profile::kNmeaSentence)) << app.out;

    // The DMS event report after modemctl changes the operating mode.
    const std::uint8_t dms = client.allocateClient(kDms, 3);
    ASSERT_NE(dms, 0);
    ASSERT_TRUE(client.ask(proxyclient::request(kDms, dms, 1, kEventReport, {0x14, 1, 0, 1}), &answer));
    ASSERT_EQ(ctl({"dms", "set-operating-mode", "low-power"}).exitCode, 0);
    ASSERT_TRUE(client.next(&report)) << "no DMS event report";
    EXPECT_EQ(report.service, kDms);
    EXPECT_EQ(report.client, dms);
    EXPECT_EQ(report.tlv(0x14), proxyclient::Bytes{profile::kModeLowPower});

    const std::string log = stopDaemon();
    EXPECT_TRUE(contains(log, " 0 stale answers dropped, 1 indications,")) << log;
    EXPECT_TRUE(contains(log, "modemd: info: proxy: 1 connections")) << log;
    EXPECT_EQ(lineWithoutLevel(log), "") << log;
}

// A proxy client's sync would make the modem forget modemd's client ids too: modemd answers it
// itself and releases that client's ids alone.
TEST_F(ProxyEndToEnd, AProxyClientsSyncLeavesModemdsClientsAlone) {
    start();
    ASSERT_EQ(ctl({"dms", "ids"}).exitCode, 0);
    Connection client;
    connect(client);
    const std::uint8_t dms = client.allocateClient(kDms);
    ASSERT_NE(dms, 0);
    Message answer;
    ASSERT_TRUE(client.ask(proxyclient::request(0, 0, 5, qmux::kCtlSync), &answer));
    EXPECT_EQ(answer.id(), qmux::kCtlSync);
    EXPECT_EQ(answer.transaction, 5);
    EXPECT_EQ(answer.error(), 0);
    EXPECT_TRUE(sim.waitFor("released DMS client " + std::to_string(dms))) << sim.output();
    const testchild::Result after = ctl({"dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(contains(after.out, profile::kModel)) << after.out;
    EXPECT_FALSE(contains(sim.output(), "CTL 0x0027")) << sim.output();
    // The client's own requests on its released id fail at the modem, not in modemd.
    ASSERT_TRUE(client.ask(proxyclient::request(kDms, dms, 1, kGetIds), &answer));
    EXPECT_EQ(answer.error(), 0x0007);
}

// One proxy client writing requests as fast as it can (and reading what comes back) takes its share
// of the modem and no more: modemctl beside it is answered every time.
TEST_F(ProxyEndToEnd, ModemdsOwnRequestsAreServedDuringAProxyFlood) {
    start();
    Connection flooder;
    connect(flooder);
    const std::uint8_t dms = flooder.allocateClient(kDms);
    ASSERT_NE(dms, 0);
    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::thread writer([&] {
        const proxyclient::Bytes bulk(2000, 0x55);
        proxyclient::Bytes tlv = {0x10, static_cast<std::uint8_t>(bulk.size()), static_cast<std::uint8_t>(bulk.size() >> 8)};
        tlv.insert(tlv.end(), bulk.begin(), bulk.end());
        for (std::uint16_t tx = 1; !done; tx = static_cast<std::uint16_t>(tx % 60000 + 1)) {
            if (!flooder.send(proxyclient::request(kDms, dms, tx, kGetIds, tlv))) break;
        }
    });
    std::thread reader([&] {
        Message m;
        while (!done || flooder.next(&m, 200)) {
            if (flooder.next(&m, 200)) ++answered;
        }
    });
    // The emulator logs a line per request: read on, or it would stop on a full pipe.
    std::thread simLog([&] {
        std::string line;
        while (!done) sim.readLine(&line, 200);
    });
    // Waits behind the client's share are bounded, not nil: modemctl's own wait is long enough for a
    // busy machine; what must not come is a refusal for want of room.
    for (int i = 0; i < 10; ++i) {
        const testchild::Result r = ctl({"--timeout", "60000", "dms", "ids"});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    done = true;
    shutdown(flooder.fd(), SHUT_WR);
    writer.join();
    reader.join();
    simLog.join();
    EXPECT_GT(answered.load(), 0);
}

// A refused peer hears why (its open answered "access denied", then the close) and the log says
// who was refused and why, as a warning.
TEST_F(ProxyEndToEnd, APeerOfAnotherUserIsRefusedWithAnAnswer) {
    if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
    start();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        Connection c;
        if (!c.connect(name)) _exit(4);
        if (c.open(dir.link()) != kAccessDenied) _exit(1);
        _exit(c.waitClosed(20000) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(daemon.waitFor("warning: proxy: connection of uid 65534 gid 65534")) << daemon.output();
    EXPECT_TRUE(contains(daemon.output(), "refused: not root or modemd's user")) << daemon.output();
    // Root still gets in.
    Connection root;
    connect(root);
}

// Connections beyond the limit are answered "device in use", and a flood of them leaves a few
// lines in the log and a count, not a line each.
TEST_F(ProxyEndToEnd, RefusedConnectionsAreAnsweredAndTheirLinesRateLimited) {
    start();
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < kMaxConnections; ++i) {
        held.push_back(std::make_unique<Connection>());
        connect(*held.back());
    }
    Connection one;
    ASSERT_TRUE(one.connect(name));
    EXPECT_EQ(one.open(dir.link()), kDeviceInUse);
    for (int i = 0; i < 300; ++i) {
        Connection c;
        ASSERT_TRUE(c.connect(name));
    }
    // Told once the window is over, as a count of what was not logged.
    held.clear();
    EXPECT_TRUE(daemon.waitFor("more connection(s) refused (all connections in use) not logged", 30000)) << daemon.output();
    std::size_t lines = 0;
    const std::string out = daemon.output();
    for (std::size_t at = out.find("connections in use"); at != std::string::npos; at = out.find("connections in use", at + 1))
        ++lines;
    EXPECT_LE(lines, static_cast<std::size_t>(kRefusalLinesInARow + 1)) << out;
}

// With --group, the proxy takes that group's members as the library's sockets do, and nobody else.
TEST_F(ProxyEndToEnd, WithAGroupItsMembersGetInAndOthersAreClosed) {
    if (geteuid() != 0) GTEST_SKIP() << "switching to other users needs root";
    constexpr gid_t kGroup = 4242;
    // modemd makes the shared socket directory; others pass through the scratch directory to it.
    const std::string scratch = dir.ipc().substr(0, dir.ipc().rfind('/'));
    ASSERT_EQ(chmod(scratch.c_str(), 0711), 0);
    start({}, {"--ipc-dir", scratch + "/shared", "--group", std::to_string(kGroup)});
    // Exit 0 when a process of uid/gid with the given supplementary groups sees what it should.
    const auto as = [&](uid_t uid, const std::vector<gid_t> &groups, bool admitted) {
        const pid_t child = fork();
        if (child == 0) {
            if (setgroups(groups.size(), groups.data()) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(3);
            Connection c;
            if (!c.connect(name)) _exit(4);
            if (admitted) _exit(c.open(dir.link()) == 0 ? 0 : 1);
            _exit(c.open(dir.link()) == kAccessDenied && c.waitClosed(20000) ? 0 : 1);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(as(4243, {kGroup}, true), 0) << daemon.output();
    EXPECT_EQ(as(4244, {}, false), 0) << daemon.output();
    EXPECT_TRUE(daemon.waitFor("connection of uid 4244")) << daemon.output();
    EXPECT_TRUE(contains(daemon.output(), "member of group 4242 (join it to use modemd)")) << daemon.output();
}

TEST_F(ProxyEndToEnd, TheDeviceVanishingClosesTheProxyConnections) {
    start({"--fault", "vanish@2", "--vanish-ms", "1000"});
    Connection a, b;
    connect(a);
    connect(b);
    const std::uint8_t dms = a.allocateClient(kDms);
    ASSERT_NE(dms, 0);
    Message answer;
    ASSERT_TRUE(a.ask(proxyclient::request(kDms, dms, 1, kGetIds), &answer)); // the first request: answered
    EXPECT_EQ(answer.error(), 0);
    EXPECT_NE(ctl({"dms", "model"}).exitCode, 0); // the second: the device goes instead
    EXPECT_TRUE(a.waitClosed(20000));
    EXPECT_TRUE(b.waitClosed(20000));
    ASSERT_TRUE(daemon.waitFor("open again", 30000)) << daemon.output();

    // Back: a new connection works, and so does modemd's application.
    Connection c;
    connect(c);
    const std::uint8_t again = c.allocateClient(kDms);
    ASSERT_NE(again, 0);
    ASSERT_TRUE(c.ask(proxyclient::request(kDms, again, 1, kGetIds), &answer));
    const proxyclient::Bytes imei = answer.tlv(0x11);
    EXPECT_EQ(std::string(imei.begin(), imei.end()), profile::kImei);
    const testchild::Result ids = ctl({"dms", "ids"});
    EXPECT_EQ(ids.exitCode, 0) << ids.err;
}

// ---- qmicli -p, the real libqmi client ----

class QmicliThroughModemd : public ModemdEndToEnd {
protected:
    void SetUp() override {
        if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
        if (qmiProxyRuns()) GTEST_SKIP() << "a qmi-proxy runs on this machine and holds the proxy socket";
        // modemd listens on @qmi-proxy before it opens the device, so before any qmicli comes. The
        // name is the machine's: a modemd of another test may hold it for a while.
        startBoth({}, {});
        for (int tries = 0; tries < 30 && !contains(daemon.output(), "serving libqmi clients on @qmi-proxy"); ++tries) {
            daemon.stop();
            sleep(1);
            ASSERT_TRUE(daemon.start({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc()}));
            ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
        }
        ASSERT_TRUE(contains(daemon.output(), "serving libqmi clients on @qmi-proxy")) << daemon.output();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            EXPECT_FALSE(qmiProxyRuns()) << "qmicli started a qmi-proxy of its own";
        }
    }
    testchild::Result qmicli(const std::vector<std::string> &args) {
        std::vector<std::string> argv = {kQmicli, "-p", "-d", dir.link(), "--device-open-qmi"};
        argv.insert(argv.end(), args.begin(), args.end());
        return testchild::run(argv, {}, 30000);
    }
    // The transaction ids of the control requests of message `id` the emulator logged, until
    // `count` of them came (or 20 s passed).
    std::vector<int> controlTransactions(const char *id, std::size_t count) {
        const std::regex line(std::string("CTL ") + id + " transaction ([0-9]+):");
        std::vector<int> seen;
        std::smatch m;
        const std::string all = sim.output();
        for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it)
            seen.push_back(std::stoi((*it)[1]));
        std::string next;
        while (seen.size() < count && sim.readLine(&next, 20000)) {
            if (std::regex_search(next, m, line)) seen.push_back(std::stoi(m[1]));
        }
        return seen;
    }
};

TEST_F(QmicliThroughModemd, AnsweredEveryTimeBesideModemctl) {
    std::atomic<bool> done{false};
    std::vector<testchild::Result> mine;
    std::thread loop([&] {
        while (!done || mine.size() < 3) mine.push_back(ctl({"dms", "ids"}));
    });
    for (int i = 0; i < 5; ++i) {
        const testchild::Result q = qmicli({"--dms-get-ids"});
        EXPECT_EQ(q.exitCode, 0) << q.out << q.err;
        EXPECT_TRUE(contains(q.out, std::string("IMEI: '") + profile::kImei + "'")) << q.out;
    }
    done = true;
    loop.join();
    for (const testchild::Result &r : mine) {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(contains(r.out, std::string("IMEI: ") + profile::kImei)) << r.out;
    }
}

// Both qmicli start their control transactions at the same numbers: the modem sees modemd's.
TEST_F(QmicliThroughModemd, TwoAtOnceEachGetTheirOwnAnswers) {
    for (int round = 0; round < 3; ++round) {
        testchild::Result model, ids;
        std::thread other([&] { model = qmicli({"--dms-get-model"}); });
        ids = qmicli({"--dms-get-ids"});
        other.join();
        EXPECT_EQ(ids.exitCode, 0) << ids.err;
        EXPECT_TRUE(contains(ids.out, profile::kImei)) << ids.out;
        EXPECT_FALSE(contains(ids.out, profile::kModel)) << ids.out;
        EXPECT_EQ(model.exitCode, 0) << model.err;
        EXPECT_TRUE(contains(model.out, profile::kModel)) << model.out;
        EXPECT_FALSE(contains(model.out, profile::kImei)) << model.out;
    }
    const std::vector<int> allocations = controlTransactions("0x0022", 6);
    ASSERT_EQ(allocations.size(), 6u) << sim.output();
    EXPECT_EQ(std::set<int>(allocations.begin(), allocations.end()).size(), 6u) << sim.output();
}

// --client-no-release-cid, then --client-cid N in a second run: the id outlives its connection.
TEST_F(QmicliThroughModemd, AClientIdKeptByOneRunIsUsedByTheNext) {
    const testchild::Result first = qmicli({"--dms-get-ids", "--client-no-release-cid"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.out, m, std::regex("CID: '([0-9]+)'"))) << first.out;
    const std::string cid = m[1];
    const testchild::Result second = qmicli({"--dms-get-model", "--client-cid=" + cid});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(contains(second.out, profile::kModel)) << second.out;
    EXPECT_TRUE(sim.waitFor("released DMS client " + cid, 20000)) << sim.output();
    EXPECT_TRUE(contains(sim.output(), "DMS 0x0022 client " + cid + " ")) << sim.output();
}

TEST_F(QmicliThroughModemd, ASyncLeavesModemctlAnswered) {
    ASSERT_EQ(ctl({"dms", "ids"}).exitCode, 0);
    const testchild::Result q = qmicli({"--device-open-sync", "--dms-get-model"});
    EXPECT_EQ(q.exitCode, 0) << q.out << q.err;
    EXPECT_TRUE(contains(q.out, profile::kModel)) << q.out;
    const testchild::Result after = ctl({"dms", "revision"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(contains(after.out, profile::kRevision)) << after.out;
    EXPECT_TRUE(sim.waitFor("DMS 0x0023 client 1 ", 20000)) << sim.output();
    EXPECT_FALSE(contains(sim.output(), "CTL 0x0027")) << sim.output();
}

// qmicli run by a user modemd does not serve hears why, not a hangup.
TEST_F(QmicliThroughModemd, AUserNotAllowedIsToldAccessDenied) {
    if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv (util-linux) is not installed";
    // The emulator's terminal, which the user can see (the test's scratch directory it cannot).
    const testchild::Result q = testchild::run({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", kQmicli, "-p",
                                                "-d", pty, "--device-open-qmi", "--dms-get-ids"},
                                               {}, 30000);
    EXPECT_NE(q.exitCode, 0);
    EXPECT_TRUE(contains(q.err, "AccessDenied")) << q.out << q.err;
    EXPECT_TRUE(daemon.waitFor("warning: proxy: connection of uid 65534")) << daemon.output();
}

TEST_F(QmicliThroughModemd, AnotherDeviceIsRefusedWithAReason) {
    const testchild::Result q =
        testchild::run({kQmicli, "-p", "-d", "/dev/null", "--device-open-qmi", "--dms-get-ids"}, {}, 30000);
    EXPECT_NE(q.exitCode, 0);
    EXPECT_TRUE(contains(q.err, "DeviceUnsupported")) << q.out << q.err;
}

// qmicli reads the same current settings and data format as modemctl.
TEST_F(QmicliThroughModemd, AgreesWithModemctlOnCurrentSettingsAndDataFormat) {
    ASSERT_EQ(ctl({"wds", "connect", "--apn", "internet"}).exitCode, 0);
    const testchild::Result ours = ctl({"wds", "current-settings"});
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    const testchild::Result theirs = qmicli({"--wds-get-current-settings"});
    ASSERT_EQ(theirs.exitCode, 0) << theirs.out << theirs.err;
    // qmicli's lines ("IPv4 address: 10.64.23.5", "MTU: 1430") are modemctl's, word for word.
    for (const char *label : {"IPv4 address: ", "IPv4 subnet mask: ", "IPv4 gateway address: ", "IPv4 primary DNS: ",
                              "IPv4 secondary DNS: ", "MTU: "}) {
        const std::size_t at = ours.out.find(label);
        ASSERT_NE(at, std::string::npos) << label << "\n" << ours.out;
        const std::string line = ours.out.substr(at, ours.out.find('\n', at) - at);
        EXPECT_TRUE(contains(theirs.out, line)) << line << "\n" << theirs.out;
    }

    ASSERT_EQ(ctl({"wda", "set-data-format", "--link-layer", "raw-ip"}).exitCode, 0);
    const testchild::Result format = ctl({"wda", "data-format"});
    ASSERT_EQ(format.exitCode, 0) << format.err;
    EXPECT_TRUE(contains(format.out, "Link layer protocol: raw-ip (2)\n")) << format.out;
    const testchild::Result read = qmicli({"--wda-get-data-format"});
    ASSERT_EQ(read.exitCode, 0) << read.out << read.err;
    EXPECT_TRUE(contains(read.out, "Link layer protocol: 'raw-ip'")) << read.out;
    EXPECT_TRUE(contains(format.out, "Uplink data aggregation protocol: disabled (0)")) << format.out;
    EXPECT_TRUE(contains(read.out, "Uplink data aggregation protocol: 'disabled'")) << read.out;
}


} // namespace
