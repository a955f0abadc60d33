// The data session, profiles, signal and network through the whole chain (modemctl -> library ->
// modemd -> qmuxsim), and modemctl monitor printing the indications they cause.
#include <cstdlib>

#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// Waits are generous: under qemu-user every program is many times slower.
constexpr int kWaitMs = 60000;

// The number after "key": in a JSON object (0 when absent).
unsigned long long jsonNumber(const std::string &json, const std::string &key) {
    // Finds the first `"key":` anywhere in the text, with no regard to nesting, and parses the
    // digits right after it; for key "rx_bytes_ok" (11 characters) parsing starts 14 characters
    // past the match, skipping both quotes and the colon. A missing key and a value of 0 both give
    // 0, and so does a non-numeric value, since strtoull stops at once.
    const std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? 0 : std::strtoull(json.c_str() + at + key.size() + 3, nullptr, 10);
}

// A shell command line of the words, each quoted.
std::string shellLine(const std::vector<std::string> &words) {
    // Each word gets a leading space and single quotes, so {"a", "b c"} becomes " 'a' 'b c'", and
    // the result can be appended straight after a pipe sign.
    std::string line;
    for (const std::string &w : words) line += " '" + w + "'";
    return line;
}

TEST_F(ModemdEndToEnd, ConnectStatsDisconnectWithMonitor) {
    // The emulator starts with a session already up (its handle is stopped below) and refuses the
    // APN "blocked.apn".
    startBoth({"--refuse-apn", "blocked.apn", "--session-up"});
    Child monitor;
    ASSERT_TRUE(monitor.start(target({kModemctl, "--ipc-dir", dir.ipc(), "--json", "monitor", "wds", "nas"})));
    // Waiting for the banner before any command makes sure the monitor is listening before the
    // first disconnect, whose indication the checks at the end expect.
    ASSERT_TRUE(monitor.waitFor("Monitoring wds nas", kWaitMs)) << monitor.output();

    // The emulator's own session first, then a refused APN with the modem's reasons.
    const std::string initial = std::to_string(profile::kPacketDataHandle);
    EXPECT_EQ(ctl({"wds", "disconnect", initial}).out, "Stopped packet data handle: " + initial + "\n");
    const testchild::Result refused = ctl({"wds", "connect", "--apn", "blocked.apn"});
    // A refusal by the modem ends modemctl with status 1, while the reasons still go to standard
    // output.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "Call end reason: gsm-wcdma-unknown-apn (1013)\nVerbose call end reason type: 3gpp (6)\n"
                           "Verbose call end reason name: unknown-apn\nVerbose call end reason: 27\n"
                           "What to do: bad-apn\nPermanent: yes\n");
    EXPECT_TRUE(contains(refused.err, "CALL_FAILED")) << refused.err;

    // The password from standard input: it reaches the modem and is printed nowhere.
    std::vector<std::string> connect = target({kModemctl, "--ipc-dir", dir.ipc(), "wds", "connect", "--apn", "internet",
                                               "--user", "alice", "--password", "-", "--auth", "both", "--ip-family", "4"});
    // "--password -" makes modemctl read the password from standard input, which sh feeds from
    // echo through the pipe.
    const testchild::Result up = testchild::run({"/bin/sh", "-c", "echo s3cr3t-pw |" + shellLine(connect)});
    const std::string handle = std::to_string(profile::kFirstStartedHandle);
    EXPECT_EQ(up.exitCode, 0) << up.err;
    EXPECT_EQ(up.out, "Packet data handle: " + handle + "\n");
    // Standard output and standard error are searched together, so a leak in either one fails the
    // test.
    EXPECT_FALSE(contains(up.out + up.err, "s3cr3t")) << up.out << up.err;

    // The byte counters grow while the session is up.
    const testchild::Result first = ctl({"--json", "wds", "stats"});
    // Two reads in a row: both counters must be strictly larger the second time, so the emulator
    // has to advance them between calls.
    const testchild::Result second = ctl({"--json", "wds", "stats"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_GT(jsonNumber(second.out, "rx_bytes_ok"), jsonNumber(first.out, "rx_bytes_ok")) << first.out << second.out;
    EXPECT_GT(jsonNumber(second.out, "tx_bytes_ok"), jsonNumber(first.out, "tx_bytes_ok"));

    EXPECT_EQ(ctl({"wds", "disconnect", handle}).out, "Stopped packet data handle: " + handle + "\n");
    const testchild::Result after = ctl({"wds", "stats"});
    // With no session up, stats exits 1 and names OUT_OF_CALL, yet still prints the last call's
    // counters, which must be non-zero after the traffic above.
    EXPECT_EQ(after.exitCode, 1);
    EXPECT_TRUE(contains(after.err, "OUT_OF_CALL")) << after.err;
    EXPECT_TRUE(contains(after.out, "Last call RX bytes OK: ")) << after.out;
    EXPECT_FALSE(contains(after.out, "Last call RX bytes OK: 0\n")) << after.out;

    // A change of the signal reaches the monitor as the NAS event report.
    sim.signal(SIGUSR1);

    // The monitor saw, in this order: the first session down, the new one up and down, the signal.
    const std::string down = R"({"service":"wds","name":"packet-service-status","fields":{"status":"disconnected")";
    const std::string upLine = R"({"service":"wds","name":"packet-service-status","fields":{"status":"connected")";
    // "disconnected" is awaited twice, once for the emulator's initial session and once for the
    // handle started by this test, with the "connected" of that handle between them.
    ASSERT_TRUE(monitor.waitFor(down, kWaitMs)) << monitor.output();
    ASSERT_TRUE(monitor.waitFor(upLine, kWaitMs)) << monitor.output();
    ASSERT_TRUE(monitor.waitFor(down, kWaitMs)) << monitor.output();
    const int weaker = profile::kInitialSignalDbm - profile::kSignalStep;
    ASSERT_TRUE(monitor.waitFor(R"({"service":"nas","name":"event-report","fields":{"strength_dbm":)" +
                                    std::to_string(weaker) + R"(,"radio":"lte"}})",
                                kWaitMs))
        << monitor.output();
    EXPECT_FALSE(contains(monitor.output(), "s3cr3t"));
    // An empty string means every monitor line passed the schema check; otherwise it holds the
    // reason.
    const std::string why = schemacheck::checkMonitorLines(monitor.output());
    EXPECT_TRUE(why.empty()) << why;
}

TEST_F(ModemdEndToEnd, ProfilesRoundTrip) {
    startBoth();
    struct Step {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    // The steps depend on one another and must run in this order: creation takes the free index 2
    // between 1 and 3, modify and read-back use it, and the JSON list then shows it last. An
    // undefined index gives exit 1, and an unknown option gives exit 2 with nothing on standard
    // output.
    const Step steps[] = {
        {{"wds", "profiles"}, 0, "Profiles (3GPP): 2\n  Index: 1, Name: internet\n  Index: 3, Name: ims\n"},
        {{"wds", "create-profile", "--name", "work", "--apn", "corp.apn", "--auth", "pap", "--pdp-type", "ipv4"}, 0,
         "Index: 2\n"},
        {{"wds", "modify-profile", "2", "--apn", "v6.apn", "--pdp-type", "ipv6", "--password", "pw"}, 0, "Index: 2\n"},
        {{"wds", "profile", "2"}, 0,
         "Index: 2\nName: work\nPDP type: ipv6 (2)\nAPN: v6.apn\nUser: \nPassword set: yes\nAuthentication: pap (1)\n"},
        {{"--json", "wds", "profiles"}, 0,
         R"({"profiles":[{"index":1,"name":"internet"},{"index":3,"name":"ims"},{"index":2,"name":"work"}]})"
         "\n"},
        {{"wds", "profile", "9"}, 1, "Extended error: context-not-defined (1003)\n"},
        {{"wds", "modify-profile", "9", "--apn", "x"}, 1, "Extended error: context-not-defined (1003)\n"},
        {{"wds", "create-profile", "--colour", "red"}, 2, ""},
    };
    for (const Step &s : steps) {
        const testchild::Result r = ctl(s.args);
        std::string what;
        // The arguments joined by spaces name the failing step in the trace.
        for (const std::string &a : s.args) what += a + " ";
        SCOPED_TRACE(what);
        EXPECT_EQ(r.exitCode, s.exitCode) << r.err;
        EXPECT_EQ(r.out, s.out);
    }
}

TEST_F(ModemdEndToEnd, SignalServingSystemAndScan) {
    // The signal is fixed at -80 dBm, and a scan takes 1500 ms, well past the 200 ms time-out used
    // at the end.
    startBoth({"--signal", "-80", "--scan-ms", "1500"});
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"nas", "signal"},
         "Signal strength: -80 dBm\nSignal radio: lte\nWCDMA RSSI: -92 dBm\nWCDMA ECIO: -7.0 dB\nLTE RSSI: -80 dBm\n"
         "LTE RSRQ: -9 dB\nLTE RSRP: -107 dBm\nLTE SNR: 12.5 dB\n"},
        {{"nas", "serving-system"},
         "Registration: registered (1)\nCS: attached (1)\nPS: attached (1)\nSelected network: 3gpp (2)\n"
         "Radio interfaces: lte\nPLMN: 234-15\nDescription: Emulated Net\nRoaming: off (1)\nData capabilities: lte\n"
         "LAC: 6699\nCell id: 19088743\nLTE TAC: 13124\n"},
        {{"--json", "nas", "home-network"}, R"({"plmn":"234-15","description":"Emulated Net"})"
                                            "\n"},
        {{"nas", "scan"},
         "Networks: 3\n"
         "  PLMN: 234-15, Description: Emulated Net, Status: current+home+not-forbidden+preferred, Technology: lte\n"
         "  PLMN: 234-30, Description: Other Net, Status: available+roaming+not-forbidden+not-preferred, "
         "Technology: umts\n"
         "  PLMN: 234-20, Description: Barred Net, Status: available+roaming+forbidden, Technology: gsm\n"
         "Scan result: success (0)\n"},
    };
    for (const Case &c : cases) {
        const testchild::Result r = ctl(c.args);
        // The last argument is enough to tell these cases apart in the trace.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
    }
    // A scan slower than the caller's time-out: modemctl's time-out status.
    const testchild::Result late = ctl({"--timeout", "200", "nas", "scan"});
    // 200 ms is shorter than the 1500 ms scan, so modemctl gives up and exits with 4, its time-out
    // status.
    EXPECT_EQ(late.exitCode, 4) << late.err;
}

