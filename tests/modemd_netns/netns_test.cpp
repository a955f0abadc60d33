// The connection manager's host side for real, in a private network namespace made at start, with a
// tun interface "wwan0" standing for the modem's (a tun device has qmi_wwan raw-IP's link type and
// flags): the rtnetlink changes as `ip -j` shows them, the kernel's refusals, and a manager driven
// by a scripted modem configuring the interface, the DNS file and the hook, removing it all after a
// drop and restoring it, and taking everything down. Exits 77 (skipped) where the namespace or the
// tun device cannot be made, saying why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "connection_host.hpp"
#include "connmgr.hpp"
#include "netlink.hpp"
#include "netns_support.hpp"

namespace {

// False where the kernel never sees the MTU we send: qemu-user's netlink translation passes IFLA_MTU
// on unconverted, so a big-endian target's MTU arrives byte-swapped and is refused. The MTU is then
// left out of these tests, which check the rest.
bool g_mtuSettable = true;
std::uint32_t testMtu() { return g_mtuSettable ? 1430 : 0; }
std::string mtuShown() { return g_mtuSettable ? "1430" : "1500"; }

using netns::defaultRoutes;
using netns::fileText;
using netns::globalAddresses;
using netns::linkState;
using netns::waitForFile;

modemd::IpAddress ip(const char *text, int prefix) {
    modemd::IpAddress a;
    EXPECT_TRUE(modemd::parseAddress(text, &a));
    a.prefix = static_cast<std::uint8_t>(prefix);
    return a;
}

TEST(NetlinkInNamespace, ChangesShowInIpAndRefusalsComeBack) {
    const int index = modemd::interfaceIndex("wwan0");
    ASSERT_GT(index, 0);
    modemd::Netlink nl;
    ASSERT_TRUE(nl.open()) << std::strerror(errno);
    EXPECT_EQ(nl.setLink(index, true, testMtu()), 0);
    EXPECT_EQ(nl.changeAddress(true, index, ip("10.64.12.34", 30)), 0);
    EXPECT_EQ(nl.changeAddress(true, index, ip("2001:db8:1:2::5", 64)), 0);
    EXPECT_EQ(nl.changeDefaultRoute(true, index, ip("10.64.12.33", 32), 700), 0);
    EXPECT_EQ(nl.changeDefaultRoute(true, index, ip("2001:db8:1:2::1", 64), 700), 0);
    EXPECT_EQ(linkState(), R"({"up":true,"mtu":)" + mtuShown() + "}");
    EXPECT_EQ(globalAddresses(), R"([{"family":"inet","local":"10.64.12.34","prefixlen":30},)"
                                 R"({"family":"inet6","local":"2001:db8:1:2::5","prefixlen":64}])");
    EXPECT_EQ(defaultRoutes(), R"([{"dst":"default","gateway":"10.64.12.33","protocol":"static","metric":700},)"
                               R"({"dst":"default","gateway":"2001:db8:1:2::1","protocol":"static","metric":700}])");
    // The kernel's refusals: the same address again, a route through a gateway it cannot reach, an
    // interface that is not there.
    EXPECT_EQ(nl.changeAddress(true, index, ip("10.64.12.34", 30)), -EEXIST);
    // qemu-user hands the kernel's acknowledgement over untranslated: on MIPS, whose ENETUNREACH is not
    // the host's, the host's number (101) arrives.
    const int unreachable = nl.changeDefaultRoute(true, index, ip("192.0.2.1", 32), 5);
    EXPECT_TRUE(unreachable == -ENETUNREACH || unreachable == -101) << unreachable;
    EXPECT_EQ(nl.setLink(9999, true, 0), -ENODEV);

    EXPECT_EQ(nl.changeDefaultRoute(false, index, ip("10.64.12.33", 32), 700), 0);
    EXPECT_EQ(nl.changeDefaultRoute(false, index, ip("2001:db8:1:2::1", 64), 700), 0);
    EXPECT_EQ(nl.changeAddress(false, index, ip("10.64.12.34", 30)), 0);
    EXPECT_EQ(nl.changeAddress(false, index, ip("2001:db8:1:2::5", 64)), 0);
    EXPECT_EQ(nl.setLink(index, false, g_mtuSettable ? 1500 : 0), 0);
    EXPECT_EQ(globalAddresses(), "[]");
    EXPECT_EQ(defaultRoutes(), "[]");
    EXPECT_EQ(linkState(), R"({"up":false,"mtu":1500})");
}

// A scripted modem: each QMI request is answered after the host carried out the actions before it.
struct Modem {
    std::vector<modemd::Action> asked;
    modemd::SessionSettings settings[2];
    int starts = 0;

