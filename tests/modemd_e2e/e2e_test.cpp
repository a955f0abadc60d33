// modemctl -> library -> modemd -> qmuxsim over a pseudo-terminal, all real programs: the values
// the emulator holds reach modemctl, and qmicli (an independent client) reads the same emulator;
// several clients at once; an indication reaching a C application's callback; and modemd against
// each of the emulator's faults.
#include "e2e_fixture.hpp"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdio>

namespace {

using namespace e2e;

TEST_F(ModemdEndToEnd, ModemctlPrintsWhatTheEmulatorHolds) {
    startBoth();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"dms", "ids"}, {profile::kEsn, profile::kImei, profile::kMeid}},
        {{"--json", "dms", "ids"},
         {std::string("\"esn\":\"") + profile::kEsn + "\"", std::string("\"imei\":\"") + profile::kImei + "\"",
          std::string("\"meid\":\"") + profile::kMeid + "\""}},
        {{"dms", "revision"}, {profile::kRevision}},
        {{"dms", "manufacturer"}, {profile::kManufacturer}},
        {{"dms", "model"}, {profile::kModel}},
        {{"dms", "msisdn"}, {profile::kMsisdn}},
        {{"dms", "operating-mode"}, {"online"}},
        {{"dms", "card-state"}, {}},
        {{"dms", "time"}, {}},
        {{"dms", "hardware-revision"}, {profile::kHardwareRevision}},
        {{"dms", "iccid"}, {profile::kIccid}},
        {{"dms", "imsi"}, {profile::kImsi}},
        {{"--json", "dms", "prl-version"}, {"{\"prl_version\":" + std::to_string(profile::kPrlVersion) + "}"}},
        {{"dms", "activation-state"}, {"Activation state: activated (1)"}},
    };
    for (const Case &c : cases) {
        const testchild::Result r = ctl(c.args);
        SCOPED_TRACE(c.args.back() + ": " + r.out + r.err);
        EXPECT_EQ(r.exitCode, 0);
        for (const std::string &e : c.expected) EXPECT_TRUE(contains(r.out, e)) << e;
    }
}

TEST_F(ModemdEndToEnd, QmicliReadsTheSameEmulatorAndSeesWhatModemctlSet) {
    if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
    startBoth();
    const testchild::Result ids = ctl({"dms", "ids"});
    ASSERT_EQ(ids.exitCode, 0) << ids.err;
    ASSERT_EQ(ctl({"dms", "set-operating-mode", "low-power"}).exitCode, 0);
    // One client at a time on the device: modemd gives its client ids back and leaves.
    stopDaemon();
    EXPECT_TRUE(sim.waitFor("released DMS client")) << sim.output();

    const auto qmicli = [&](const std::string &command) {
        return testchild::run({kQmicli, "-d", dir.link(), "--device-open-qmi", command}, {}, 15000);
    };
    const testchild::Result q = qmicli("--dms-get-ids");
    ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
    for (const char *value : {profile::kEsn, profile::kImei, profile::kMeid}) {
        EXPECT_TRUE(contains(q.out, std::string("'") + value + "'")) << q.out;
        EXPECT_TRUE(contains(ids.out, value)) << ids.out;
    }
    const testchild::Result mode = qmicli("--dms-get-operating-mode");
    EXPECT_TRUE(contains(mode.out, "'low-power'")) << mode.out << mode.err;
}

TEST_F(ModemdEndToEnd, ManyClientsAtOnceEachGetTheirOwnAnswer) {
    startBoth();
    const std::vector<std::pair<std::string, std::string>> asks = {
        {"model", profile::kModel}, {"revision", profile::kRevision}, {"manufacturer", profile::kManufacturer},
        {"msisdn", profile::kMsisdn}, {"model", profile::kModel}, {"revision", profile::kRevision}};
    std::vector<testchild::Result> results(asks.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        threads.emplace_back([&, i] { results[i] = ctl({"dms", asks[i].first}); });
    }
    for (std::thread &t : threads) t.join();
    for (std::size_t i = 0; i < asks.size(); ++i) {
        EXPECT_EQ(results[i].exitCode, 0) << results[i].err;
        EXPECT_TRUE(contains(results[i].out, asks[i].second)) << asks[i].first << ": " << results[i].out;
    }
}