// A modem whose firmware predates Get Signal Info (0x4F): the signal comes from Get Signal
// Strength, and the JSON says so.
TEST_F(ModemdEndToEnd, SignalOfAModemWithoutSignalInfo) {
    // The emulator refuses message 0x4F of service 3, so the signal has to come from the older
    // request; the WCDMA lines seen in the full output above are missing here.
    startBoth({"--signal", "-80", "--unknown-message", "3:0x4F"});
    const testchild::Result human = ctl({"nas", "signal"});
    EXPECT_EQ(human.exitCode, 0) << human.err;
    EXPECT_EQ(human.out, "Signal strength: -80 dBm\nSignal radio: lte\nLTE RSSI: -80 dBm\nLTE RSRQ: -9 dB\n"
                         "LTE RSRP: -107 dBm\nLTE SNR: 12.5 dB\n");
    const testchild::Result json = ctl({"--json", "nas", "signal"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // Only the JSON output records which request supplied the signal.
    EXPECT_NE(json.out.find("\"source\":\"signal-strength\""), std::string::npos) << json.out;
    // The emulator's log confirms that 0x4F was actually tried and refused with 0x0047 before the
    // fallback.
    EXPECT_TRUE(sim.waitFor("answered with error 0x0047")) << sim.output();
}

} // namespace