    static bool qmi(void *ctx, modemd::ConnectionManager &, const modemd::Action &a) {
        static_cast<Modem *>(ctx)->asked.push_back(a);
        return true;
    }
    static void log(void *, int, const char *) {}

    void answerAll(modemd::ConnectionManager &m, modemd::ConnectionHost &host, long long now) {
        for (int round = 0; round < 20; ++round) {
            host.drain(now);
            if (asked.empty()) return;
            const std::vector<modemd::Action> now_asked = std::move(asked);
            asked.clear();
            for (const modemd::Action &a : now_asked) {
                const int i = static_cast<int>(a.family);
                switch (a.kind) {
                case modemd::Action::Kind::SetDataFormat: m.dataFormatAnswer(true, a.flag, now); break;
                case modemd::Action::Kind::SetIpFamily: m.ipFamilyAnswer(a.family, a.attempt, true, now); break;
                case modemd::Action::Kind::StartNetwork:
                    ++starts;
                    m.startAnswer(a.family, a.attempt, true, false, 7, modemd::CallEnd{}, now);
                    break;
                case modemd::Action::Kind::GetSettings: m.settingsAnswer(a.family, a.attempt, true, settings[i], now); break;
                case modemd::Action::Kind::StopNetwork: m.stopAnswer(a.family, now); break;
                default: break;
                }
            }
        }
    }
};

TEST(ConnectionInNamespace, ConfiguresWhatTheModemGaveRemovesItOnADropAndRestoresIt) {
    char tmpl[] = "/tmp/modemd-netns-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // The sysfs tree with wwan0's raw-IP switch, and a hook that records its environment per event.
    ASSERT_EQ(system(("mkdir -p " + dir + "/sys/class/net/wwan0/qmi && echo N > " + dir + "/sys/class/net/wwan0/qmi/raw_ip").c_str()), 0);
    const std::string hook = dir + "/hook";
    std::ofstream(hook) << "#!/bin/sh\nenv | grep '^MODEMD_' | sort > \"" << dir << "/$1.$MODEMD_FAMILY.tmp\" && mv \""
                        << dir << "/$1.$MODEMD_FAMILY.tmp\" \"" << dir << "/$1.$MODEMD_FAMILY\"\n";
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);

    modemd::ConnectionConfig config;
    std::string why;
    ASSERT_TRUE(modemd::parseConnectionConfig("apn=internet.example\nip-family=4v6\nroute-metric=700\nhook=" + hook +
                                                  "\ndns-file=" + dir + "/run/wwan0/resolv.conf\nretry-jitter=0\n",
                                              "home", dir, &config, &why))
        << why;
    modemd::ConnectionManager manager(config, 1);
    Modem modem;
    modem.settings[0].address = ip("10.64.12.34", 30);
    modem.settings[0].gateway = ip("10.64.12.33", 32);
    modem.settings[0].dns[0] = ip("10.64.0.1", 32);
    modem.settings[0].dns[1] = ip("10.64.0.2", 32);
    modem.settings[0].mtu = testMtu();
    modem.settings[1].address = ip("2001:db8:1:2::5", 64);
    modem.settings[1].gateway = ip("2001:db8:1:2::1", 64);
    modem.settings[1].dns[0] = ip("2001:db8::53", 128);
    modem.settings[1].mtu = testMtu();
    modemd::ConnectionHost host(manager, "wwan0", dir + "/sys", Modem::log, Modem::qmi, &modem);
    long long now = 1000;
    manager.deviceUp(now);
    manager.up(now);
    modem.answerAll(manager, host, now);

