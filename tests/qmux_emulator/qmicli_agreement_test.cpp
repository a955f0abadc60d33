// qmicli, libqmi's command-line client (an independent QMI client), reads qmuxsim: each call's
// output must show what the emulator holds. Without qmicli the program exits 77 (skipped).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child.hpp"
#include "modem_profile.hpp"

namespace profile = qmuxsim::profile;

namespace {

std::string quoted(const char *name, const char *value) { return std::string(name) + ": '" + value + "'"; }

// One qmicli call, in order (later calls see what earlier ones set), and what it must print.
struct Call {
    std::string action;
    bool succeeds;
    std::vector<std::string> printed; // on standard output, or standard error for failures
};

const std::vector<Call> kCalls = {
    {"--dms-get-ids", true,
     {quoted("ESN", profile::kEsn), quoted("IMEI", profile::kImei), quoted("MEID", profile::kMeid)}},
    {"--dms-get-revision", true, {quoted("Revision", profile::kRevision)}},
    {"--dms-get-manufacturer", true, {quoted("Manufacturer", profile::kManufacturer)}},
    {"--dms-get-model", true, {quoted("Model", profile::kModel)}},
    {"--dms-get-msisdn", true, {quoted("MSISDN", profile::kMsisdn)}},
    {"--dms-get-hardware-revision", true, {quoted("Revision", profile::kHardwareRevision)}},
    {"--dms-uim-get-state", true, {"State: 'initialization-completed'"}},
    {"--dms-get-operating-mode", true, {"Mode: 'online'"}},
    {"--dms-set-operating-mode=low-power", true, {"Operating mode set successfully"}},
    {"--dms-get-operating-mode", true, {"Mode: 'low-power'"}},
    {"--dms-uim-get-pin-status", true,
     {"PIN1:\n\tStatus: enabled-not-verified\n\tVerify: 3\n\tUnblock: 10",
      "PIN2:\n\tStatus: enabled-not-verified\n\tVerify: 3\n\tUnblock: 10"}},
    {"--dms-uim-verify-pin=PIN,0000", false, {"IncorrectPin"}},
    {"--dms-uim-get-pin-status", true, {"PIN1:\n\tStatus: enabled-not-verified\n\tVerify: 2\n\tUnblock: 10"}},
    {std::string("--dms-uim-verify-pin=PIN,") + profile::kPin1, true, {"PIN verified successfully"}},
    {"--dms-uim-get-pin-status", true, {"PIN1:\n\tStatus: enabled-verified\n\tVerify: 3\n\tUnblock: 10"}},
};

TEST(QmicliReadsQmuxSim, EveryCallPrintsWhatTheEmulatorHolds) {
    const std::string link = "/tmp/qmicli_qmuxsim_" + std::to_string(getpid());
    testchild::Child sim;
    ASSERT_TRUE(sim.start({QMUXSIM_PATH, "--link", link}));
    std::string pty;
    ASSERT_TRUE(sim.readLine(&pty, 5000));
    for (std::size_t i = 0; i < kCalls.size(); ++i) {
        const Call &c = kCalls[i];
        // Every other call goes through the link, the way a walkthrough names the device.
        const std::string device = i % 2 ? link : pty;
        const testchild::Result r = testchild::run({QMICLI_PATH, "-d", device, "--device-open-qmi", c.action}, {}, 10000);
        ASSERT_NE(r.exitCode, -1) << c.action << ": qmicli did not finish within 10 s\n" << r.err;
        EXPECT_EQ(r.exitCode == 0, c.succeeds) << c.action << "\n" << r.out << r.err;
        const std::string &text = c.succeeds ? r.out : r.err;
        for (const std::string &p : c.printed)
            EXPECT_NE(text.find(p), std::string::npos) << c.action << ": expected\n" << p << "\nin\n" << text;
    }
    // The emulator saw each call as a client of its own, allocated and released.
    std::string line;
    while (sim.readLine(&line, 500)) {
    }
    std::size_t allocated = 0, released = 0;
    for (std::size_t at = 0; (at = sim.output().find("(allocated DMS client", at)) != std::string::npos; ++at) ++allocated;
    for (std::size_t at = 0; (at = sim.output().find("(released DMS client", at)) != std::string::npos; ++at) ++released;
    EXPECT_EQ(allocated, kCalls.size());
    EXPECT_EQ(released, kCalls.size());
}

} // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::string(QMICLI_PATH).empty() || access(QMICLI_PATH, X_OK) != 0) {
        std::printf("qmicli not found (Debian package libqmi-utils): skipped\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}
