// modemd --connect on qmuxsim, in the test's private network namespace with the tun interface
// wwan0: the interface gets the address, default route and MTU modemd read from the modem, the DNS
// file and the hook's environment carry them, and SIGTERM removes all of it. One qmuxsim and one
// modemd for the whole case.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "child.hpp"
#include "netns_support.hpp"

namespace {

using testchild::Child;

std::vector<std::string> target(std::vector<std::string> argv) {
    return testchild::underEmulator(E2E_EMULATOR, std::move(argv));
}

TEST(ModemdConnect, ConfiguresTheInterfaceAndSigtermRemovesIt) {
    char tmpl[] = "/tmp/modemd-connect-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string hook = dir + "/hook";
    std::ofstream(hook) << "#!/bin/sh\nenv | grep '^MODEMD_' | sort > \"" << dir << "/$1.$MODEMD_FAMILY.tmp\" && mv \"" << dir
                        << "/$1.$MODEMD_FAMILY.tmp\" \"" << dir << "/$1.$MODEMD_FAMILY\"\n";
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    std::ofstream(dir + "/home.conf") << "apn=internet.example\ninterface=wwan0\nip-family=4\nroute-metric=700\n"
                                      << "dns-file=" << dir << "/run/resolv.conf\nhook=" << hook << "\nretry-min=1\n";
    mkdir((dir + "/ipc").c_str(), 0700);

    Child sim;
    ASSERT_TRUE(sim.start(target({QMUXSIM_PATH})));
    std::string pty;
    ASSERT_TRUE(sim.readLine(&pty)) << sim.output();
    Child modemd;
    ASSERT_TRUE(modemd.start(target({MODEMD_PATH, "--device", pty, "--no-qmi-proxy", "--connect", dir + "/home.conf"}),
                             {"MODEMAPI_IPC_DIR=" + dir + "/ipc", "MODEMD_SYSFS_ROOT=" + dir + "/sys"}));
    // What modemd read from Get Current Settings and applied, as it logs it.
    ASSERT_TRUE(modemd.waitFor("IPv4 up: ", 60000)) << modemd.output();
    const std::string &log = modemd.output();
    std::smatch m;
    const std::string upLine = log.substr(log.find("IPv4 up: "));
    ASSERT_TRUE(std::regex_search(upLine, m, std::regex("IPv4 up: ([0-9.]+)/([0-9]+) via ([0-9.]+|\\(none\\)), MTU ([0-9]+)")))
        << upLine;
    const std::string address = m[1], prefix = m[2], gateway = m[3], mtu = m[4];
    EXPECT_TRUE(netns::contains(log, "no raw-IP switch")) << log;

    EXPECT_EQ(netns::globalAddresses(), R"([{"family":"inet","local":")" + address + R"(","prefixlen":)" + prefix + "}]");
    if (gateway != "(none)") {
        EXPECT_EQ(netns::defaultRoutes(), R"([{"dst":"default","gateway":")" + gateway +
                                              R"(","protocol":"static","metric":700}])");
    }
    // The modem's MTU when it gave one and the kernel took it (qemu-user passes IFLA_MTU on unconverted, so
    // a big-endian target's is refused and logged); the interface's own otherwise.
    if (mtu != "0" && !netns::contains(log, "the kernel refused MTU")) EXPECT_EQ(netns::linkState(), R"({"up":true,"mtu":)" + mtu + "}");
    else EXPECT_TRUE(netns::contains(netns::linkState(), R"({"up":true,)"));
    const std::string hookEnv = netns::waitForFile(dir + "/up.4");
    EXPECT_TRUE(netns::contains(hookEnv, "MODEMD_ADDRESS=" + address + "\n")) << hookEnv;
    EXPECT_TRUE(netns::contains(hookEnv, "MODEMD_CONNECTION=home\nMODEMD_DNS=")) << hookEnv;
    EXPECT_TRUE(netns::contains(hookEnv, "MODEMD_EVENT=up\nMODEMD_FAMILY=4\n")) << hookEnv;
    EXPECT_TRUE(netns::contains(hookEnv, "MODEMD_INTERFACE=wwan0\n")) << hookEnv;
    EXPECT_TRUE(netns::contains(netns::fileText(dir + "/run/resolv.conf"), "# written by modemd for connection home\n"));

    // SIGTERM: the session stopped, the address and route gone, the link down, the DNS file removed.
    int status = modemd.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(netns::globalAddresses(), "[]");
    EXPECT_EQ(netns::defaultRoutes(), "[]");
    EXPECT_TRUE(netns::contains(netns::linkState(), R"("up":false)"));
    struct stat st{};
    EXPECT_NE(stat((dir + "/run/resolv.conf").c_str(), &st), 0);
    EXPECT_TRUE(netns::contains(netns::waitForFile(dir + "/down.4"), "MODEMD_EVENT=down\n"));
    // Start Network, then Stop Network at SIGTERM, as the emulator logs them.
    EXPECT_TRUE(sim.waitFor("WDS 0x0021 ")) << sim.output();
    EXPECT_TRUE(netns::contains(sim.output(), "WDS 0x0020 ")) << sim.output();
    sim.stop();
    (void)!system(("rm -rf " + dir).c_str());
}

} // namespace
