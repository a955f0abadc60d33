// The proxy's socket side: see proxy_socket.hpp.
#include "proxy_socket.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace modemd {

namespace {

// Reads per connection and turn: a client that floods does not hold up the loop.
constexpr int kReadsPerTurn = 16;
// Connections accepted per turn.
constexpr int kAcceptsPerTurn = 8;

} // namespace

bool ProxySocket::listen(const char *name) {
    close();
    const std::size_t length = std::strlen(name);
    sockaddr_un a{};
    if (length == 0 || length + 1 > sizeof a.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // An abstract name: a NUL, then the name without a terminator; the length counts exactly that.
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path + 1, name, length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&a), size) != 0 || ::listen(fd, 16) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    listener_ = fd;
    return true;
}

bool ProxySocket::allowed(int fd, uid_t *pUid, pid_t *pPid) const {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    *pUid = cred.uid;
    *pPid = cred.pid;
    if (cred.uid == 0 || cred.uid == geteuid()) return true;
    if (!groupSet_) return false;
    if (cred.gid == group_) return true;
#ifdef SO_PEERGROUPS
    gid_t groups[256];
    len = sizeof groups;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups, &len) == 0) {
        for (socklen_t i = 0; i < len / sizeof(gid_t); ++i) {
            if (groups[i] == group_) return true;
        }
    }
#endif
    return false;
}

void ProxySocket::accept(long long) {
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return; // EAGAIN, or a peer gone before we took it
        uid_t uid = 0;
        pid_t pid = 0;
        if (!allowed(fd, &uid, &pid)) {
            say_("modemd: proxy: connection of uid %u (pid %d) refused", static_cast<unsigned>(uid), static_cast<int>(pid));
            ::close(fd);
            continue;
        }
        const int slot = proxy_.open();
        if (slot < 0) {
            say_("modemd: proxy: connection of pid %d refused: all %d connections in use", static_cast<int>(pid),
                Proxy::kMaxConnections);
            ::close(fd);
            continue;
        }
        fds_[slot] = fd;
    }
}

void ProxySocket::readFrom(int slot, long long nowMs) {
    std::uint8_t buffer[4096];
    for (int i = 0; i < kReadsPerTurn && fds_[slot] >= 0; ++i) {
        const ssize_t n = ::read(fds_[slot], buffer, sizeof buffer);
        if (n > 0) {
            // What came with a hangup is handled before it: a client may write its releases and close.
            proxy_.input(slot, buffer, static_cast<std::size_t>(n), nowMs);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        drop(slot, nowMs);
    }
}

void ProxySocket::flush(int slot) {
    for (;;) {
        const std::uint8_t *bytes = nullptr;
        const std::size_t n = proxy_.output(slot, &bytes);
        if (n == 0) return;
        const ssize_t w = ::send(fds_[slot], bytes, n, MSG_NOSIGNAL);
        if (w > 0) {
            proxy_.sent(slot, static_cast<std::size_t>(w));
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        return; // full (the rest goes when poll says so), or gone (the read sees the hangup)
    }
}

void ProxySocket::drop(int slot, long long nowMs) {
    if (fds_[slot] >= 0) ::close(fds_[slot]);
    fds_[slot] = -1;
    proxy_.hangup(slot, nowMs);
}

int ProxySocket::pollFds(pollfd *p, int room) {
    polledCount_ = 0;
    if (listener_ >= 0 && polledCount_ < room) {
        p[polledCount_] = pollfd{listener_, POLLIN, 0};
        polled_[polledCount_++] = -1;
    }
    for (int slot = 0; slot < Proxy::kMaxConnections && polledCount_ < room; ++slot) {
        if (fds_[slot] < 0) continue;
        const std::uint8_t *bytes = nullptr;
        const short events = static_cast<short>(POLLIN | (proxy_.output(slot, &bytes) ? POLLOUT : 0));
        p[polledCount_] = pollfd{fds_[slot], events, 0};
        polled_[polledCount_++] = slot;
    }
    return polledCount_;
}

void ProxySocket::serve(const pollfd *p, int n, long long nowMs) {
    for (int i = 0; i < n && i < polledCount_; ++i) {
        if (!p[i].revents) continue;
        const int slot = polled_[i];
        if (slot < 0) accept(nowMs);
        else if (fds_[slot] == p[i].fd && (p[i].revents & (POLLIN | POLLHUP | POLLERR))) readFrom(slot, nowMs);
    }
    for (int slot = 0; slot < Proxy::kMaxConnections; ++slot) {
        if (fds_[slot] < 0) continue;
        if (proxy_.doomed(slot)) drop(slot, nowMs);
        else flush(slot);
    }
}

void ProxySocket::close() {
    for (int &fd : fds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    polledCount_ = 0;
}

} // namespace modemd
