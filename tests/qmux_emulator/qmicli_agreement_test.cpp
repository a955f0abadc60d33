// qmicli, libqmi's command-line client (an independent QMI client), reads qmuxsim: each call's
// output must show what the emulator holds. Without qmicli the program exits 77 (skipped).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child.hpp"
#include "nmea.hpp"
#include "modem_profile.hpp"

namespace profile = qmuxsim::profile;

namespace {

// Builds the `Name: 'value'` form in which qmicli prints a single value, e.g. `Model: '...'`.
std::string quoted(const char *name, const char *value) { return std::string(name) + ": '" + value + "'"; }

// How qmicli lists a service's version: "dms (1.14)".
std::string version(const char *name, std::uint8_t service) {
    // Looks the service up in the emulator's version table, so the expected text follows the
    // profile rather than fixed numbers.
    for (const profile::ServiceVersion &v : profile::kVersions)
        if (v.service == service)
            return std::string(name) + " (" + std::to_string(v.major) + "." + std::to_string(v.minor) + ")";
    // A text the call's output is not expected to contain, so a service missing from the profile
    // makes the check fail.
    return "no such service";
}

// Given to the emulator with `--refuse-apn`; the start-network call with this APN must then fail
// with CallFailed and its end reasons.
constexpr const char *kRefusedApn = "blocked.apn";

// One qmicli call, in order (later calls see what earlier ones set), and what it must print.
struct Call {
    // Arguments appended after the device options, e.g. a single `--dms-get-model`; the last one
    // labels failures and decides whether the call counts as a DMS call.
    std::vector<std::string> args;
    // True when qmicli must exit with status 0.
    bool succeeds;
    // Each string must occur somewhere in the text, not as a whole line; multi-line entries also
    // fix qmicli's layout, tabs and newlines included.
    std::vector<std::string> printed; // on standard output, or standard error for failures
};

// The calls share one emulator and run in order, so many rows depend on earlier ones. For example,
// a wrong PIN1 takes Verify from 3 to 2, and the right one restores 3. An RF state one past
// `kLargestRfState` is refused, and the next read still shows the largest state. Stopping with
// handle 12345 gives InvalidHandle, while `kPacketDataHandle` stops the session, after which
// bearer and dormancy queries fail with OutOfCall. The data-format call asks for 64 downlink
// datagrams but must print 32, so the test reads the emulator's answer, not the request echoed
// back.
const std::vector<Call> kCalls = {
    {{"--get-service-version-info"}, true, {version("ctl", 0x00), version("dms", 0x02), version("pds", 0x06)}},
    {{"--device-open-sync", "--dms-get-model"}, true, {quoted("Model", profile::kModel)}},
    {{"--dms-get-ids"}, true,
     {quoted("ESN", profile::kEsn), quoted("IMEI", profile::kImei), quoted("MEID", profile::kMeid)}},
    {{"--dms-get-revision"}, true, {quoted("Revision", profile::kRevision)}},
    {{"--dms-get-manufacturer"}, true, {quoted("Manufacturer", profile::kManufacturer)}},
    {{"--dms-get-model"}, true, {quoted("Model", profile::kModel)}},
    {{"--dms-get-msisdn"}, true, {quoted("MSISDN", profile::kMsisdn)}},
    {{"--dms-get-hardware-revision"}, true, {quoted("Revision", profile::kHardwareRevision)}},
    {{"--dms-uim-get-state"}, true, {"State: 'initialization-completed'"}},
    {{"--dms-uim-get-iccid"}, true, {quoted("ICCID", profile::kIccid)}},
    {{"--dms-get-operating-mode"}, true, {"Mode: 'online'"}},
    {{"--dms-set-operating-mode=low-power"}, true, {"Operating mode set successfully"}},
    {{"--dms-get-operating-mode"}, true, {"Mode: 'low-power'"}},
    {{"--dms-uim-get-pin-status"}, true,
     {"PIN1:\n\tStatus: enabled-not-verified\n\tVerify: 3\n\tUnblock: 10",
      "PIN2:\n\tStatus: enabled-not-verified\n\tVerify: 3\n\tUnblock: 10"}},
    {{"--dms-uim-verify-pin=PIN,0000"}, false, {"IncorrectPin"}},
    {{"--dms-uim-get-pin-status"}, true, {"PIN1:\n\tStatus: enabled-not-verified\n\tVerify: 2\n\tUnblock: 10"}},
    {{std::string("--dms-uim-verify-pin=PIN,") + profile::kPin1}, true, {"PIN verified successfully"}},
    {{"--dms-uim-get-pin-status"}, true, {"PIN1:\n\tStatus: enabled-verified\n\tVerify: 3\n\tUnblock: 10"}},
    {{"--dms-uim-get-imsi"}, true, {quoted("IMSI", profile::kImsi)}},
    {{"--dms-get-prl-version"}, true, {"PRL version: '" + std::to_string(profile::kPrlVersion) + "'"}},
    {{"--dms-get-activation-state"}, true, {"State: 'activated'"}},
    // PIN protection: a wrong PIN counts down, the right one turns it off, then on again.
    {{"--dms-uim-set-pin-protection=PIN2,disable,0000"}, false, {"IncorrectPin"}},
    {{std::string("--dms-uim-set-pin-protection=PIN2,disable,") + profile::kPin2}, true, {"PIN protection updated"}},
    {{"--dms-uim-get-pin-status"}, true, {"PIN2:\n\tStatus: disabled\n\tVerify: 3\n\tUnblock: 10"}},
    {{std::string("--dms-uim-set-pin-protection=PIN2,enable,") + profile::kPin2}, true, {"PIN protection updated"}},
    {{"--dms-uim-get-pin-status"}, true, {"PIN2:\n\tStatus: enabled-verified"}},
    // SAR: the RF state set and read back; a state past the last is refused.
    {{"--get-service-version-info"}, true, {version("wms", 0x05), version("sar", 0x11)}},
    {{"--sar-rf-get-state"}, true, {"SAR RF state: " + std::to_string(profile::kInitialRfState) + "\n"}},
    {{"--sar-rf-set-state=" + std::to_string(profile::kLargestRfState)}, true, {"RF state set successfully"}},
    {{"--sar-rf-get-state"}, true, {"SAR RF state: " + std::to_string(profile::kLargestRfState) + "\n"}},
    {{"--sar-rf-set-state=" + std::to_string(profile::kLargestRfState + 1)}, false, {"InvalidArgument"}},
    {{"--sar-rf-get-state"}, true, {"SAR RF state: " + std::to_string(profile::kLargestRfState) + "\n"}},
    // WMS: the routes of received messages, replaced and read back.
    {{"--wms-get-routes"}, true,
     {"Got 2 SMS routes:", "Route #1:\n      Message Type: point\n     Message Class: 0\n      Storage Type: nv\n"
                           "    Receipt Action: store-and-notify"}},
    {{"--wms-set-routes=type=point,class=2,storage=uim,receipt-action=transfer-only"}, true,
     {"Successfully set SMS routes"}},
    {{"--wms-get-routes"}, true,
     {"Got 1 SMS routes:", "Route #1:\n      Message Type: point\n     Message Class: 2\n      Storage Type: uim\n"
                           "    Receipt Action: transfer-only"}},
    // WDS: the session the emulator starts with (--session-up), autoconnect set and read back, the
    // session stopped.
    {{"--get-service-version-info"}, true, {version("wds", 0x01), version("nas", 0x03)}},
    {{"--wds-get-packet-service-status"}, true, {"Connection status: 'connected'"}},
    {{"--wds-get-data-bearer-technology"}, true, {"Data bearer technology (current): 'lte'"}},
    {{"--wds-get-current-data-bearer-technology"}, true, {"Network type: '3gpp'", "Radio Access Technology: 'lte'"}},
    {{"--wds-get-dormancy-status"}, true, {"Dormancy Status: 'traffic-channel-active'"}},
    {{"--wds-get-current-settings"}, true,
     {"IP Family: IPv4", "IPv4 address: 10.64.23.5", "IPv4 subnet mask: 255.255.255.252",
      "IPv4 gateway address: 10.64.23.6", "IPv4 primary DNS: 10.64.0.1", "IPv4 secondary DNS: 10.64.0.2", "MTU: 1430"}},
    {{"--wds-get-default-profile-number=3gpp"}, true, {"Default profile number: '1'"}},
    // WDA: the data format, set to raw IP and read back.
    {{"--wda-get-data-format"}, true, {"Link layer protocol: '802-3'", "Uplink data aggregation protocol: 'disabled'"}},
    {{"--wda-set-data-format=link-layer-protocol=raw-ip,ul-protocol=qmap,dl-protocol=qmap,dl-max-datagrams=64"}, true,
     {"Link layer protocol: 'raw-ip'", "Downlink data aggregation protocol: 'qmap'",
      "Downlink data aggregation max datagrams: '32'"}},
    {{"--wda-get-data-format"}, true, {"Link layer protocol: 'raw-ip'", "Uplink data aggregation protocol: 'qmap'"}},
    {{"--wds-get-autoconnect-settings"}, true, {"Status: 'enabled'", "Roaming: 'allowed'"}},
    {{"--wds-set-autoconnect-settings=paused,home-only"}, true, {"Autoconnect settings updated"}},
    {{"--wds-get-autoconnect-settings"}, true, {"Status: 'paused'", "Roaming: 'home-only'"}},
    {{"--wds-stop-network=12345"}, false, {"InvalidHandle"}},
    {{"--wds-stop-network=" + std::to_string(profile::kPacketDataHandle)}, true, {"Network stopped"}},
    {{"--wds-get-packet-service-status"}, true, {"Connection status: 'disconnected'"}},
    {{"--wds-get-current-data-bearer-technology"}, false, {"OutOfCall"}},
    {{"--wds-get-dormancy-status"}, false, {"OutOfCall"}},
    {{"--wds-stop-network=disable-autoconnect"}, true, {"Network stopped"}},
    {{"--wds-get-autoconnect-settings"}, true, {"Status: 'disabled'", "Roaming: 'home-only'"}},
    // NAS.
    {{"--nas-get-technology-preference"}, true,
     {"Active: '3gpp, lte', duration: 'permanent'", "Persistent: '3gpp, lte'"}},
    // WDS data session: a refused APN with its reasons, a session started, its counters; profiles.
    {{"--wds-start-network=apn=" + std::string(kRefusedApn) + ",ip-type=4"}, false,
     {"CallFailed", "call end reason (1013): gsm-wcdma-unknown-apn", "verbose call end reason (6,27): [3gpp] unknown-apn"}},
    {{"--wds-start-network=apn=internet,ip-type=4,auth=BOTH,username=u,password=p", "--client-no-release-cid"}, true,
     {"Packet data handle: '" + std::to_string(profile::kFirstStartedHandle) + "'"}},
    {{"--wds-get-packet-service-status"}, true, {"Connection status: 'connected'"}},
    {{"--wds-get-packet-statistics"}, true, {"TX packets error: 0", "TX bytes OK: ", "RX bytes OK: "}},
    {{"--wds-get-profile-list=3gpp"}, true,
     {"[1] 3gpp - internet\n\t\tAPN: 'internet'\n\t\tPDP type: 'ipv4-or-ipv6'", "[3] 3gpp - ims\n\t\tAPN: 'ims'"}},
    {{"--wds-create-profile=3gpp,name=work,apn=corp.apn,pdp-type=IP,auth=PAP,username=bob,password=pw"}, true,
     {"Profile index: '2'"}},
    {{"--wds-modify-profile=3gpp,2,apn=v6.apn,pdp-type=IPV6"}, true, {"Profile successfully modified"}},
    {{"--wds-get-profile-list=3gpp"}, true,
     {"[2] 3gpp - work\n\t\tAPN: 'v6.apn'\n\t\tPDP type: 'ipv6'\n\t\tUsername: 'bob'\n\t\tPassword: 'pw'\n\t\tAuth: 'pap'"}},
    {{"--wds-modify-profile=3gpp,9,apn=x"}, false, {"ds profile error: 3gpp-context-not-defined"}},
    // LOC: settings whose outcome comes in an indication after the response.
    {{"--get-service-version-info"}, true, {version("loc", 0x10)}},
    {{"--loc-set-nmea-types=gga|rmc|gsa"}, true, {"Successfully set NMEA types"}},
    {{"--loc-get-nmea-types"}, true, {"Successfully retrieved NMEA types: gga, rmc, gsa"}},
    {{"--loc-set-operation-mode=standalone"}, true, {"Successfully set operation mode"}},
    {{"--loc-get-operation-mode"}, true, {"Successfully retrieved operation mode: standalone"}},
    {{"--loc-get-engine-lock"}, true, {"Successfully retrieved engine lock: none"}},
    // NAS: signal, serving system, home network, a scan answered late.
    {{"--nas-get-signal-strength"}, true,
     {"Current:\n\tNetwork 'lte': '-71 dBm'", "RSRQ:\n\tNetwork 'lte': '-9 dB'", "SNR:\n\tNetwork 'lte': '12.5 dB'",
      "RSRP:\n\tNetwork 'lte': '-98 dBm'"}},
    {{"--nas-get-signal-info"}, true,
     {"WCDMA:\n\tRSSI: '-83 dBm'\n\tECIO: '-7.0 dBm'", "LTE:\n\tRSSI: '-71 dBm'\n\tRSRQ: '-9 dB'\n\tRSRP: '-98 dBm'"
      "\n\tSNR: '12.5 dB'"}},
    {{"--nas-get-serving-system"}, true,
     {"Registration state: 'registered'", "Selected network: '3gpp'", "[0]: 'lte'", "Roaming status: 'off'",
      "MCC: '234'\n\t\tMNC: '15'\n\t\tDescription: 'Emulated Net'", "3GPP location area code: '6699'",
      "3GPP cell ID: '19088743'", "LTE tracking area code: '13124'"}},
    {{"--nas-get-home-network"}, true, {"MCC: '234'\n\t\tMNC: '15'\n\t\tDescription: 'Emulated Net'"}},
    {{"--nas-network-scan"}, true,
     {"MCC: '234'\n\tMNC: '15'\n\tStatus: 'current-serving, home, not-forbidden, preferred'\n\tDescription: 'Emulated Net'",
      "MNC: '30'\n\tStatus: 'available, roaming, not-forbidden, not-preferred'\n\tDescription: 'Other Net'",
      "MNC: '20'\n\tRAT: 'gsm'"}},
};

// Only calls whose last argument starts with `--dms-` may allocate a DMS client, because the
// allocation count below must equal the number of those calls exactly.
TEST(QmicliReadsQmuxSim, EveryCallPrintsWhatTheEmulatorHolds) {
    // The process id keeps the link path unique, so concurrent runs do not share a link.
    const std::string link = "/tmp/qmicli_qmuxsim_" + std::to_string(getpid());
    testchild::Child sim;
    // `--scan-ms 500` delays the network scan's answer, `--session-up` starts with the WDS session
    // the status rows expect, and `--refuse-apn` sets up the refused start.
    ASSERT_TRUE(
        sim.start({QMUXSIM_PATH, "--link", link, "--refuse-apn", kRefusedApn, "--scan-ms", "500", "--session-up"}));
    std::string pty;
    // The emulator's first output line is its pseudo-terminal's path; without it within 5 s there
    // is nothing to open.
    ASSERT_TRUE(sim.readLine(&pty, 5000));
    for (std::size_t i = 0; i < kCalls.size(); ++i) {
        const Call &c = kCalls[i];
        // Every other call goes through the link, the way a walkthrough names the device.
        const std::string device = i % 2 ? link : pty;
        // `--device-open-qmi` opens the device in QMI mode; the call's own arguments follow.
        std::vector<std::string> argv = {QMICLI_PATH, "-d", device, "--device-open-qmi"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // `what` labels every failure message of this call.
        const std::string what = c.args.back();
        // No standard input and a 10 s limit; an exit code of -1 means the run did not finish in
        // time, which ends the test because later calls depend on this one's effect.
        const testchild::Result r = testchild::run(argv, {}, 10000);
        ASSERT_NE(r.exitCode, -1) << what << ": qmicli did not finish within 10 s\n" << r.err;
        // Compares success with exit status 0 only, so a non-zero code of any value counts as
        // failure.
        EXPECT_EQ(r.exitCode == 0, c.succeeds) << what << "\n" << r.out << r.err;
        // qmicli reports errors on standard error, so the expected text of a failing call is
        // searched there.
        const std::string &text = c.succeeds ? r.out : r.err;
        for (const std::string &p : c.printed)
            EXPECT_NE(text.find(p), std::string::npos) << what << ": expected\n" << p << "\nin\n" << text;
    }
    // The emulator saw each call as a client of its own, allocated and released.
    std::string line;
    // Reads the emulator's remaining output until 500 ms pass with no line, so `sim.output()`
    // holds the log of every call before it is searched.
    while (sim.readLine(&line, 500)) {
    }
    const auto count = [&](const std::string &text) {
        std::size_t n = 0;
        // Counts occurrences by moving one past each hit, e.g. three hits leave n at 3; the
        // leading parenthesis keeps the allocate and release marks from matching each other.
        for (std::size_t at = 0; (at = sim.output().find(text, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    const std::size_t allocated = count("(allocated DMS client"), released = count("(released DMS client");
    std::size_t dmsCalls = 0;
    // `rfind(..., 0) == 0` is a prefix test. `{"--device-open-sync", "--dms-get-model"}` counts
    // once, while `--get-service-version-info` does not count.
    for (const Call &c : kCalls) dmsCalls += c.args.back().rfind("--dms-", 0) == 0;
    EXPECT_EQ(allocated, dmsCalls);
    EXPECT_EQ(released, dmsCalls);
    // This log line is expected from the second call's `--device-open-sync`.
    EXPECT_NE(sim.output().find("(every client id released)"), std::string::npos) << "qmicli's sync was not seen";
}

// A position session started by one qmicli run (its client kept), followed by others: the NMEA
// sentences as they come, and a position report at the emulator's fix.
TEST(QmicliReadsQmuxSim, LocSessionNmeaAndPositionReport) {
    // Its own link name, so this test does not collide with the other's link in the same process.
    const std::string link = "/tmp/qmicli_qmuxsim_loc_" + std::to_string(getpid());
    testchild::Child sim;
    // `--fix` gives latitude, longitude and altitude in degrees and metres; the NMEA sentence and
    // the report below must show this fix.
    ASSERT_TRUE(sim.start({QMUXSIM_PATH, "--link", link, "--fix", "48.1173,11.5167,545.4"}));
    std::string pty;
    ASSERT_TRUE(sim.readLine(&pty, 5000));
    // `--client-no-release-cid` keeps the LOC client after qmicli exits, so the started session
    // stays alive for the runs that follow.
    const testchild::Result started =
        testchild::run({QMICLI_PATH, "-d", pty, "--device-open-qmi", "--loc-start", "--client-no-release-cid"}, {}, 10000);
    ASSERT_EQ(started.exitCode, 0) << started.out << started.err;
    EXPECT_NE(started.out.find("Successfully started location tracking (session id 0)"), std::string::npos) << started.out;

    testchild::Child follow;
    // Runs as a child so its output can be read line by line while it keeps running.
    ASSERT_TRUE(follow.start({QMICLI_PATH, "-d", pty, "--device-open-qmi", "--loc-follow-nmea"}));
    std::string line;
    bool gga = false;
    int checked = 0;
    // Stops at the first matching GGA sentence, or when 20 s pass without a line.
    while (!gga && follow.readLine(&line, 20000)) {
        // Skips anything that is not a GPS sentence, such as qmicli's own messages.
        if (line.rfind("$GP", 0) != 0) continue;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Every sentence passed on must carry a correct checksum, not only the GGA sentence being
        // looked for.
        EXPECT_TRUE(nmeatest::checksumHolds(line)) << line;
        ++checked;
        // NMEA writes degrees followed by decimal minutes. 48.1173° gives 48° and 0.1173 × 60 =
        // 7.038′, so `4807.0380`; 11.5167° gives 11° 31.002′, so `01131.0020`. The trailing 1 is
        // the fix-quality field.
        gga = line.rfind("$GPGGA,", 0) == 0 && line.find(",4807.0380,N,01131.0020,E,1,") != std::string::npos;
    }
    EXPECT_TRUE(gga) << follow.output();
    // `checked` shows that at least one sentence went through the checksum test, even if no GGA
    // sentence matched.
    EXPECT_GT(checked, 0);
    // `--loc-follow-nmea` runs until interrupted, so SIGINT ends it before the child is stopped.
    follow.signal(SIGINT);
    follow.stop();

    // A new qmicli run with its own client, given 20 s because the report may wait for the
    // session.
    const testchild::Result report =
        testchild::run({QMICLI_PATH, "-d", pty, "--device-open-qmi", "--loc-get-position-report"}, {}, 20000);
    EXPECT_EQ(report.exitCode, 0) << report.out << report.err;
    // Latitude and longitude come from `--fix` printed with six decimals. The list of satellites
    // used is not part of `--fix`.
    for (const char *p : {"latitude:  48.117300 degrees", "longitude: 11.516700 degrees",
                          "altitude w.r.t. mean sea level: 545.4", "Satellites used: 5,13,15,18,20,24,29"})
        EXPECT_NE(report.out.find(p), std::string::npos) << p << " in\n" << report.out;
}

} // namespace

// InitGoogleTest runs first so Google Test's own flags are taken out of argv even when the tests
// are then skipped.
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    // An empty `QMICLI_PATH` or a file that cannot be executed both mean qmicli is absent.
    if (std::string(QMICLI_PATH).empty() || access(QMICLI_PATH, X_OK) != 0) {
        std::printf("qmicli not found (Debian package libqmi-utils): skipped\n");
        // 77 is the exit code the Automake and Meson test harnesses report as skipped, not failed.
        return 77;
    }
    return RUN_ALL_TESTS();
}
