// rtnetlink changes and qmi_wwan's sysfs: see netlink.hpp.
#include "netlink.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/if_addr.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace modemd {

bool IpAddress::operator==(const IpAddress &o) const {
    // Only size() bytes are compared, so two IPv4 addresses that differ only in bytes[4..15] are
    // equal; the family check comes first, so both sides have the same size.
    return family == o.family && prefix == o.prefix && std::memcmp(bytes, o.bytes, size()) == 0;
}

std::string addressText(const IpAddress &a) {
    char text[INET6_ADDRSTRLEN] = "";
    // inet_ntop takes AF_INET or AF_INET6, not the 4 and 6 tags kept in family; an invalid family
    // or a failed conversion gives "".
    if (!a.valid() || !inet_ntop(a.family == 6 ? AF_INET6 : AF_INET, a.bytes, text, sizeof text)) return "";
    return text;
}

bool parseAddress(const char *text, IpAddress *pOut) {
    IpAddress a;
    // IPv4 is tried first and fills only 4 bytes, leaving the rest zero; text such as "::1" fails
    // as IPv4 and is then parsed as IPv6.
    if (inet_pton(AF_INET, text, a.bytes) == 1) a.family = 4;
    else if (inet_pton(AF_INET6, text, a.bytes) == 1) a.family = 6;
    else return false;
    // The text carries no prefix, so the address gets a full-length one: 32 for IPv4, 128 for
    // IPv6.
    a.prefix = a.family == 6 ? 128 : 32;
    *pOut = a;
    return true;
}

