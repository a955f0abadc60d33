// modemd given something that is not a QMUX device (/dev/null, a regular file, an AT-command
// terminal): it says so once, with what the device sent (escaped), and tries again less and less
// often; a device path that does not exist yet is waited for, said once, and served once it appears.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

std::size_t count(const std::string &text, const std::string &part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A terminal that answers like an AT-command port: it echoes what it is sent, then "ERROR".
class AtTerminal {
public:
    explicit AtTerminal(const std::string &link) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0)
            return;
        // Raw, so that the echo and the answer are exactly ours.
        const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        if (slave >= 0 && tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
        slave_ = slave; // kept open so that the line stays up between modemd's opens
        ok_ = symlink(name, link.c_str()) == 0;
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 100) <= 0) continue;
                std::uint8_t b[512];
                const ssize_t n = read(master_, b, sizeof b);
                if (n <= 0) continue;
                (void)!write(master_, b, static_cast<std::size_t>(n));
                (void)!write(master_, "\r\nERROR\r\n", 9);
            }
        });
    }
    ~AtTerminal() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool ok() const { return ok_; }

private:
    int master_ = -1, slave_ = -1;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(ModemdOnADevice, NotAQmuxDeviceIsSaidOnceWithWhatItSentAndTriedLessOften) {
    Scratch dir;
    const std::string file = dir.path() + "/file";
    std::ofstream(file) << "AT\r\nOK\r\n\x1b[2J";
    AtTerminal at(dir.path() + "/at");
    ASSERT_TRUE(at.ok());
    struct Case {
        std::string path, sent;
        bool watchRetries; // wait for two more tries (said at debug level only)
    };
    const Case cases[] = {
        {"/dev/null", "end of file (it sent: nothing)", true},
        {file, "not a character device (it sent: nothing)", false},
        {dir.path() + "/at", "within 5000 ms (it sent: \\x01", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        testchild::Child daemon;
        ASSERT_TRUE(daemon.start(target({kModemd, "--device", c.path, "--ipc-dir", dir.ipc(), "--no-qmi-proxy", "--verbose"})));
        ASSERT_TRUE(daemon.waitFor("is not a QMUX device", 30000)) << daemon.output();
        // Tried again after 1 s, then 2 s: said at debug level only.
        for (int retry = 0; c.watchRetries && retry < 2; ++retry)
            ASSERT_TRUE(daemon.waitFor("is still not a QMUX device", 30000)) << daemon.output();
        daemon.stop();
        const std::string log = daemon.output();
        EXPECT_EQ(count(log, "warning: " + c.path + " is not a QMUX device"), 1u) << log;
        EXPECT_TRUE(contains(log, c.sent)) << log;
        EXPECT_FALSE(contains(log, "device " + c.path + " open")) << log;
    }
}

TEST_F(ModemdEndToEnd, ADeviceThatIsNotThereYetIsWaitedForAndServedOnceItComes) {
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"})));
    ASSERT_TRUE(daemon.waitFor("cannot open")) << daemon.output();
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    ASSERT_TRUE(sim.readLine(&pty));
    ASSERT_TRUE(daemon.waitFor("open", 30000)) << daemon.output();
    const testchild::Result ids = ctl({"dms", "ids"});
    EXPECT_EQ(ids.exitCode, 0) << ids.err;
    const std::string log = stopDaemon();
    EXPECT_EQ(count(log, "cannot open"), 1u) << log;
}

} // namespace
