// modemctl's PDS commands against the SDK-process stand-in: the request each sends and what each
// prints of the answer; bad arguments are refused before anything is sent.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

// Service number that each row below ends with; PDS requests go to this service.
constexpr BYTE kPds = 0x06;

// Rows as in the NAS tests; set rows print back what they sent. The GPS state answer holds the
// enabled flag, then the tracking session, with 7 printing as unknown; flags accept on, off, 1 and
// 0. Session fields are an operation byte, a timeout byte, and a four-byte interval and accuracy
// read unsigned, so 0xA0B0C0D0 prints as 2695938256. start-session takes its count last on the
// command line but sends it before the accuracy, so 1000 ms, count 7 and 50 m travel as E8 03 00
// 00, 07 00 00 00 and 32 00 00 00. end-session sends and gets no TLVs, yet reports the session
// inactive.
const CommandCase kCases[] = {
    {"gps_state", {"pds", "gps-state"}, 0x20, {}, tlv(0x01, {0x01, 0x02}),
     "GPS service enabled: yes\nTracking session: active (2)\n",
     R"({"gps_enabled":true,"tracking":"active","tracking_code":2})", kPds},
    {"gps_state_disabled_unknown", {"pds", "gps-state"}, 0x20, {}, tlv(0x01, {0x00, 0x07}),
     "GPS service enabled: no\nTracking session: unknown (7)\n",
     R"({"gps_enabled":false,"tracking":"unknown","tracking_code":7})", kPds},
    {"set_gps_state_off", {"pds", "set-gps-state", "off"}, 0x21, tlv(0x01, {0x00}), {}, "GPS service enabled: no\n",
     R"({"gps_enabled":false})", kPds},
    {"set_gps_state_one", {"pds", "set-gps-state", "1"}, 0x21, tlv(0x01, {0x01}), {}, "GPS service enabled: yes\n",
     R"({"gps_enabled":true})", kPds},
    {"auto_tracking", {"pds", "auto-tracking"}, 0x30, {}, tlv(0x01, {0x01}), "Automatic tracking: yes\n",
     R"({"auto_tracking":true})", kPds},
    {"set_auto_tracking_on", {"pds", "set-auto-tracking", "on"}, 0x31, tlv(0x01, {0x01}), {},
     "Automatic tracking: yes\n", R"({"auto_tracking":true})", kPds},
    {"set_auto_tracking_zero", {"pds", "set-auto-tracking", "0"}, 0x31, tlv(0x01, {0x00}), {},
     "Automatic tracking: no\n", R"({"auto_tracking":false})", kPds},
    {"port_tracking", {"pds", "port-tracking"}, 0x32, {}, tlv(0x01, {0x00}),
     "Automatic tracking on the NMEA port: no\n",
     R"({"port_tracking":false})", kPds},
    {"set_port_tracking_on", {"pds", "set-port-tracking", "on"}, 0x33, tlv(0x01, {0x01}), {},
     "Automatic tracking on the NMEA port: yes\n", R"({"port_tracking":true})", kPds},
    // Interval 0x01020304 ms and accuracy 0xA0B0C0D0 m, least significant byte first.
    {"default_session", {"pds", "default-session"}, 0x29, {},
     tlv(0x01, {0x02, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0}),
     "Operation: ms-assisted (2)\nFix timeout (s): 255\nFix interval (ms): 16909060\n"
     "Accuracy threshold (m): 2695938256\n",
     R"({"operation":"ms-assisted","operation_code":2,"fix_timeout_s":255,"fix_interval_ms":16909060,)"
     R"("accuracy_m":2695938256})",
     kPds},
    {"set_default_session", {"pds", "set-default-session", "standalone", "45", "16909060", "4294967295"}, 0x2A,
     tlv(0x01, {0x00, 0x2D, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}), {},
     "Operation: standalone (0)\nFix timeout (s): 45\nFix interval (ms): 16909060\n"
     "Accuracy threshold (m): 4294967295\n",
     R"({"operation":"standalone","operation_code":0,"fix_timeout_s":45,"fix_interval_ms":16909060,)"
     R"("accuracy_m":4294967295})",
     kPds},
    {"set_default_session_number", {"pds", "set-default-session", "9", "0", "0", "0"}, 0x2A,
     tlv(0x01, {0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0}), {},
     "Operation: unknown (9)\nFix timeout (s): 0\nFix interval (ms): 0\nAccuracy threshold (m): 0\n",
     R"({"operation":"unknown","operation_code":9,"fix_timeout_s":0,"fix_interval_ms":0,"accuracy_m":0})", kPds},
    // Control, type, operation, server option, timeout, then interval before count, then accuracy.
    {"start_session", {"pds", "start-session", "ms-based", "30", "1000", "50", "7"}, 0x22,
     tlv(0x01, {0x00, 0x00, 0x01, 0x00, 0x1E, 0xE8, 0x03, 0, 0, 0x07, 0, 0, 0, 0x32, 0, 0, 0}), {},
     "Operation: ms-based (1)\nFix timeout (s): 30\nFix interval (ms): 1000\nAccuracy threshold (m): 50\n"
     "Fix count: 7\n",
     R"({"operation":"ms-based","operation_code":1,"fix_timeout_s":30,"fix_interval_ms":1000,"accuracy_m":50,)"
     R"("fix_count":7})",
     kPds},
    {"end_session", {"pds", "end-session"}, 0x25, {}, {}, "Tracking session: inactive (1)\n",
     R"({"tracking":"inactive","tracking_code":1})", kPds},
};

