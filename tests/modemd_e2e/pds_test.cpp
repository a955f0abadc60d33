// modemctl's PDS commands -> library -> modemd -> qmuxsim: what the emulator holds, settings read
// back through the whole chain, and a refusal of the modem reaching modemctl's exit status.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// One modemctl run, in order (later runs see what earlier ones set), and all it must print.
struct CtlRun {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
};

std::string n(unsigned long v) { return std::to_string(v); }

TEST_F(ModemdEndToEnd, PdsSettingsThroughTheWholeChain) {
    startBoth();
    const profile::TrackingSession &d = profile::kInitialDefaultSession;
    const CtlRun runs[] = {
        {{"pds", "gps-state"}, 0, "GPS service enabled: yes\nTracking session: inactive (1)\n"},
        {{"pds", "auto-tracking"}, 0, "Automatic tracking: no\n"},
        {{"--json", "pds", "default-session"}, 0,
         R"({"operation":"ms-based","operation_code":1,"fix_timeout_s":)" + n(d.fixTimeout) +
             R"(,"fix_interval_ms":)" + n(d.fixInterval) + R"(,"accuracy_m":)" + n(d.fixAccuracy) + "}\n"},
        {{"pds", "start-session", "standalone", "20", "1000", "25", "5"}, 0,
         "Operation: standalone (0)\nFix timeout (s): 20\nFix interval (ms): 1000\nAccuracy threshold (m): 25\n"
         "Fix count: 5\n"},
        {{"pds", "gps-state"}, 0, "GPS service enabled: yes\nTracking session: active (2)\n"},
        {{"pds", "end-session"}, 0, "Tracking session: inactive (1)\n"},
        {{"pds", "set-gps-state", "off"}, 0, "GPS service enabled: no\n"},
        {{"pds", "gps-state"}, 0, "GPS service enabled: no\nTracking session: inactive (1)\n"},
        // Without the GPS service the modem starts no session.
        {{"pds", "start-session", "standalone", "20", "1000", "25", "5"}, 1, ""},
        {{"pds", "set-auto-tracking", "on"}, 0, "Automatic tracking: yes\n"},
        {{"--json", "pds", "auto-tracking"}, 0, "{\"auto_tracking\":true}\n"},
        {{"pds", "port-tracking"}, 0, "Automatic tracking on the NMEA port: yes\n"},
        {{"pds", "set-port-tracking", "off"}, 0, "Automatic tracking on the NMEA port: no\n"},
        {{"--json", "pds", "port-tracking"}, 0, "{\"port_tracking\":false}\n"},
        {{"pds", "set-default-session", "ms-assisted", "120", "4294967295", "7"}, 0,
         "Operation: ms-assisted (2)\nFix timeout (s): 120\nFix interval (ms): 4294967295\n"
         "Accuracy threshold (m): 7\n"},
        {{"pds", "default-session"}, 0,
         "Operation: ms-assisted (2)\nFix timeout (s): 120\nFix interval (ms): 4294967295\n"
         "Accuracy threshold (m): 7\n"},
        // An operation the modem does not know: refused, the default session as it was.
        {{"pds", "set-default-session", "9", "1", "1", "1"}, 1, ""},
        {{"pds", "default-session"}, 0,
         "Operation: ms-assisted (2)\nFix timeout (s): 120\nFix interval (ms): 4294967295\n"
         "Accuracy threshold (m): 7\n"},
    };
    for (const CtlRun &run : runs) {
        const testchild::Result r = ctl(run.args);
        std::string line;
        for (const std::string &a : run.args) line += a + " ";
        SCOPED_TRACE(line + "\n" + r.out + r.err);
        EXPECT_EQ(r.exitCode, run.exitCode);
        EXPECT_EQ(r.out, run.out);
        EXPECT_EQ(contains(r.err, "QMI error"), run.exitCode == 1) << r.err;
    }
}

} // namespace
