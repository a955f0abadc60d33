// WDS and WDA through the whole chain: modemctl -> library -> modemd -> qmuxsim, every command
// printing what the emulator holds, the automatic connection set and read back, the session stopped,
// and a second connect told plainly (qmicli through modemd's proxy agreeing with modemctl on the
// current settings and the data format: proxy_test.cpp).
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// Each case compares the whole of stdout, so an added, dropped or reordered line fails it, not
// just a wrong value. The session is already up when modemctl first runs.
TEST_F(ModemdEndToEnd, WdsCommandsPrintWhatTheEmulatorHolds) {
    startBoth({"--session-up"});
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"wds", "packet-status"}, "Connection status: connected (2)\n"},
        {{"wds", "data-bearer"}, "Data bearer: lte (10)\n"},
        {{"wds", "dormancy"}, "Dormancy: active (2)\n"},
        {{"wds", "current-bearer"},
         "Network type: 3gpp (2)\nRadio access technologies: 0x00000020\nService options: 0x00000000\n"
         "Last call network type: 3gpp (2)\nLast call radio access technologies: 0x00000040\n"
         "Last call service options: 0x00000000\n"},
        {{"wds", "settings"}, "IPv4 address: 10.64.23.5\n"},
        {{"--json", "wds", "settings"}, R"({"ipv4_address":"10.64.23.5"})"
                                        "\n"},
        {{"wds", "current-settings"},
         "IP Family: ipv4 (4)\nProfile index: 1\nPDP type: ipv4 (0)\nAPN: internet\nIPv4 address: 10.64.23.5\n"
         "IPv4 subnet mask: 255.255.255.252\nIPv4 gateway address: 10.64.23.6\nIPv4 primary DNS: 10.64.0.1\n"
         "IPv4 secondary DNS: 10.64.0.2\nMTU: 1430\nExtended technology: 0x8880\n"},
        {{"wds", "default-profile"}, "Profile type: 3gpp (0)\nProfile family: embedded (0)\nDefault profile number: 1\n"},
        {{"wds", "autoconnect"}, "Autoconnect: enabled (1)\nRoaming: allowed (0)\n"},
    };
    // One modemctl process per case, so nothing carries over between cases except what modemd and
    // the emulator hold.
    for (const Case &c : cases) {
        const testchild::Result r = ctl(c.args);
        // Only the last argument labels a failure, so the plain and --json "settings" cases look
        // alike in the trace.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The output is checked even when the exit code fails, so both mismatches show at once.
        EXPECT_EQ(r.out, c.expected);
    }
}

// No --session-up here: autoconnect can be changed without a data session.
TEST_F(ModemdEndToEnd, WdsAutoconnectSetThenGet) {
    startBoth();
    const struct {
        const char *setting, *roaming;
        std::string read;
    } steps[] = {
        {"paused", "home-only", "Autoconnect: paused (2)\nRoaming: home-only (1)\n"},
        {"disabled", "allowed", "Autoconnect: disabled (0)\nRoaming: allowed (0)\n"},
    };
    // The set command prints the setting the modem reports back. A separate modemctl run then
    // reads it again, proving the emulator kept it rather than modemctl echoing its arguments.
    for (const auto &s : steps) {
        const testchild::Result set = ctl({"wds", "set-autoconnect", s.setting, s.roaming});
        EXPECT_EQ(set.exitCode, 0) << set.err;
        EXPECT_EQ(set.out, s.read);
        EXPECT_EQ(ctl({"wds", "autoconnect"}).out, s.read);
    }
    // A value the modem refuses: its error, and the setting stays.
    const testchild::Result refused = ctl({"wds", "set-autoconnect", "3", "allowed"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.err, "INVALID_ARG")) << refused.err;
    // The setting must still be what the last loop step set, so this assumes steps[1] is the final
    // entry.
    EXPECT_EQ(ctl({"wds", "autoconnect"}).out, steps[1].read);
}