// Registers every row as a CommandTest case named by caseName.
INSTANTIATE_TEST_SUITE_P(Pds, CommandTest, ::testing::ValuesIn(kCases), caseName);

// Each value is checked against the width it travels in. Operation and timeout take one byte, so
// 256 is refused; interval and count take four, so 4294967296 is refused. States are on, off, 1 or
// 0 only, and names or numbers with units are refused.
const BadArgumentsCase kBadCases[] = {
    {"gps_state_word", {"pds", "set-gps-state", "yes"}, "pds set-gps-state: bad state 'yes'"},
    {"gps_state_two", {"pds", "set-gps-state", "2"}, "pds set-gps-state: bad state '2'"},
    {"auto_tracking_two", {"pds", "set-auto-tracking", "2"}, "pds set-auto-tracking: bad state '2'"},
    {"port_tracking_word", {"pds", "set-port-tracking", "enable"}, "pds set-port-tracking: bad state 'enable'"},
    {"operation_name", {"pds", "set-default-session", "assisted", "1", "1", "1"},
     "pds set-default-session: bad operation 'assisted'"},
    // Each value travels in its own width: 256 must not become 0.
    {"operation_too_large", {"pds", "set-default-session", "256", "1", "1", "1"},
     "pds set-default-session: bad operation '256'"},
    {"timeout_too_large", {"pds", "set-default-session", "0", "256", "1", "1"},
     "pds set-default-session: bad fix timeout '256'"},
    {"interval_too_large", {"pds", "set-default-session", "0", "1", "4294967296", "1"},
     "pds set-default-session: bad fix interval '4294967296'"},
    {"accuracy_not_a_number", {"pds", "set-default-session", "0", "1", "1", "1m"},
     "pds set-default-session: bad accuracy '1m'"},
    {"count_too_large", {"pds", "start-session", "0", "1", "1", "1", "4294967296"},
     "pds start-session: bad fix count '4294967296'"},
    {"start_operation", {"pds", "start-session", "x", "1", "1", "1", "1"}, "pds start-session: bad operation 'x'"},
};

// Registers the bad rows with BadArgumentsTest.
INSTANTIATE_TEST_SUITE_P(Pds, BadArgumentsTest, ::testing::ValuesIn(kBadCases), badCaseName);

// A session the modem refuses (no GPS service): the error named, nothing printed as started.
TEST(PdsCommands, RefusedSessionPrintsNothing) {
    // Every request is answered with status 1 and error 0x34, which the message reports as code
    // 52.
    SdkStandin sdk(answering(result(1, 0x34), {}));
    const testchild::Result r = modemctlAt(sdk, {"pds", "start-session", "0", "1", "1", "1", "1"});
    EXPECT_EQ(r.exitCode, 1);
    // Nothing may reach stdout, so no session parameters are shown as if started.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "modemctl: pds start-session: QMI error DEVICE_NOT_READY (code 52)\n");
}

// Help for the services and each of their commands, with nothing sent.
TEST(PdsSarCommands, HelpAtEveryLevel) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    } cases[] = {
        {{"--help"}, {"  pds ", "  sar "}},
        {{"pds", "--help"},
         {"  gps-state ", "  set-gps-state STATE ", "  auto-tracking ", "  set-auto-tracking STATE ",
          "  port-tracking ", "  set-port-tracking STATE ",
          "  default-session ", "  set-default-session OPERATION TIMEOUT INTERVAL ACCURACY\n",
          "  start-session OPERATION TIMEOUT INTERVAL ACCURACY COUNT\n", "  end-session "}},
        {{"pds", "set-default-session", "--help"},
         {"Usage: modemctl [OPTIONS] pds set-default-session OPERATION TIMEOUT INTERVAL ACCURACY", "ms-assisted"}},
        {{"pds", "start-session", "--help"}, {"COUNT the number of"}},
        {{"sar", "--help"}, {"  rf-state ", "  set-rf-state STATE "}},
        {{"sar", "set-rf-state", "--help"}, {"Usage: modemctl [OPTIONS] sar set-rf-state STATE", "4294967295"}},
    };
    for (const auto &c : cases) {
        SdkStandin sdk(answering(result(), {}));
        const testchild::Result r = modemctlAt(sdk, c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        // Every mention is checked separately, so a failure names the missing text and shows the
        // whole output.
        for (const std::string &m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
        // Help must be answered without any message to the modem.
        EXPECT_TRUE(sdk.requests().empty());
    }
}

} // namespace
