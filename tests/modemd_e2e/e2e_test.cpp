// modemctl -> library -> modemd -> qmuxsim over a pseudo-terminal, all real programs: the values
// the emulator holds reach modemctl, and qmicli (an independent client) reads the same emulator;
// several clients at once; an indication reaching a C application's callback; and modemd against
// each of the emulator's faults.
#include "e2e_fixture.hpp"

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
    EXPECT_TRUE(contains(stopDaemon(), "answer dropped"));
}

TEST_F(ModemdEndToEnd, AfterEachFaultTheNextRequestWorks) {
    struct Case {
        const char *fault;
        int firstExit;        // modemctl's exit status for the faulty request
        const char *daemonSays; // what modemd's log shows, empty when nothing in particular
    };
    const Case cases[] = {
        {"silent@1", 4, ""},
        {"malformed@1", 4, "1 frames skipped as malformed"},
        {"stale@1", 4, "answer dropped"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        startBoth({"--fault", c.fault});
        const testchild::Result first = ctl({"--timeout", "700", "dms", "model"});
        EXPECT_EQ(first.exitCode, c.firstExit) << first.out << first.err;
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
    EXPECT_TRUE(sim.waitFor("held", 1000)) << "the emulator did not reorder: " << sim.output();
}

TEST_F(ModemdEndToEnd, TheDeviceVanishingAndComingBack) {
    startBoth({"--fault", "vanish@1", "--vanish-ms", "800"});
    const testchild::Result during = ctl({"dms", "model"});
    EXPECT_EQ(during.exitCode, 1) << during.out << during.err;
    EXPECT_TRUE(contains(during.err, "DEVICE_NOT_READY")) << during.err;
    ASSERT_TRUE(daemon.waitFor("gone", 5000)) << daemon.output();
    ASSERT_TRUE(daemon.waitFor("open again", 10000)) << daemon.output();
    const testchild::Result after = ctl({"dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(contains(after.out, profile::kModel)) << after.out;
}

TEST_F(ModemdEndToEnd, ModemdDescribesTheDeviceItServes) {
    // A sysfs tree in which the emulator's pty is the control interface of a USB modem with three
    // serial ports, so that modemd finds them as it would for /dev/cdc-wdm0.
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    std::string pty;
    ASSERT_TRUE(sim.readLine(&pty));
    const std::string sysfs = dir.ipc() + "/../sysfs", usb = sysfs + "/devices/usb1/1-1";
    const std::string name = pty.substr(pty.rfind('/') + 1);
    ASSERT_EQ(system(("mkdir -p " + usb + "/1-1:1.8 " + usb + "/1-1:1.0/ttyUSB7 " + usb + "/1-1:1.2/ttyUSB8 " + usb +
                      "/1-1:1.3/ttyUSB9 " + sysfs + "/class/usbmisc/" + name + " && ln -s " + usb + "/1-1:1.8 " + sysfs +
                      "/class/usbmisc/" + name + "/device")
                         .c_str()),
              0);
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc()}),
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
    EXPECT_EQ(ctl({"dms", "model"}).exitCode, 1); // the device vanishes instead of answering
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
    for (int i = 0; i < 20; ++i) {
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
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc()})));
    ASSERT_TRUE(daemon.waitFor("retrying")) << daemon.output();
    const testchild::Result before = ctl({"dms", "model"});
    EXPECT_EQ(before.exitCode, 1) << before.err;
    EXPECT_TRUE(contains(before.err, "DEVICE_NOT_READY")) << before.err;
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    ASSERT_TRUE(daemon.waitFor("open again", 10000)) << daemon.output();
    const testchild::Result after = ctl({"dms", "model"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

TEST_F(ModemdEndToEnd, ADeviceThatKeepsGoingAwayIsRetriedWithBackOff) {
    // /dev/null opens and reads end of file at once: without back-off that is a reopen every 100 ms.
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", "/dev/null", "--ipc-dir", dir.ipc()})));
    usleep(2500 * 1000);
    const std::string said = stopDaemon();
    std::size_t gone = 0;
    for (std::size_t at = said.find("gone"); at != std::string::npos; at = said.find("gone", at + 1)) ++gone;
    EXPECT_GE(gone, 2u) << said;
    EXPECT_LE(gone, 6u) << said; // 100, 200, 400, 800 ms, ... apart
}

TEST_F(ModemdEndToEnd, ModemdRefusesAnOpenSocketDirectory) {
    chmod(dir.ipc().c_str(), 0777);
    const testchild::Result r = testchild::run(target({kModemd, "--device", "/dev/null", "--ipc-dir", dir.ipc()}), {}, 5000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(contains(r.err, "closed to others")) << r.err;
    EXPECT_EQ(testchild::run(target({kModemd})).exitCode, 2);
    EXPECT_EQ(testchild::run(target({kModemd, "--help"})).exitCode, 0);
}

} // namespace
