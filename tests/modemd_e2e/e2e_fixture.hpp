// The end-to-end fixture: qmuxsim on a pseudo-terminal (with a link in a scratch directory of the
// test's own), modemd on it with its socket directory there, and modemctl and other clients run
// against them.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "child.hpp"
#include "line_between.hpp"
#include "modem_profile.hpp"
#include "schema_check.hpp"

namespace e2e {

namespace profile = qmuxsim::profile;
using testchild::Child;

const std::string kQmuxsim = QMUXSIM_PATH;
const std::string kModemd = MODEMD_PATH;
const std::string kModemctl = MODEMCTL_PATH;
const std::string kListener = NMEA_LISTENER_PATH;
const std::string kStateListener = STATE_LISTENER_PATH;
const std::string kQmicli = QMICLI_PATH;

// A program built for the target: under the target's emulator on cross builds (E2E_EMULATOR holds
// its words joined by '|'), itself otherwise.
inline std::vector<std::string> target(std::vector<std::string> argv) {
    return testchild::underEmulator(E2E_EMULATOR, std::move(argv));
}

inline bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The first line of modemd's log (standard output and error, not on a terminal) without its level
// ("modemd: warning: ..."); empty when every line has one.
inline std::string lineWithoutLevel(const std::string &log) {
    static const char *const kLevels[] = {"error", "warning", "notice", "info", "debug"};
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        bool levelled = false;
        for (const char *level : kLevels) levelled = levelled || line.rfind(std::string("modemd: ") + level + ": ", 0) == 0;
        if (!levelled) return line;
    }
    return "";
}

// A directory of the test's own: the emulator's link and the socket directory (0700) inside it.
class Scratch {
public:
    Scratch() {
        char tmpl[] = "/tmp/modemd-e2e-XXXXXX";
        path_ = mkdtemp(tmpl);
        ipc_ = path_ + "/ipc";
        mkdir(ipc_.c_str(), 0700);
    }
    ~Scratch() { (void)!system(("rm -rf " + path_).c_str()); }
    std::string link() const { return path_ + "/modem"; }
    const std::string &path() const { return path_; }
    std::string emulatorLink() const { return path_ + "/emulator"; }
    const std::string &ipc() const { return ipc_; }

private:
    std::string path_, ipc_;
};

class ModemdEndToEnd : public ::testing::Test {
protected:
    Scratch dir;
    Child sim, daemon;
    std::string pty; // the emulator's pseudo-terminal

    // Starts the emulator (with its options) and modemd on it (with its options: by default it
    // leaves the machine's one libqmi proxy name alone); false when either did not come up.
    void startBoth(const std::vector<std::string> &simOptions = {},
                   const std::vector<std::string> &daemonOptions = {"--no-qmi-proxy"}) {
        std::vector<std::string> argv = {kQmuxsim, "--link", dir.link()};
        argv.insert(argv.end(), simOptions.begin(), simOptions.end());
        ASSERT_TRUE(sim.start(target(argv)));
        ASSERT_TRUE(sim.readLine(&pty));
        ASSERT_EQ(pty.rfind("/dev/", 0), 0u) << pty;
        std::vector<std::string> daemonArgv = {kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc()};
        daemonArgv.insert(daemonArgv.end(), daemonOptions.begin(), daemonOptions.end());
        ASSERT_TRUE(daemon.start(target(daemonArgv)));
        ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    }

    // The emulator, a line of the test's own between it and modemd, and modemd on that line.
    void startWithLineBetween(LineBetween &line, const std::vector<std::string> &simOptions = {}) {
        std::vector<std::string> argv = {kQmuxsim, "--link", dir.emulatorLink()};
        argv.insert(argv.end(), simOptions.begin(), simOptions.end());
        ASSERT_TRUE(sim.start(target(argv)));
        ASSERT_TRUE(sim.readLine(&pty));
        ASSERT_TRUE(line.start(dir.link(), dir.emulatorLink()));
        ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"})));
        ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    }

    testchild::Result ctl(const std::vector<std::string> &args) {
        std::vector<std::string> argv = {kModemctl, "--ipc-dir", dir.ipc()};
        argv.insert(argv.end(), args.begin(), args.end());
        testchild::Result r = testchild::run(target(argv));
        const std::string why = schemacheck::checkOutput(args, r.out); // --json output against its schema
        EXPECT_TRUE(why.empty()) << why;
        return r;
    }

    // Stops modemd and returns everything it said.
    std::string stopDaemon() {
        daemon.signal(SIGTERM);
        std::string line;
        while (daemon.readLine(&line, 3000)) {
        }
        daemon.stop();
        return daemon.output();
    }
};

} // namespace e2e
