// modemd --gnss on qmuxsim: the position session set up by modemd alone, its fix reaching modemctl
// and its NMEA sentences the link (one a line, checksums kept), the session kept in low-power mode,
// set up again after the device went away and came back; a reader of the link that does not read
// loses sentences while modemd goes on answering.
#include <fcntl.h>
#include <poll.h>

#include <cstdio>

#include "e2e_fixture.hpp"
#include "nmea.hpp"

namespace {

using namespace e2e;

constexpr char kFix[] = "48.1173,11.5167,545.4";

// Lines from the NMEA link until one starts with `prefix` (CR LF kept on every line read).
class LinkReader {
public:
    explicit LinkReader(const std::string &path) : fd_(open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {}
    ~LinkReader() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    bool lineStarting(const std::string &prefix, std::string *pLine, int timeoutMs = 30000) {
        const long long deadline = testchild::nowMs() + timeoutMs;
        for (;;) {
            for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
                *pLine = pending_.substr(0, nl + 1);
                pending_.erase(0, nl + 1);
                lines_.push_back(*pLine);
                if (pLine->rfind(prefix, 0) == 0) return true;
            }
            const long long left = deadline - testchild::nowMs();
            if (left <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[512];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0) pending_.append(buf, static_cast<std::size_t>(n));
        }
    }
    const std::vector<std::string> &lines() const { return lines_; }

private:
    int fd_;
    std::string pending_;
    std::vector<std::string> lines_;
};

TEST_F(ModemdEndToEnd, GnssSessionFixAndNmeaLink) {
    const std::string link = dir.path() + "/nmea";
    startBoth({"--fix", kFix, "--fix-after", "1"},
              {"--no-qmi-proxy", "--gnss", "--gnss-mode", "standalone", "--gnss-nmea", "gga,rmc,gsa", "--nmea-link", link});
    ASSERT_TRUE(daemon.waitFor("position session 0 started")) << daemon.output();

    // The link carries the modem's sentences unchanged: no fix first, then the emulator's.
    LinkReader reader(link);
    ASSERT_TRUE(reader.ok());
    std::string line;
    ASSERT_TRUE(reader.lineStarting("$GPGGA,", &line));
    bool fixed = false;
    while (!fixed && reader.lineStarting("$GPGGA,", &line)) fixed = contains(line, ",4807.0380,N,01131.0020,E,1,07,");
    EXPECT_TRUE(fixed) << line;
    ASSERT_TRUE(reader.lineStarting("$GPGSA,A,3,", &line));
    for (const std::string &l : reader.lines()) {
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l.substr(l.size() - 2), "\r\n") << l;
        EXPECT_TRUE(nmeatest::checksumHolds(l.substr(0, l.size() - 2))) << l;
        EXPECT_TRUE(l.rfind("$GPGGA,", 0) == 0 || l.rfind("$GPRMC,", 0) == 0 || l.rfind("$GPGSA,", 0) == 0)
            << "only the types modemd asked for: " << l;
    }

    const testchild::Result fix = ctl({"--json", "gnss", "fix", "--wait", "20"});
    EXPECT_EQ(fix.exitCode, 0) << fix.out << fix.err;
    for (const char *p : {"\"latitude\":48.117300", "\"longitude\":11.516700", "\"altitude_m\":545.4",
                          "\"satellite_ids\":\"5,13,15,18,20,24,29\",\"satellites_used\":[{\"id\":5},{\"id\":13}", "\"horizontal_uncertainty_m\":5.0", "\"utc_time\":\""})
        EXPECT_TRUE(contains(fix.out, p)) << p << " in " << fix.out;

    // The session runs with the radio in low-power mode: LOC needs no cellular side.
    ASSERT_EQ(ctl({"dms", "set-operating-mode", "low-power"}).exitCode, 0);
    const testchild::Result status = ctl({"gnss", "status"});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_TRUE(contains(status.out, "Operation mode: standalone (4)\n")) << status.out;
    EXPECT_TRUE(contains(status.out, "Session: running\n")) << status.out;
    EXPECT_TRUE(contains(status.out, "Last fix age: ")) << status.out;

    // An application stops the session: no reports; it starts it again.
    EXPECT_EQ(ctl({"gnss", "stop"}).exitCode, 0);
    const testchild::Result none = ctl({"gnss", "fix", "--wait", "3"});
    EXPECT_EQ(none.exitCode, 7) << none.out << none.err;
    EXPECT_TRUE(contains(none.err, "no position report")) << none.err;
    EXPECT_EQ(ctl({"gnss", "start"}).exitCode, 0);
    EXPECT_EQ(ctl({"gnss", "fix", "--wait", "20"}).exitCode, 0);
}

TEST_F(ModemdEndToEnd, GnssSessionComesBackWithTheDevice) {
    // Requests 1 to 3 are modemd's setup (register, NMEA types, start); the 4th makes the device vanish.
    startBoth({"--fix", kFix, "--fault", "vanish@4", "--vanish-ms", "500"}, {"--no-qmi-proxy", "--gnss"});
    ASSERT_TRUE(daemon.waitFor("position session 0 started")) << daemon.output();
    EXPECT_EQ(ctl({"gnss", "fix", "--wait", "20"}).exitCode, 0);
    ctl({"dms", "ids"}); // the 4th request: the device goes away
    ASSERT_TRUE(daemon.waitFor("open again")) << daemon.output();
    ASSERT_TRUE(daemon.waitFor("position session 0 started")) << daemon.output();
    const testchild::Result fix = ctl({"--json", "gnss", "fix", "--wait", "20"});
    EXPECT_EQ(fix.exitCode, 0) << fix.out << fix.err;
    EXPECT_TRUE(contains(fix.out, "\"latitude\":48.117300")) << fix.out;
}

TEST_F(ModemdEndToEnd, AStalledNmeaReaderNeverStopsModemd) {
    const std::string link = dir.path() + "/nmea";
    // Ten reports a second with every sentence type: the terminal's buffer fills within seconds.
    startBoth({"--fix", kFix}, {"--no-qmi-proxy", "--gnss-interval", "100", "--gnss-nmea", "31", "--nmea-link", link});
    const int stalled = open(link.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK); // opened, never read
    ASSERT_GE(stalled, 0);
    ASSERT_TRUE(daemon.waitFor("NMEA link: its reader does not keep up", 60000)) << daemon.output();
    const testchild::Result ids = ctl({"dms", "ids"});
    EXPECT_EQ(ids.exitCode, 0) << ids.err;
    EXPECT_TRUE(contains(ids.out, std::string("IMEI: ") + profile::kImei)) << ids.out;
    EXPECT_EQ(ctl({"gnss", "fix", "--wait", "20"}).exitCode, 0);
    close(stalled);
    const std::string log = stopDaemon();
    EXPECT_TRUE(contains(log, " dropped (not read)")) << log;
}

} // namespace