    EXPECT_EQ(manager.state(), modemd::ConnState::Up);
    EXPECT_EQ(fileText(dir + "/sys/class/net/wwan0/qmi/raw_ip"), "Y\n");
    EXPECT_EQ(linkState(), R"({"up":true,"mtu":)" + mtuShown() + "}");
    EXPECT_EQ(globalAddresses(), R"([{"family":"inet","local":"10.64.12.34","prefixlen":30},)"
                                 R"({"family":"inet6","local":"2001:db8:1:2::5","prefixlen":64}])");
    EXPECT_EQ(defaultRoutes(), R"([{"dst":"default","gateway":"10.64.12.33","protocol":"static","metric":700},)"
                               R"({"dst":"default","gateway":"2001:db8:1:2::1","protocol":"static","metric":700}])");
    EXPECT_EQ(fileText(dir + "/run/wwan0/resolv.conf"),
              "# written by modemd for connection home\nnameserver 10.64.0.1\nnameserver 10.64.0.2\nnameserver 2001:db8::53\n");
    EXPECT_EQ(waitForFile(dir + "/up.4"), "MODEMD_ADDRESS=10.64.12.34\nMODEMD_CONNECTION=home\nMODEMD_DNS=10.64.0.1 10.64.0.2\n"
                                          "MODEMD_EVENT=up\nMODEMD_FAMILY=4\nMODEMD_GATEWAY=10.64.12.33\nMODEMD_INTERFACE=wwan0\n"
                                          + std::string(g_mtuSettable ? "MODEMD_MTU=1430\n" : "") +
                                          "MODEMD_PREFIX=30\nMODEMD_STATE=up\n");
    EXPECT_NE(waitForFile(dir + "/up.6").find("MODEMD_ADDRESS=2001:db8:1:2::5\n"), std::string::npos);

    // IPv4 drops: its address and route go, IPv6's stay; the DNS file keeps IPv6's server.
    modem.settings[0].address = ip("10.64.12.38", 30);
    modem.settings[0].gateway = ip("10.64.12.37", 32);
    manager.packetStatus(modemd::Family::V4, false, modemd::CallEnd{1, 2, 204}, now);
    host.drain(now);
    EXPECT_EQ(globalAddresses(), R"([{"family":"inet6","local":"2001:db8:1:2::5","prefixlen":64}])");
    EXPECT_EQ(defaultRoutes(), R"([{"dst":"default","gateway":"2001:db8:1:2::1","protocol":"static","metric":700}])");
    EXPECT_EQ(fileText(dir + "/run/wwan0/resolv.conf"), "# written by modemd for connection home\nnameserver 2001:db8::53\n");
    EXPECT_NE(waitForFile(dir + "/down.4").find("MODEMD_REASON=dropped\n"), std::string::npos);
    // Dialled again at once (after a second): the new address.
    now += modemd::ConnectionManager::kAtOnceMs;
    manager.tick(now);
    modem.answerAll(manager, host, now);
    EXPECT_EQ(modem.starts, 3);
    EXPECT_EQ(globalAddresses(), R"([{"family":"inet","local":"10.64.12.38","prefixlen":30},)"
                                 R"({"family":"inet6","local":"2001:db8:1:2::5","prefixlen":64}])");
    EXPECT_EQ(defaultRoutes(), R"([{"dst":"default","gateway":"10.64.12.37","protocol":"static","metric":700},)"
                               R"({"dst":"default","gateway":"2001:db8:1:2::1","protocol":"static","metric":700}])");

    // Taken down (SIGTERM): nothing of it stays.
    manager.down(now);
    modem.answerAll(manager, host, now);
    EXPECT_EQ(globalAddresses(), "[]");
    EXPECT_EQ(defaultRoutes(), "[]");
    EXPECT_EQ(linkState(), R"({"up":false,"mtu":)" + mtuShown() + "}");
    struct stat st{};
    EXPECT_NE(::stat((dir + "/run/wwan0/resolv.conf").c_str(), &st), 0);
    EXPECT_FALSE(manager.stopping());
    for (int i = 0; i < 100; ++i) {
        host.reap();
        usleep(10000);
    }
    (void)!system(("rm -rf " + dir).c_str());
}

} // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (::unshare(CLONE_NEWNET) != 0) {
        std::printf("skipped: cannot make a private network namespace: %s\n", std::strerror(errno));
        return 77;
    }
    const int tun = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ifreq request{};
    std::strncpy(request.ifr_name, "wwan0", IFNAMSIZ - 1);
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    if (tun < 0 || ::ioctl(tun, TUNSETIFF, &request) != 0) {
        std::printf("skipped: cannot make a tun interface: %s\n", std::strerror(errno));
        return 77;
    }
    if (std::system("ip -V >/dev/null 2>&1 && jq --version >/dev/null 2>&1") != 0) {
        std::printf("skipped: ip (iproute2) and jq are needed to read the interface back\n");
        return 77;
    }
    {
        modemd::Netlink probe;
        if (probe.open() && probe.setLink(modemd::interfaceIndex("wwan0"), false, 1500) == -EINVAL) {
            g_mtuSettable = false;
            std::printf("note: the kernel refuses the MTU as sent (qemu-user's netlink translation leaves IFLA_MTU "
                        "unconverted); the MTU is left out\n");
        }
    }
    // The device stays open (carrier) for the whole run.
    return RUN_ALL_TESTS();
}
