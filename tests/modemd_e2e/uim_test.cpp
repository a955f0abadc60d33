// modemctl's UIM commands -> library -> modemd -> qmuxsim: the card status as PINs are entered
// wrong, right, wrong until blocked and unblocked; DMS seeing the same card; the card's files; and
// qmicli, an independent client, agreeing with modemctl on the same emulator.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// The card status's first application's state and its PIN1, as modemctl's JSON gives them: cards,
// their applications and their PINs are arrays of objects.
std::string pin1Json(const char *appState, int appCode, const char *pinState, int pinCode, int retries, int pukRetries) {
    return std::string(R"("state":")") + appState + R"(","state_code":)" + std::to_string(appCode) +
           R"(,"pins":[{"pin":"pin1","state":")" + pinState + R"(","state_code":)" + std::to_string(pinCode) +
           R"(,"retries":)" + std::to_string(retries) + R"(,"puk_retries":)" + std::to_string(pukRetries) + "}";
}

TEST_F(ModemdEndToEnd, UimCardStatusFollowsThePins) {
    startBoth();
    const std::string wrong = "9999", right = profile::kPin1, puk = profile::kPuk1, fresh = "2468";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out; // a part of the output
    } runs[] = {
        {{"--json", "uim", "card-status"}, 0, pin1Json("pin1-or-upin-required", 2, "enabled-not-verified", 1, 3, 10)},
        {{"uim", "verify-pin", wrong}, 1, "PIN verified: no\nVerify retries left: 2\nUnblock retries left: 10\n"},
        {{"--json", "uim", "card-status"}, 0, pin1Json("pin1-or-upin-required", 2, "enabled-not-verified", 1, 2, 10)},
        {{"uim", "verify-pin", right}, 0, "PIN verified: yes\n"},
        {{"--json", "uim", "card-status"}, 0, pin1Json("ready", 7, "enabled-verified", 2, 3, 10)},
        {{"uim", "verify-pin", wrong}, 1, "Verify retries left: 2\n"},
        {{"uim", "verify-pin", wrong}, 1, "Verify retries left: 1\n"},
        {{"uim", "verify-pin", wrong}, 1, "Verify retries left: 0\n"},
        {{"--json", "uim", "card-status"}, 0, pin1Json("puk1-or-puk-required", 3, "blocked", 4, 0, 10)},
        {{"uim", "verify-pin", right}, 1, ""}, // blocked: even the right PIN is refused
        {{"uim", "unblock-pin", "00000000", fresh}, 1, "PIN unblocked: no\nVerify retries left: 0\nUnblock retries left: 9\n"},
        {{"uim", "unblock-pin", puk, fresh}, 0, "PIN unblocked: yes\n"},
        {{"--json", "uim", "card-status"}, 0, pin1Json("ready", 7, "enabled-verified", 2, 3, 10)},
        // DMS asks the same card: the new PIN is the one it knows.
        {{"dms", "verify-pin", "1", fresh}, 0, "PIN verified: yes\n"},
        {{"uim", "change-pin", fresh, right}, 0, "PIN changed: yes\n"},
        {{"uim", "verify-pin", "--pin2", profile::kPin2}, 0, "PIN verified: yes\n"},
        {{"--json", "uim", "card-status"}, 0, R"({"pin":"pin2","state":"enabled-verified")"},
        {{"uim", "iccid"}, 0, std::string("ICCID: ") + profile::kIccid + "\n"},
        {{"--json", "uim", "imsi"}, 0, std::string(R"({"imsi":")") + profile::kImsi + "\"}\n"},
        {{"uim", "verify-pin", "12"}, 2, ""},
        {{"uim", "verify-pin", "--pin3", right}, 2, ""},
    };
    for (const auto &run : runs) {
        const testchild::Result r = ctl(run.args);
        SCOPED_TRACE(run.args[run.args.size() > 2 ? 2 : 1] + "\n" + r.out + r.err);
        EXPECT_EQ(r.exitCode, run.exitCode);
        EXPECT_TRUE(contains(r.out, run.out));
        // Codes are secrets: never echoed, not even in an error.
        std::string words;
        for (const std::string &a : run.args) words += a + " ";
        if (contains(words, "-pin ")) {
            for (const std::string &code : {wrong, right, puk, fresh}) {
                EXPECT_FALSE(contains(r.out + r.err, code));
            }
        }
    }
}

// qmicli reads the card modemctl changed, and modemctl reads what qmicli changed.
TEST_F(ModemdEndToEnd, QmicliAndModemctlAgreeOnTheCard) {
    if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
    startBoth();
    ASSERT_EQ(ctl({"uim", "verify-pin", "1111"}).exitCode, 1);
    stopDaemon();
    EXPECT_TRUE(sim.waitFor("released UIM client")) << sim.output();
    const auto qmicli = [&](const std::string &action) {
        return testchild::run({kQmicli, "-d", dir.link(), "--device-open-qmi", action}, {}, 15000);
    };
    testchild::Result q = qmicli("--uim-get-card-status");
    ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
    EXPECT_TRUE(contains(q.out, "Application type:  'usim (2)'\n\t\tApplication state: 'pin1-or-upin-pin-required'"))
        << q.out;
    EXPECT_TRUE(contains(q.out, "PIN1 state: 'enabled-not-verified'\n\t\t\tPIN1 retries: '2'\n\t\t\tPUK1 retries: '10'"))
        << q.out;
    q = qmicli("--uim-verify-pin=PIN1,0000");
    EXPECT_EQ(q.exitCode, 1);
    EXPECT_TRUE(contains(q.err + q.out, "IncorrectPin")) << q.out << q.err;
    EXPECT_TRUE(contains(q.out + q.err, "Verify: 1\n\tUnblock: 10")) << q.out << q.err;
    q = qmicli("--uim-unblock-pin=PIN1," + std::string(profile::kPuk1) + ",4321");
    EXPECT_EQ(q.exitCode, 0) << q.out << q.err;
    q = qmicli("--uim-change-pin=PIN1,4321,8765");
    EXPECT_EQ(q.exitCode, 0) << q.out << q.err;
    q = qmicli("--uim-read-transparent=0x3F00,0x2FE2");
    ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
    EXPECT_TRUE(contains(q.out, "98:10:14:30:12:11:81:15:70:02")) << q.out;

    // modemctl over a new modemd sees what qmicli did: verified, with the code qmicli set.
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"})));
    ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    const testchild::Result status = ctl({"--json", "uim", "card-status"});
    EXPECT_TRUE(contains(status.out, pin1Json("ready", 7, "enabled-verified", 2, 3, 10))) << status.out;
    EXPECT_EQ(ctl({"uim", "verify-pin", "8765"}).exitCode, 0);
    EXPECT_EQ(ctl({"uim", "iccid"}).out, std::string("ICCID: ") + profile::kIccid + "\n");
}

} // namespace
