// The socket side of the proxy: the abstract stream socket libqmi clients connect to (`@qmi-proxy`
// unless told otherwise), the peer check on accept, and each connection's reads and writes, handed
// to the protocol core (proxy.hpp). Non-blocking throughout: it takes part in modemd's poll loop.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include "proxy.hpp"

namespace modemd {

// The name libqmi clients connect to.
constexpr const char *kQmiProxyName = "qmi-proxy";

class ProxySocket {
public:
    // `say` writes one line of the log at a level, printf-like.
    ProxySocket(Proxy &proxy, void (*say)(LogLevel level, const char *format, ...)) : proxy_(proxy), say_(say) {}
    ~ProxySocket() { close(); }
    ProxySocket(const ProxySocket &) = delete;
    ProxySocket &operator=(const ProxySocket &) = delete;

    // Binds and listens on the abstract name; false when it cannot, with errno kept (EADDRINUSE:
    // another proxy holds the name).
    bool listen(const char *name);
    bool listening() const { return listener_ >= 0; }
    // Peers accepted besides root and modemd's own user: members of this group (primary or
    // supplementary).
    void allowGroup(gid_t group) {
        group_ = group;
        groupSet_ = true;
    }

    // Refused peers kept until their open request is answered with the refusal, at most this long.
    static constexpr int kRefusing = 8;
    static constexpr long long kRefusalWaitMs = 5000;
    // The most descriptors pollFds gives.
    static constexpr int kPollFds = 1 + Proxy::kMaxConnections + kRefusing;

    // The descriptors to poll (at most `room`): the listener, then each connection. Returns how many.
    int pollFds(pollfd *p, int room);
    // Accepts, reads and writes what poll reported for the descriptors pollFds gave, then sends what
    // is queued and closes the connections the core gave up. Call every turn of the loop (answers
    // from the device are queued between turns).
    void serve(const pollfd *p, int n, long long nowMs);
    // Closes every connection and the listener.
    void close();

private:
    enum RefusalCause { kNotAllowed, kAllInUse, kRefusalCauses };
    struct Refusing {
        int fd = -1;
        std::uint16_t error = 0;
        long long until = 0;
        std::size_t have = 0;
        std::uint8_t in[512];
    };
    bool allowed(int fd, uid_t *pUid, gid_t *pGid, pid_t *pPid) const;
    void refuse(int fd, RefusalCause cause, uid_t uid, gid_t gid, pid_t pid, long long nowMs);
    void readRefused(Refusing &r);
    void endRefusal(Refusing &r);
    void accept(long long nowMs);
    void readFrom(int slot, long long nowMs);
    void flush(int slot);
    void drop(int slot, long long nowMs);

    Proxy &proxy_;
    void (*say_)(LogLevel level, const char *format, ...);
    int listener_ = -1;
    int fds_[Proxy::kMaxConnections] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int polled_[kPollFds] = {}; // slot of each pollfd given out (-1: the listener, -2 - i: refusing_[i])
    int polledCount_ = 0;
    gid_t group_ = 0;
    bool groupSet_ = false;
    Refusing refusing_[kRefusing];
    RateLimit refusalLog_[kRefusalCauses];
};

} // namespace modemd