namespace rtnl {
namespace {

// A message being built in the caller's room; overflow() once anything did not fit.
class Builder {
public:
    Builder(std::uint8_t *out, std::size_t room) : out_(out), room_(room) {}
    void *put(const void *data, std::size_t n) {
        // Each piece takes its size rounded up to 4 bytes, so 6 bytes use 8, with 2 zero bytes of
        // padding. Null data reserves zeroed space. Once a piece does not fit, full_ stays set,
        // and finish refuses the message even if smaller pieces fit later.
        const std::size_t padded = NLMSG_ALIGN(n);
        if (n_ + padded > room_) {
            full_ = true;
            return nullptr;
        }
        void *at = out_ + n_;
        std::memset(out_ + n_, 0, padded);
        if (data) std::memcpy(out_ + n_, data, n);
        n_ += padded;
        return at;
    }
    void attribute(std::uint16_t type, const void *data, std::size_t n) {
        rtattr head{};
        // RTA_LENGTH counts the 4-byte attribute header plus unpadded data: a u32 gives rta_len 8.
        // Any padding comes from put.
        head.rta_len = static_cast<unsigned short>(RTA_LENGTH(n));
        head.rta_type = type;
        // The data is not put when its header did not fit.
        if (!put(&head, sizeof head)) return;
        put(data, n);
    }
    void u32(std::uint16_t type, std::uint32_t v) { attribute(type, &v, sizeof v); }
    // The length into the header; 0 when something did not fit.
    std::size_t finish() {
        // nlmsg_len is patched in last as the total padded length. The write uses memcpy, so out
        // needs no particular alignment. Returns 0 when anything overflowed or not even a header
        // was written.
        if (full_ || n_ < sizeof(nlmsghdr)) return 0;
        const std::uint32_t length = static_cast<std::uint32_t>(n_);
        std::memcpy(out_ + offsetof(nlmsghdr, nlmsg_len), &length, sizeof length);
        return n_;
    }

private:
    std::uint8_t *out_;
    std::size_t room_;
    std::size_t n_ = 0;
    bool full_ = false;
};

void header(Builder &b, std::uint16_t type, std::uint16_t flags, std::uint32_t seq) {
    // nlmsg_len stays 0 until finish fills it in. Every request asks for an acknowledgement, which
    // exchange waits for.
    nlmsghdr h{};
    h.nlmsg_type = type;
    h.nlmsg_flags = static_cast<std::uint16_t>(NLM_F_REQUEST | NLM_F_ACK | flags);
    h.nlmsg_seq = seq;
    b.put(&h, sizeof h);
}

// With EXCL, an addition of something that already exists is refused with EEXIST instead of being
// replaced.
constexpr std::uint16_t kCreate = NLM_F_CREATE | NLM_F_EXCL;
std::uint8_t socketFamily(const IpAddress &a) { return a.family == 6 ? AF_INET6 : AF_INET; }

} // namespace

std::size_t link(std::uint8_t *out, std::size_t room, std::uint32_t seq, int ifindex, bool up, std::uint32_t mtu) {
    Builder b(out, room);
    header(b, RTM_NEWLINK, 0, seq);
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    info.ifi_index = ifindex;
    info.ifi_flags = up ? IFF_UP : 0;
    // Only IFF_UP is marked as changing, so the interface's other flags are left as they are.
    info.ifi_change = IFF_UP;
    b.put(&info, sizeof info);
    if (mtu) b.u32(IFLA_MTU, mtu);
    return b.finish();
}

std::size_t address(std::uint8_t *out, std::size_t room, std::uint32_t seq, bool add, int ifindex, const IpAddress &a) {
    // An invalid address builds nothing; the 0 length makes exchange return -EINVAL.
    if (!a.valid()) return 0;
    Builder b(out, room);
    header(b, add ? RTM_NEWADDR : RTM_DELADDR, add ? kCreate : 0, seq);
    ifaddrmsg msg{};
    msg.ifa_family = socketFamily(a);
    msg.ifa_prefixlen = a.prefix;
    // NODAD is set both in the 8-bit ifa_flags and in the 32-bit IFA_FLAGS attribute below.
    if (a.family == 6) msg.ifa_flags = IFA_F_NODAD;
    msg.ifa_index = static_cast<std::uint32_t>(ifindex);
    b.put(&msg, sizeof msg);
    if (a.family == 4) {
        // Local and peer are the same address, so no separate peer is configured.
        b.attribute(IFA_LOCAL, a.bytes, 4);
        b.attribute(IFA_ADDRESS, a.bytes, 4);
    } else {
        // The modem answers neighbour solicitations on no one's behalf: duplicate detection would
        // only delay the address.
        b.attribute(IFA_ADDRESS, a.bytes, 16);
        b.u32(IFA_FLAGS, IFA_F_NODAD);
    }
    return b.finish();
}

std::size_t defaultRoute(std::uint8_t *out, std::size_t room, std::uint32_t seq, bool add, int ifindex,
                         const IpAddress &gateway, std::uint32_t metric) {
    // With no RTA_DST and a destination length of 0, the route matches every destination of its
    // family.
    if (!gateway.valid()) return 0;
    Builder b(out, room);
    header(b, add ? RTM_NEWROUTE : RTM_DELROUTE, add ? kCreate : 0, seq);
    rtmsg msg{};
    msg.rtm_family = socketFamily(gateway);
    msg.rtm_table = RT_TABLE_MAIN;
    msg.rtm_protocol = RTPROT_STATIC;
    msg.rtm_scope = RT_SCOPE_UNIVERSE;
    msg.rtm_type = RTN_UNICAST;
    b.put(&msg, sizeof msg);
    b.attribute(RTA_GATEWAY, gateway.bytes, gateway.size());
    // RTA_OIF carries the interface index as a signed 32-bit value.
    const std::int32_t oif = ifindex;
    b.attribute(RTA_OIF, &oif, sizeof oif);
    if (add) b.u32(RTA_PRIORITY, metric);
    return b.finish();
}

// Messages are walked in order. A length smaller than a header, or one that runs past n, stops the
// walk, so reads stay inside buf. Acknowledgements for other sequence numbers are skipped. The
// error code is made negative either way: both -17 and 17 come out as -17, and 0 stays 0.
bool findAck(const std::uint8_t *buf, std::size_t n, std::uint32_t seq, int *pError) {
    std::size_t at = 0;
    while (n - at >= sizeof(nlmsghdr)) {
        nlmsghdr h;
        std::memcpy(&h, buf + at, sizeof h);
        if (h.nlmsg_len < sizeof h || h.nlmsg_len > n - at) return false;
        if (h.nlmsg_type == NLMSG_ERROR && h.nlmsg_seq == seq && h.nlmsg_len >= sizeof h + sizeof(std::int32_t)) {
            std::int32_t error;
            std::memcpy(&error, buf + at + sizeof h, sizeof error);
            *pError = error > 0 ? -error : error;
            return true;
        }
        const std::size_t step = NLMSG_ALIGN(h.nlmsg_len);
        // The padded step is checked against what is left, so at never passes n and n - at cannot
        // wrap.
        if (step > n - at) return false;
        at += step;
    }
    return false;
}

} // namespace rtnl

bool Netlink::open() {
    // Any earlier socket is closed first. nl_pid is left at 0, so the kernel picks the port. The
    // socket is nonblocking, and poll bounds the wait in exchange.
    close();
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0) return false;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        // errno is saved around close so the caller sees why bind failed.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    fd_ = fd;
    return true;
}

