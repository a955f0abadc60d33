// The host side of a data connection: the network interface's link, addresses, default routes and
// MTU through rtnetlink, with messages built and read here (the cross targets have no netlink
// library), and qmi_wwan's raw-IP switch and the interface of a QMUX device through sysfs.
// Every change asks for the kernel's acknowledgement; a refusal comes back as -errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace modemd {

// An address with its prefix length; family 4 or 6, bytes in network order (v4: the first 4).
struct IpAddress {
    std::uint8_t family = 0;
    std::uint8_t bytes[16] = {};
    std::uint8_t prefix = 0;

    bool valid() const { return family == 4 || family == 6; }
    std::size_t size() const { return family == 6 ? 16 : 4; }
    bool operator==(const IpAddress &o) const;
    bool operator!=(const IpAddress &o) const { return !(*this == o); }
};
// "10.64.12.34" or "2001:db8::5" (no prefix); "" for an invalid address.
std::string addressText(const IpAddress &a);
// Parses the text forms above; false when it is neither.
bool parseAddress(const char *text, IpAddress *pOut);

namespace rtnl {

constexpr std::uint16_t kNewLink = 16, kNewAddr = 20, kDelAddr = 21, kNewRoute = 24, kDelRoute = 25;
constexpr std::size_t kLargestChange = 128;

// The messages of the changes, with NLM_F_REQUEST|NLM_F_ACK (and CREATE|EXCL for additions), into
// out (room bytes); each returns the length, 0 when the room is too small.
// Link up or down, and the MTU with it unless mtu is 0.
std::size_t link(std::uint8_t *out, std::size_t room, std::uint32_t seq, int ifindex, bool up, std::uint32_t mtu);
// An address (IPv4: local and peer the address itself; IPv6 with IFA_F_NODAD).
std::size_t address(std::uint8_t *out, std::size_t room, std::uint32_t seq, bool add, int ifindex, const IpAddress &a);
// The default route of the address family of gateway, through it, with that metric.
std::size_t defaultRoute(std::uint8_t *out, std::size_t room, std::uint32_t seq, bool add, int ifindex,
                         const IpAddress &gateway, std::uint32_t metric);

// Looks in the n bytes received for the kernel's answer (NLMSG_ERROR) to request seq. True when
// found, with 0 or -errno in *pError; false when the bytes hold no answer to it. Bounded by n.
bool findAck(const std::uint8_t *buf, std::size_t n, std::uint32_t seq, int *pError);

} // namespace rtnl

// An rtnetlink socket that makes one change at a time and waits (bounded) for its acknowledgement.
class Netlink {
public:
    Netlink() = default;
    ~Netlink() { close(); }
    Netlink(const Netlink &) = delete;
    Netlink &operator=(const Netlink &) = delete;

    // False with errno when the socket cannot be opened.
    bool open();
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Each returns 0, or -errno (the kernel's refusal, or the socket's failure; -ETIMEDOUT when no
    // answer came within the wait).
    int setLink(int ifindex, bool up, std::uint32_t mtu);
    int changeAddress(bool add, int ifindex, const IpAddress &a);
    int changeDefaultRoute(bool add, int ifindex, const IpAddress &gateway, std::uint32_t metric);

    static constexpr int kAnswerWaitMs = 2000;

private:
    int exchange(const std::uint8_t *message, std::size_t n, std::uint32_t seq);
    std::uint32_t nextSeq() { return ++seq_ == 0 ? ++seq_ : seq_; }

    int fd_ = -1;
    std::uint32_t seq_ = 0;
};

// The network interface index of name, 0 when there is none.
int interfaceIndex(const std::string &name);

// The network interface of the USB interface of the QMUX control device devicePath: the single entry
// of SYSFS/class/usbmisc/NAME/device/net (older kernels: class/usb/NAME/...). "" when none.
std::string findNetworkInterface(const std::string &devicePath, const std::string &sysfsRoot);

// qmi_wwan's raw-IP switch (SYSFS/class/net/IFACE/qmi/raw_ip), written only where it differs.
enum class RawIpResult { Set, NoSwitch, Failed };
RawIpResult setRawIp(const std::string &sysfsRoot, const std::string &iface, bool on, std::string *pWhy);

} // namespace modemd