TEST_F(ModemdEndToEnd, WdsStopNetworkEndsTheSession) {
    startBoth({"--session-up"});
    // 12345 is not the emulator's handle. The modem refuses it, and the session must stay
    // connected afterwards.
    const testchild::Result wrong = ctl({"wds", "stop-network", "12345"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(contains(wrong.err, "INVALID_HANDLE")) << wrong.err;
    EXPECT_EQ(ctl({"wds", "packet-status"}).out, "Connection status: connected (2)\n");

    // The handle the emulator gave the session it started, so this stop succeeds.
    const std::string handle = std::to_string(profile::kPacketDataHandle);
    const testchild::Result stop = ctl({"wds", "stop-network", handle});
    EXPECT_EQ(stop.exitCode, 0) << stop.err;
    EXPECT_EQ(stop.out, "Stopped packet data handle: " + handle + "\n");
    EXPECT_EQ(ctl({"wds", "packet-status"}).out, "Connection status: disconnected (1)\n");
    // Out of a call, current-bearer exits 1 with OUT_OF_CALL but still prints the last-call
    // fields. The current-network fields are left out.
    const testchild::Result bearer = ctl({"wds", "current-bearer"});
    EXPECT_EQ(bearer.exitCode, 1);
    EXPECT_TRUE(contains(bearer.err, "OUT_OF_CALL")) << bearer.err;
    EXPECT_TRUE(contains(bearer.out, "Last call radio access technologies: 0x00000040")) << bearer.out;
    EXPECT_FALSE(contains(bearer.out, "Network type:")) << bearer.out;
    // Settings on a stopped session fail without printing a partial address block.
    const testchild::Result settings = ctl({"wds", "settings"});
    EXPECT_EQ(settings.exitCode, 1);
    EXPECT_EQ(settings.out, "");
}

} // namespace

namespace {

using namespace e2e;

// What modemctl set through modemd, qmicli (an independent client) reads from the same emulator.
TEST_F(ModemdEndToEnd, QmicliSeesTheWdsAndNasSettingsModemctlMade) {
    // Skipped rather than failed where qmicli is absent.
    if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
    // The session is needed so stop-network has something to stop and qmicli later sees
    // "disconnected".
    startBoth({"--session-up"});
    ASSERT_EQ(ctl({"wds", "set-autoconnect", "paused", "home-only"}).exitCode, 0);
    ASSERT_EQ(ctl({"wds", "stop-network", std::to_string(profile::kPacketDataHandle)}).exitCode, 0);
    ASSERT_EQ(ctl({"nas", "set-technology-preference", "3gpp+amps-or-gsm", "permanent"}).exitCode, 0);
    // modemd must let go of the device first. Waiting for the emulator to log the NAS release
    // keeps qmicli from opening the device while modemd's clients are still held.
    stopDaemon();
    EXPECT_TRUE(sim.waitFor("released NAS client")) << sim.output();

    // Each qmicli read lists substrings its output must contain, in the wording qmicli uses rather
    // than modemctl's.
    const struct {
        const char *command;
        std::vector<std::string> printed;
    } reads[] = {
        {"--wds-get-autoconnect-settings", {"Status: 'paused'", "Roaming: 'home-only'"}},
        {"--wds-get-packet-service-status", {"Connection status: 'disconnected'"}},
        {"--nas-get-technology-preference", {"Active: '3gpp, amps-or-gsm', duration: 'permanent'"}},
    };
    // A failing read does not stop the loop, so every setting is reported.
    for (const auto &r : reads) {
        const testchild::Result q =
            testchild::run({kQmicli, "-d", dir.link(), "--device-open-qmi", r.command}, {}, 15000);
        EXPECT_EQ(q.exitCode, 0) << r.command << "\n" << q.out << q.err;
        for (const std::string &p : r.printed)
            EXPECT_TRUE(contains(q.out, p)) << r.command << ": " << p << "\n" << q.out;
    }
}

// A fresh modem has no session: the first connect works, a second is told plainly (exit status 1,
// as every QMI error), with how to see the session; an empty APN goes to the modem as one.
TEST_F(ModemdEndToEnd, ConnectTwiceSaysASessionIsUp) {
    // No --session-up, so the first packet-status must show disconnected.
    startBoth();
    EXPECT_EQ(ctl({"wds", "packet-status"}).out, "Connection status: disconnected (1)\n");
    // An explicit empty APN is passed on as an empty APN. The emulator log line with '' proves it
    // was not dropped or replaced.
    const testchild::Result first = ctl({"wds", "connect", "--apn", ""});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "Packet data handle: " + std::to_string(profile::kFirstStartedHandle) + "\n");
    EXPECT_TRUE(sim.waitFor("session up on APN ''")) << sim.output();
    // The second connect has no --apn; it must fail only because a session exists.
    const testchild::Result again = ctl({"wds", "connect"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(contains(again.err, "a data session is already up")) << again.err;
    EXPECT_TRUE(contains(again.err, "modemctl wds current-settings")) << again.err;
    EXPECT_TRUE(contains(again.err, "NO_EFFECT")) << again.err;
    // With --json the refusal is written to stdout, not stderr.
    const testchild::Result json = ctl({"--json", "wds", "connect"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_TRUE(contains(json.out, "a data session is already up")) << json.out;
}

} // namespace