TEST_F(ModemdEndToEnd, AnIndicationReachesTheCallbackOfACApplication) {
    startBoth();
    const testchild::Result r = testchild::run(target({kListener}), {"MODEMAPI_IPC_DIR=" + dir.ipc()});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, std::string("NMEA: ") + profile::kNmeaSentence)) << r.out;
}

TEST_F(ModemdEndToEnd, OperatingModeSetThenGet) {
    startBoth();
    for (const char *mode : {"low-power", "offline", "online"}) {
        ASSERT_EQ(ctl({"dms", "set-operating-mode", mode}).exitCode, 0);
        const testchild::Result r = ctl({"dms", "operating-mode"});
        EXPECT_TRUE(contains(r.out, mode)) << r.out;
    }
}

TEST_F(ModemdEndToEnd, PinRetriesCountDownThroughTheWholeChain) {
    startBoth();
    const testchild::Result wrong = ctl({"dms", "verify-pin", "1", "0000"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(contains(wrong.err, "INCORRECT_PIN")) << wrong.err;
    EXPECT_TRUE(contains(wrong.out + wrong.err, "2")) << wrong.out;
    EXPECT_FALSE(contains(wrong.out + wrong.err, "0000"));
    const testchild::Result right = ctl({"dms", "verify-pin", "1", profile::kPin1});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_FALSE(contains(right.out + right.err, profile::kPin1));
}

// PIN protection off and on, and a PIN unblocked with its PUK, through modemctl, modemd and the
// emulator's card: what each answer tells, in order.
TEST_F(ModemdEndToEnd, PinProtectionAndUnblockingThroughTheWholeChain) {
    startBoth();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    } steps[] = {
        {{"dms", "set-pin-protection", "2", "off", "0000"}, 1,
         "PIN accepted: no\nVerify retries left: 2\nUnblock retries left: 10\n"},
        {{"dms", "set-pin-protection", "2", "off", profile::kPin2}, 0,
         "PIN protection: off (0)\nPIN accepted: yes\nVerify retries left: 3\nUnblock retries left: 10\n"},
        {{"dms", "verify-pin", "1", "0000"}, 1, "PIN verified: no\nVerify retries left: 2\nUnblock retries left: 10\n"},
        {{"dms", "verify-pin", "1", "0000"}, 1, "PIN verified: no\nVerify retries left: 1\nUnblock retries left: 10\n"},
        {{"dms", "verify-pin", "1", "0000"}, 1, "PIN verified: no\nVerify retries left: 0\nUnblock retries left: 10\n"},
        {{"dms", "unblock-pin", "1", "11111111", "4321"}, 1,
         "PIN unblocked: no\nVerify retries left: 0\nUnblock retries left: 9\n"},
        {{"dms", "unblock-pin", "1", profile::kPuk1, "4321"}, 0,
         "PIN unblocked: yes\nVerify retries left: 3\nUnblock retries left: 10\n"},
        {{"dms", "verify-pin", "1", "4321"}, 0, "PIN verified: yes\nVerify retries left: 3\nUnblock retries left: 10\n"},
    };
    for (const auto &step : steps) {
        const testchild::Result r = ctl(step.args);
        SCOPED_TRACE(step.args[1] + " " + step.args.back() + ": " + r.err);
        EXPECT_EQ(r.exitCode, step.exitCode);
        EXPECT_EQ(r.out, step.out);
    }
}

// A request the modem answers too late times out; the late answer is dropped by modemd and never
// reaches the next request, which is waiting when it arrives.
TEST_F(ModemdEndToEnd, ALateAnswerNeverReachesTheNextRequest) {
    startBoth({"--fault", "delay@1", "--fault", "delay@2", "--delay-ms", "1500"});
    const testchild::Result late = ctl({"--timeout", "500", "dms", "model"});
    EXPECT_EQ(late.exitCode, 4) << late.out << late.err;
    const testchild::Result next = ctl({"--timeout", "4000", "dms", "revision"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_TRUE(contains(next.out, profile::kRevision)) << next.out;
    EXPECT_FALSE(contains(next.out, profile::kModel)) << next.out;
    // Every line of the log has its level, the session's own too.
    const std::string log = stopDaemon();
    EXPECT_TRUE(contains(log, "modemd: info: answer dropped")) << log;
    EXPECT_EQ(lineWithoutLevel(log), "") << log;
}

TEST_F(ModemdEndToEnd, AfterEachFaultTheNextRequestWorks) {
    struct Case {
        const char *fault;
        const char *timeoutMs;  // modemctl's wait for the faulty request
        int firstExit;          // modemctl's exit status for the faulty request
        const char *firstSays;  // what modemctl says of it
        const char *daemonSays; // what modemd's log shows, empty when nothing in particular
    };
    const Case cases[] = {
        {"silent@1", "700", 4, "", ""},
        // A malformed answer reaches its requester, who reports it at once: the long wait never runs out.
        {"malformed@1", "120000", 5, "MALFORMED_QMI_RSP", "1 malformed frames"},
        {"stale@1", "700", 4, "", "answer dropped"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        startBoth({"--fault", c.fault});
        const testchild::Result first = ctl({"--timeout", c.timeoutMs, "dms", "model"});
        EXPECT_EQ(first.exitCode, c.firstExit) << first.out << first.err;
        EXPECT_TRUE(contains(first.err, c.firstSays)) << first.err;
        const testchild::Result next = ctl({"dms", "revision"});
        EXPECT_EQ(next.exitCode, 0) << next.err;
        EXPECT_TRUE(contains(next.out, profile::kRevision)) << next.out;
        const std::string said = stopDaemon();
        EXPECT_TRUE(contains(said, c.daemonSays)) << said;
        sim.stop();
    }
}

TEST_F(ModemdEndToEnd, AnswersOutOfOrderReachTheirOwnRequests) {
    startBoth({"--fault", "reorder@1"});
    testchild::Result model, revision;
    std::thread a([&] { model = ctl({"dms", "model"}); });
    std::thread b([&] { revision = ctl({"dms", "revision"}); });
    a.join();
    b.join();
    EXPECT_EQ(model.exitCode, 0) << model.err;
    EXPECT_TRUE(contains(model.out, profile::kModel)) << model.out;
    EXPECT_EQ(revision.exitCode, 0) << revision.err;
    EXPECT_TRUE(contains(revision.out, profile::kRevision)) << revision.out;
    EXPECT_TRUE(sim.waitFor("held", 20000)) << "the emulator did not reorder: " << sim.output();
}

TEST_F(ModemdEndToEnd, TheDeviceVanishingAndComingBack) {
    startBoth({"--fault", "vanish@1", "--vanish-ms", "800"});
    // The request fails with the device, which modemd has closed by the time modemctl asks it.
    const testchild::Result during = ctl({"dms", "model"});
    EXPECT_EQ(during.exitCode, 6) << during.out << during.err;
    EXPECT_TRUE(contains(during.err, "the SDK process has no device (QMI error DEVICE_NOT_READY")) << during.err;
    ASSERT_TRUE(daemon.waitFor("gone", 20000)) << daemon.output();
    ASSERT_TRUE(daemon.waitFor("open again", 20000)) << daemon.output();
    const testchild::Result after = ctl({"dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(contains(after.out, profile::kModel)) << after.out;
}

TEST_F(ModemdEndToEnd, ModemdDescribesTheDeviceItServes) {
    // A sysfs tree in which the emulator's pty is the control interface of a USB modem with three
    // serial ports, so that modemd finds them as it would for /dev/cdc-wdm0.
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    ASSERT_TRUE(sim.readLine(&pty));
    const std::string sysfs = dir.ipc() + "/../sysfs", usb = sysfs + "/devices/usb1/1-1";
    const std::string name = pty.substr(pty.rfind('/') + 1);
    ASSERT_EQ(system(("mkdir -p " + usb + "/1-1:1.8 " + usb + "/1-1:1.0/ttyUSB7 " + usb + "/1-1:1.2/ttyUSB8 " + usb +
                      "/1-1:1.3/ttyUSB9 " + sysfs + "/class/usbmisc/" + name + " && ln -s " + usb + "/1-1:1.8 " + sysfs +
                      "/class/usbmisc/" + name + "/device")
                         .c_str()),
              0);
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"}),
                             {"MODEMD_SYSFS_ROOT=" + sysfs}));
    ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    const testchild::Result device = ctl({"--json", "sdk", "device"});
    EXPECT_EQ(device.out, "{\"device\":\"" + dir.link() + "\",\"key\":\"modem\"}\n") << device.err;
    const testchild::Result ports = ctl({"sdk", "ports"});
    EXPECT_EQ(ports.out, "AT command port: /dev/ttyUSB9\nNMEA port: /dev/ttyUSB8\nDiagnostic port: /dev/ttyUSB7\n")
        << ports.err;
    EXPECT_EQ(ctl({"sdk", "state"}).out, "Device state: ready (1)\n");
}

TEST_F(ModemdEndToEnd, ApplicationsHearTheDeviceComeAndGoAndModemdStop) {
    startBoth({"--fault", "vanish@1", "--vanish-ms", "500"});
    Child listener;
    ASSERT_TRUE(listener.start(target({kStateListener, "20"}), {"MODEMAPI_IPC_DIR=" + dir.ipc()}));
    ASSERT_TRUE(listener.waitFor("listening")) << listener.output();
    EXPECT_NE(ctl({"dms", "model"}).exitCode, 0); // the device vanishes instead of answering
    std::string line;
    ASSERT_TRUE(listener.readLine(&line, 5000)) << listener.output();
    EXPECT_EQ(line, "device state: 0");
    ASSERT_TRUE(listener.readLine(&line, 10000)) << listener.output() << daemon.output();
    EXPECT_EQ(line, "device state: 1");
    stopDaemon();
    ASSERT_TRUE(listener.readLine(&line, 5000)) << listener.output();
    EXPECT_EQ(line, "terminated: modemd stopped");
    EXPECT_EQ(WEXITSTATUS(listener.stop()), 0);
}

// On a quiet modem (no indication for modemd to send) listeners come and go, more of them than the
// kernel queues subscriptions for and than modemd keeps: modemd confirms each as it comes, the ones
// that left make room, and the first one, still listening, is never dropped for a newer one.
TEST_F(ModemdEndToEnd, ListenersComingAndGoingOnAQuietModemAreAllHeard) {
    startBoth();
    const std::vector<std::string> env = {"MODEMAPI_IPC_DIR=" + dir.ipc()};
    Child first;
    ASSERT_TRUE(first.start(target({kStateListener, "120"}), env));
    ASSERT_TRUE(first.waitFor("listening", 10000)) << first.output();
    // More than the 10 datagrams the kernel queues, and than the 16 listeners modemd keeps.
    for (int i = 0; i < 17; ++i) {
        const testchild::Result r = testchild::run(target({kStateListener, "0"}), env);
        ASSERT_TRUE(contains(r.out, "listening")) << "listener " << i << ": " << r.out << r.err;
    }
    stopDaemon();
    std::string line;
    ASSERT_TRUE(first.readLine(&line, 10000)) << first.output();
    EXPECT_EQ(line, "terminated: modemd stopped");
    EXPECT_EQ(WEXITSTATUS(first.stop()), 0);
}

TEST_F(ModemdEndToEnd, NoDeviceYetThenItAppears) {
    // modemd started before the modem: requests fail at once, then work once the device is there.
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"})));
    ASSERT_TRUE(daemon.waitFor("retrying")) << daemon.output();
    const testchild::Result before = ctl({"dms", "model"});
    EXPECT_EQ(before.exitCode, 6) << before.err;
    EXPECT_TRUE(contains(before.err, "the SDK process has no device (QMI error DEVICE_NOT_READY")) << before.err;
    const testchild::Result json = ctl({"--json", "sdk", "state"});
    EXPECT_EQ(json.out, R"({"device_state":"not-ready","device_state_code":0})" "\n");
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    ASSERT_TRUE(daemon.waitFor("open again", 10000)) << daemon.output();
    const testchild::Result after = ctl({"dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

// /dev/null, which opens and reads end of file at once, is no QMUX device: its retries and their
// back-off are in device_probe_test.cpp.

TEST_F(ModemdEndToEnd, ModemdRefusesAnOpenSocketDirectory) {
    chmod(dir.ipc().c_str(), 0777);
    const testchild::Result r = testchild::run(target({kModemd, "--device", "/dev/null", "--ipc-dir", dir.ipc(), "--no-qmi-proxy"}), {}, 5000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(contains(r.err, "too open")) << r.err;
    EXPECT_EQ(testchild::run(target({kModemd})).exitCode, 2);
    const testchild::Result noGroup =
        testchild::run(target({kModemd, "--device", "/dev/null", "--group", "no-such-group-here"}));
    EXPECT_EQ(noGroup.exitCode, 2);
    EXPECT_EQ(noGroup.err, "modemd: --group: no group named no-such-group-here\n");
    EXPECT_EQ(testchild::run(target({kModemd, "--help"})).exitCode, 0);
}

} // namespace

namespace {

using namespace e2e;

// Frames on the line to modemd: a header whose lengths agree and promise 64 KB that never come, and
// a DMS indication, as traffic.
const LineBetween::Bytes kLyingHeader = {0x01, 0xFF, 0xFF, 0x80, 0x02, 0x01, 0x04, 0x00, 0x00, 0x01, 0x00, 0xF3, 0xFF};
const LineBetween::Bytes kIndication = {0x01, 0x10, 0x00, 0x80, 0x02, 0xFF, 0x04, 0x00, 0x00,
                                        0x01, 0x00, 0x04, 0x00, 0x14, 0x01, 0x00, 0x00};

// A lying header while indications keep coming every 500 ms: the header is given up a second after
// its first byte, and every request is answered.
TEST_F(ModemdEndToEnd, ALyingFrameHeaderAmidTrafficDoesNotHoldTheLine) {
    LineBetween line;
    startWithLineBetween(line);
    line.inject(kLyingHeader);
    std::atomic<bool> talking{true};
    std::thread traffic([&] {
        while (talking) {
            line.inject(kIndication);
            usleep(500 * 1000);
        }
    });
    for (int i = 0; i < 4; ++i) {
        const testchild::Result r = ctl({"--timeout", "8000", "dms", "model"});
        EXPECT_EQ(r.exitCode, 0) << i << ": " << r.out << r.err;
        EXPECT_TRUE(contains(r.out, profile::kModel)) << r.out;
    }
    talking = false;
    traffic.join();
    EXPECT_FALSE(contains(stopDaemon(), " 0 indications")); // the traffic was read as frames
}

// A device that stops accepting writes: modemd goes on serving what it answers itself, answers the
// request it could not send, takes the device as gone and opens it again once it takes writes.
TEST_F(ModemdEndToEnd, ADeviceThatStopsAcceptingWritesIsTakenAsGone) {
    LineBetween line;
    startWithLineBetween(line);
    line.acceptWrites(false);
    testchild::Result stuck;
    std::thread asking([&] { stuck = ctl({"--timeout", "20000", "dms", "model"}); });
    const testchild::Result own = ctl({"--json", "sdk", "device"});
    EXPECT_EQ(own.exitCode, 0) << own.err;
    EXPECT_TRUE(contains(own.out, dir.link())) << own.out;
    EXPECT_TRUE(daemon.waitFor("accepted nothing", 20000)) << daemon.output();
    asking.join();
    EXPECT_NE(stuck.exitCode, 0) << stuck.out << stuck.err;
    EXPECT_TRUE(contains(stuck.err, "DEVICE_NOT_READY")) << stuck.err;
    line.acceptWrites(true);
    ASSERT_TRUE(daemon.waitFor("open again", 20000)) << daemon.output();
    const testchild::Result after = ctl({"--timeout", "8000", "dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_TRUE(contains(after.out, profile::kModel)) << after.out;
}

// SIGTERM while a request waits for an answer that never comes: the requester hears at once that
// modemd stopped, not after its own time-out.
TEST_F(ModemdEndToEnd, StoppingAnswersTheRequestsThatWait) {
    startBoth({"--fault", "silent@1"});
    testchild::Result waiting;
    std::thread asking([&] {
        waiting = testchild::run(target({kModemctl, "--ipc-dir", dir.ipc(), "--timeout", "15000", "dms", "model"}), {}, 60000);
    });
    EXPECT_TRUE(sim.waitFor("never answered", 20000)) << sim.output();
    const std::string said = stopDaemon();
    asking.join();
    // DEVICE_NOT_READY is "no device" (6) to modemctl; not 4, its own time-out
    EXPECT_EQ(waiting.exitCode, 6) << waiting.out << waiting.err << said;
    EXPECT_TRUE(contains(waiting.err, "DEVICE_NOT_READY")) << waiting.err;
}

} // namespace

namespace {

using namespace e2e;

// A client of modemd's request socket that lays its datagrams out by hand.
class RawClient {
public:
    explicit RawClient(const std::string &ipcDir) : sdk_(ipcDir + "/SDK_RR") {
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un self{};
        self.sun_family = AF_UNIX;
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr *>(&self), sizeof(sa_family_t)), 0); // autobind
    }
    ~RawClient() { close(fd_); }

    // Sends a request (packet type, service, QMI message) and returns the QMI message of its answer;
    // empty when none came within the wait.
    LineBetween::Bytes ask(std::uint16_t type, std::uint8_t service, const LineBetween::Bytes &message, int waitMs = 10000) {
        const std::size_t n = message.size();
        LineBetween::Bytes d = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8), 0, 0, 7, 0, 0, 0,
                                static_cast<std::uint8_t>(n + 8), static_cast<std::uint8_t>((n + 8) >> 8), service,
                                0x88, 0x13, 0, 0, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0};
        d.insert(d.end(), message.begin(), message.end());
        sockaddr_un to{};
        to.sun_family = AF_UNIX;
        std::snprintf(to.sun_path, sizeof to.sun_path, "%s", sdk_.c_str());
        if (sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) != static_cast<ssize_t>(d.size()))
            return {};
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) != 1) return {};
        LineBetween::Bytes answer(256);
        const ssize_t got = recv(fd_, answer.data(), answer.size(), 0);
        if (got < 18) return {};
        return LineBetween::Bytes(answer.begin() + 18, answer.begin() + got);
    }

private:
    std::string sdk_;
    int fd_ = -1;
};

// The QMI error of a response message; -1 when it has no result TLV where expected.
int qmiError(const LineBetween::Bytes &m) {
    if (m.size() < 11 || m[4] != 0x02) return -1;
    return m[9] | m[10] << 8;
}

// Requests modemd cannot take are answered at once with the error that says why.
TEST_F(ModemdEndToEnd, MalformedRequestsAreAnsweredWithTheRightError) {
    startBoth();
    RawClient client(dir.ipc());
    struct Case {
        const char *name;
        std::uint16_t type;
        std::uint8_t service;
        LineBetween::Bytes message;
        int error;
    };
    const Case cases[] = {
        {"TLV running past the message", 0xC0, 0x02, {0x22, 0x00, 0x03, 0x00, 0x10, 0x05, 0x00}, 0x0001},
        {"unknown SDK-internal service", 0xC1, 0x05, {0x01, 0x00, 0x00, 0x00}, 0x001F},
        {"well formed, for comparison", 0xC0, 0x02, {0x22, 0x00, 0x00, 0x00}, 0x0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LineBetween::Bytes answer = client.ask(c.type, c.service, c.message);
        ASSERT_GE(answer.size(), 11u);
        EXPECT_EQ(answer[0], c.message[0]); // answered under the request's message id
        EXPECT_EQ(qmiError(answer), c.error);
    }
}

} // namespace
