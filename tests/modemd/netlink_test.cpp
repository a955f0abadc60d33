// The rtnetlink messages built for the connection manager, byte for byte against those the kernel
// was seen to take (ifindex 2, qmi-connectivity §3.4), and the reading of its answers bounded by
// what was received. Netlink fields are in host order: the recorded little-endian bytes are turned
// into the host's before comparing, so big-endian hosts check the same messages.
#include <gtest/gtest.h>

#include <endian.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "netlink.hpp"

namespace {

std::vector<std::uint8_t> hex(const char *text) {
    std::vector<std::uint8_t> out;
    std::istringstream in(text);
    unsigned v;
    while (in >> std::hex >> v) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

void swapAt(std::vector<std::uint8_t> &m, std::size_t at, std::size_t width) {
    if (at + width <= m.size()) std::reverse(m.begin() + static_cast<long>(at), m.begin() + static_cast<long>(at + width));
}

// The recorded little-endian message in host order: header, the body's fixed part, the attributes'
// lengths and types, and the attributes that are host integers (MTU, flags, interface, metric).
std::vector<std::uint8_t> hostOrder(std::vector<std::uint8_t> m) {
    if (BYTE_ORDER == LITTLE_ENDIAN) return m;
    const std::uint16_t type = static_cast<std::uint16_t>(m[4] | m[5] << 8);
    for (auto [at, w] : {std::pair<int, int>{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}}) swapAt(m, at, w);
    std::size_t body = 16;
    if (type == modemd::rtnl::kNewLink) {
        for (auto [at, w] : {std::pair<int, int>{2, 2}, {4, 4}, {8, 4}, {12, 4}}) swapAt(m, body + at, w);
        body += 16;
    } else if (type == modemd::rtnl::kNewAddr || type == modemd::rtnl::kDelAddr) {
        swapAt(m, body + 4, 4);
        body += 8;
    } else {
        swapAt(m, body + 8, 4);
        body += 12;
    }
    while (body + 4 <= m.size()) {
        const std::size_t len = m[body] | m[body + 1] << 8;
        const std::size_t attr = m[body + 2] | m[body + 3] << 8;
        swapAt(m, body, 2);
        swapAt(m, body + 2, 2);
        const bool integer = type == modemd::rtnl::kNewLink ? attr == 4
                             : (type == modemd::rtnl::kNewAddr || type == modemd::rtnl::kDelAddr) ? attr == 8
                                                                                                   : attr == 4 || attr == 6;
        if (integer) swapAt(m, body + 4, 4);
        body += (len + 3) & ~std::size_t{3};
    }
    return m;
}

modemd::IpAddress ip(const char *text, int prefix) {
    modemd::IpAddress a;
    EXPECT_TRUE(modemd::parseAddress(text, &a));
    a.prefix = static_cast<std::uint8_t>(prefix);
    return a;
}

TEST(Rtnetlink, MessagesAreTheOnesTheKernelTook) {
    using namespace modemd::rtnl;
    using Bytes = std::vector<std::uint8_t>;
    std::uint8_t m[kLargestChange];
    auto held = [&m](std::size_t n) { return Bytes(m, m + n); };
    const struct {
        const char *what;
        Bytes built;
        const char *expected;
    } cases[] = {
        {"link mtu 1430 + up", held(link(m, sizeof m, 1, 2, true, 1430)),
         "28 00 00 00 10 00 05 00 01 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00 08 00 04 00 96 05 00 00"},
        {"addr 10.64.12.34/30", held(address(m, sizeof m, 2, true, 2, ip("10.64.12.34", 30))),
         "28 00 00 00 14 00 05 06 02 00 00 00 00 00 00 00 02 1e 00 00 02 00 00 00 08 00 02 00 0a 40 0c 22 08 00 01 00 0a 40 0c 22"},
        {"default via .33", held(defaultRoute(m, sizeof m, 3, true, 2, ip("10.64.12.33", 32), 700)),
         "34 00 00 00 18 00 05 06 03 00 00 00 00 00 00 00 02 00 00 00 fe 04 00 01 00 00 00 00 08 00 05 00 0a 40 0c 21 08 00 04 00 02 00 00 00 08 00 06 00 bc 02 00 00"},
        {"addr 2001:db8:1:2::5/64", held(address(m, sizeof m, 4, true, 2, ip("2001:db8:1:2::5", 64))),
         "34 00 00 00 14 00 05 06 04 00 00 00 00 00 00 00 0a 40 02 00 02 00 00 00 14 00 01 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05 08 00 08 00 02 00 00 00"},
        {"::/0 via 2001:db8:1:2::1", held(defaultRoute(m, sizeof m, 5, true, 2, ip("2001:db8:1:2::1", 64), 700)),
         "40 00 00 00 18 00 05 06 05 00 00 00 00 00 00 00 0a 00 00 00 fe 04 00 01 00 00 00 00 14 00 05 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 01 08 00 04 00 02 00 00 00 08 00 06 00 bc 02 00 00"},
        {"del default route v4", held(defaultRoute(m, sizeof m, 8, false, 2, ip("10.64.12.33", 32), 700)),
         "2c 00 00 00 19 00 05 00 08 00 00 00 00 00 00 00 02 00 00 00 fe 04 00 01 00 00 00 00 08 00 05 00 0a 40 0c 21 08 00 04 00 02 00 00 00"},
        {"del 10.64.12.34/30", held(address(m, sizeof m, 9, false, 2, ip("10.64.12.34", 30))),
         "28 00 00 00 15 00 05 00 09 00 00 00 00 00 00 00 02 1e 00 00 02 00 00 00 08 00 02 00 0a 40 0c 22 08 00 01 00 0a 40 0c 22"},
        {"link down", held(link(m, sizeof m, 10, 2, false, 0)),
         "20 00 00 00 10 00 05 00 0a 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 01 00 00 00"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.built, hostOrder(hex(c.expected))) << c.what;
    // A room too small gives nothing rather than a cut message; so does an address of no family.
    EXPECT_EQ(defaultRoute(m, 40, 1, true, 2, ip("2001:db8:1:2::1", 64), 700), 0u);
    EXPECT_EQ(address(m, sizeof m, 1, true, 2, modemd::IpAddress{}), 0u);
}

// The kernel's answer: found by sequence among other messages, its error as -errno; a truncated or
// lying length is never read past.
TEST(Rtnetlink, AnswersAreFoundBySequenceWithinWhatCame) {
    auto ack = [](std::uint32_t seq, std::int32_t error) {
        std::vector<std::uint8_t> m(36, 0);
        const std::uint32_t len = 36;
        const std::uint16_t type = 2;
        std::memcpy(&m[0], &len, 4);
        std::memcpy(&m[4], &type, 2);
        std::memcpy(&m[8], &seq, 4);
        std::memcpy(&m[16], &error, 4);
        return m;
    };
    std::vector<std::uint8_t> two = ack(6, -17);
    const std::vector<std::uint8_t> second = ack(7, 0);
    two.insert(two.end(), second.begin(), second.end());
    int error = 1;
    EXPECT_TRUE(modemd::rtnl::findAck(two.data(), two.size(), 6, &error));
    EXPECT_EQ(error, -17);
    EXPECT_TRUE(modemd::rtnl::findAck(two.data(), two.size(), 7, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(modemd::rtnl::findAck(two.data(), two.size(), 8, &error));
    // Cut anywhere: the second answer is not found, nothing is read beyond the bytes given.
    for (std::size_t n = 0; n < two.size(); ++n) {
        std::vector<std::uint8_t> cut(two.begin(), two.begin() + static_cast<long>(n));
        EXPECT_FALSE(modemd::rtnl::findAck(cut.data(), cut.size(), 7, &error)) << n;
    }
    std::vector<std::uint8_t> lying = ack(6, -1);
    const std::uint32_t big = 4096;
    std::memcpy(&lying[0], &big, 4);
    EXPECT_FALSE(modemd::rtnl::findAck(lying.data(), lying.size(), 6, &error));
}

} // namespace

namespace {

// A sysfs tree as the kernel lays out a qmi_wwan modem: the control device's USB interface lists
// its network interface, which has the raw-IP switch.
class QmiSysfs {
public:
    QmiSysfs() {
        char tmpl[] = "/tmp/modemd-qmisysfs-XXXXXX";
        root_ = mkdtemp(tmpl);
        run("mkdir -p ./devices/usb1/1-1/1-1:1.4/net/wwan0/qmi ./class/usbmisc ./class/net && "
            "mkdir ./class/usbmisc/cdc-wdm0 && ln -s ../../../devices/usb1/1-1/1-1:1.4 ./class/usbmisc/cdc-wdm0/device && "
            "ln -s ../../devices/usb1/1-1/1-1:1.4/net/wwan0 ./class/net/wwan0 && "
            "printf 'N\\n' > ./devices/usb1/1-1/1-1:1.4/net/wwan0/qmi/raw_ip");
    }
    ~QmiSysfs() { (void)!system(("rm -rf " + root_).c_str()); }
    // Runs a shell command in the tree's root.
    void run(const std::string &command) {
        ASSERT_EQ(system(("cd " + root_ + " && " + command).c_str()), 0) << command;
    }
    std::string read(const std::string &path) const {
        std::string out;
        if (FILE *f = fopen((root_ + "/" + path).c_str(), "r")) {
            char line[64] = "";
            if (fgets(line, sizeof line, f)) out = line;
            fclose(f);
        }
        return out;
    }
    const std::string &root() const { return root_; }

private:
    std::string root_;
};

TEST(QmiWwanSysfs, TheInterfaceOfTheControlDeviceAndItsRawIpSwitch) {
    QmiSysfs fs;
    EXPECT_EQ(modemd::findNetworkInterface("/dev/cdc-wdm0", fs.root()), "wwan0");
    EXPECT_EQ(modemd::findNetworkInterface("/dev/cdc-wdm1", fs.root()), "");
    std::string why;
    EXPECT_EQ(modemd::setRawIp(fs.root(), "wwan0", true, &why), modemd::RawIpResult::Set) << why;
    EXPECT_EQ(fs.read("class/net/wwan0/qmi/raw_ip"), "Y\n");
    EXPECT_EQ(modemd::setRawIp(fs.root(), "wwan0", false, &why), modemd::RawIpResult::Set) << why;
    EXPECT_EQ(fs.read("class/net/wwan0/qmi/raw_ip"), "N\n");
    // A tun or another driver's interface has no switch: told apart from a failure.
    EXPECT_EQ(modemd::setRawIp(fs.root(), "tun0", true, &why), modemd::RawIpResult::NoSwitch);
    EXPECT_NE(why.find("raw_ip"), std::string::npos);
}

} // namespace