void Netlink::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {
long long monotonicMs() {
    timespec ts{};
    // A monotonic clock keeps wall-clock changes from shortening or lengthening the wait.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

int Netlink::exchange(const std::uint8_t *message, std::size_t n, std::uint32_t seq) {
    // A length of 0 means the message builder refused, so nothing is sent. The socket is opened on
    // first use.
    if (n == 0) return -EINVAL;
    if (fd_ < 0 && !open()) return -errno;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd_, message, n, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel) != static_cast<ssize_t>(n))
        return -errno;
    // Answers to earlier requests (a wait given up) are passed over: only this sequence counts.
    const long long until = monotonicMs() + kAnswerWaitMs;
    for (;;) {
        const long long left = until - monotonicMs();
        if (left <= 0) return -ETIMEDOUT;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) return -errno;
        // A timeout or EINTR loops back, and the deadline check above ends the loop.
        if (ready <= 0) continue;
        alignas(nlmsghdr) std::uint8_t buf[4096];
        const ssize_t got = ::recv(fd_, buf, sizeof buf, 0);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return -errno;
        }
        int error = 0;
        // A buffer without the matching acknowledgement is dropped, and the wait goes on.
        if (rtnl::findAck(buf, static_cast<std::size_t>(got), seq, &error)) return error;
    }
}

int Netlink::setLink(int ifindex, bool up, std::uint32_t mtu) {
    std::uint8_t m[rtnl::kLargestChange];
    // The same sequence number goes into the message and into the search for its acknowledgement.
    // nextSeq never hands out 0.
    const std::uint32_t seq = nextSeq();
    return exchange(m, rtnl::link(m, sizeof m, seq, ifindex, up, mtu), seq);
}

int Netlink::changeAddress(bool add, int ifindex, const IpAddress &a) {
    std::uint8_t m[rtnl::kLargestChange];
    const std::uint32_t seq = nextSeq();
    return exchange(m, rtnl::address(m, sizeof m, seq, add, ifindex, a), seq);
}

int Netlink::changeDefaultRoute(bool add, int ifindex, const IpAddress &gateway, std::uint32_t metric) {
    std::uint8_t m[rtnl::kLargestChange];
    const std::uint32_t seq = nextSeq();
    return exchange(m, rtnl::defaultRoute(m, sizeof m, seq, add, ifindex, gateway, metric), seq);
}

// if_nametoindex gives 0 for an unknown name.
int interfaceIndex(const std::string &name) { return static_cast<int>(if_nametoindex(name.c_str())); }

std::string findNetworkInterface(const std::string &devicePath, const std::string &sysfsRoot) {
    const std::size_t slash = devicePath.rfind('/');
    // Only the last path component is used, so "/dev/cdc-wdm0" gives "cdc-wdm0".
    const std::string node = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
    for (const char *cls : {"/class/usbmisc/", "/class/usb/"}) {
        DIR *dir = ::opendir((sysfsRoot + cls + node + "/device/net").c_str());
        if (!dir) continue;
        std::string found;
        int count = 0;
        while (const dirent *e = ::readdir(dir)) {
            // Entries starting with a dot are skipped, which covers "." and "..".
            if (e->d_name[0] == '.') continue;
            found = e->d_name;
            ++count;
        }
        ::closedir(dir);
        // More than one (QMAP mux devices listed beside it) would be a guess.
        if (count == 1) return found;
    }
    return "";
}

RawIpResult setRawIp(const std::string &sysfsRoot, const std::string &iface, bool on, std::string *pWhy) {
    const std::string path = sysfsRoot + "/class/net/" + iface + "/qmi/raw_ip";
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        *pWhy = path + ": " + std::strerror(errno);
        // A missing attribute file gives NoSwitch; any other open error gives Failed.
        return errno == ENOENT ? RawIpResult::NoSwitch : RawIpResult::Failed;
    }
    char now[4] = {};
    // Only the first character read is compared with 'Y' or 'N'. An empty or failed read also
    // leads to a write.
    const ssize_t got = ::read(fd, now, sizeof now);
    const char want = on ? 'Y' : 'N';
    RawIpResult result = RawIpResult::Set;
    if (got <= 0 || now[0] != want) {
        // The kernel takes it only while the link is down (EBUSY otherwise).
        if (::pwrite(fd, &want, 1, 0) != 1) {
            *pWhy = path + ": " + std::strerror(errno);
            result = RawIpResult::Failed;
        }
    }
    ::close(fd);
    // Set is also returned when the switch already held the wanted value.
    return result;
}

} // namespace modemd
