// The proxy's socket side: see proxy_socket.hpp.
#include "proxy_socket.hpp"

#include <grp.h>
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
    // The abstract name needs one leading NUL byte in sun_path, so with Linux's 108-byte sun_path
    // a name may have at most 107 characters; an empty name is refused too.
    if (length == 0 || length + 1 > sizeof a.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // An abstract name: a NUL, then the name without a terminator; the length counts exactly that.
    a.sun_family = AF_UNIX;
    // a{} left sun_path[0] zero, which makes the name abstract: no file is created and nothing is
    // left to unlink.
    std::memcpy(a.sun_path + 1, name, length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&a), size) != 0 || ::listen(fd, 16) != 0) {
        // errno is saved across close, so the caller sees the error of bind or listen.
        const int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    listener_ = fd;
    return true;
}

bool ProxySocket::allowed(int fd, uid_t *pUid, gid_t *pGid, pid_t *pPid) const {
    ucred cred{};
    socklen_t len = sizeof cred;
    // SO_PEERCRED gives the credentials the peer had when it connected; a short answer counts as
    // no answer, and the peer is refused.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    *pUid = cred.uid;
    *pGid = cred.gid;
    *pPid = cred.pid;
    // Root and modemd's own effective user are always admitted, whatever the group setting.
    if (cred.uid == 0 || cred.uid == geteuid()) return true;
    if (!groupSet_) return false;
    // The peer's primary group.
    if (cred.gid == group_) return true;
#ifdef SO_PEERGROUPS
    // SO_PEERGROUPS reports the supplementary groups and sets len in bytes, hence the division
    // below; when the call fails, for example with more groups than fit, only the checks above
    // count.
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

void ProxySocket::accept(long long nowMs) {
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        // Non-blocking and close-on-exec like the listener, so reads never stall the loop and
        // processes modemd starts do not inherit clients.
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return; // EAGAIN, or a peer gone before we took it
        uid_t uid = 0;
        gid_t gid = 0;
        pid_t pid = 0;
        // The refused peer is not closed here: refuse keeps it so it can answer its open request.
        if (!allowed(fd, &uid, &gid, &pid)) {
            refuse(fd, kNotAllowed, uid, gid, pid, nowMs);
            continue;
        }
        // A peer that passed the check may still find all kMaxConnections slots taken; it is then
        // refused with the device-in-use error.
        const int slot = proxy_.open();
        if (slot < 0) {
            refuse(fd, kAllInUse, uid, gid, pid, nowMs);
            continue;
        }
        fds_[slot] = fd;
    }
}

void ProxySocket::refuse(int fd, RefusalCause cause, uid_t uid, gid_t gid, pid_t pid, long long nowMs) {
    unsigned long long suppressed = 0;
    // Logged only when the limiter lets this cause through; suppressed then counts the lines of
    // this cause held back since, and they are appended below.
    if (refusalLog_[cause].allow(nowMs, &suppressed)) {
        char why[160];
        if (cause == kAllInUse) {
            std::snprintf(why, sizeof why, "all %d connections in use", Proxy::kMaxConnections);
        } else if (groupSet_) {
            // getgrgid may find no entry for the id, and then the number is printed instead.
            const group *g = ::getgrgid(group_);
            char number[16];
            std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(group_));
            std::snprintf(why, sizeof why, "not root, modemd's user or a member of group %s (join it to use modemd)",
                          g ? g->gr_name : number);
        } else {
            std::snprintf(why, sizeof why, "not root or modemd's user (modemd --group GROUP admits that group's members)");
        }
        char more[64] = "";
        if (suppressed) std::snprintf(more, sizeof more, " (and %llu more like it not logged)", suppressed);
        say_(LogLevel::Warning, "proxy: connection of uid %u gid %u (pid %d) refused: %s%s", static_cast<unsigned>(uid),
             static_cast<unsigned>(gid), static_cast<int>(pid), why, more);
    }
    // Kept for its open request, so that the client hears why; when too many wait, closed at once.
    for (Refusing &r : refusing_) {
        if (r.fd >= 0) continue;
        r.fd = fd;
        // The cause picks the QMI error libqmi will report: all slots taken gives device in use,
        // and a peer not allowed gives access denied.
        r.error = cause == kAllInUse ? kQmiErrDeviceInUse : kQmiErrAccessDenied;
        // Kept at most kRefusalWaitMs; serve ends it after that even if no request came.
        r.until = nowMs + kRefusalWaitMs;
        r.have = 0;
        return;
    }
    ::close(fd);
}

void ProxySocket::readRefused(Refusing &r) {
    // Reads into what is left of r.in, so a request split over several reads is joined.
    const ssize_t n = ::read(r.fd, r.in + r.have, sizeof r.in - r.have);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // n == 0 is the peer closing; any other error ends the refusal too.
    if (n <= 0) return endRefusal(r);
    r.have += static_cast<std::size_t>(n);
    std::uint8_t answer[32];
    // Zero until r.in starts with a whole open request; then the answer carries r.error.
    const std::size_t length = Proxy::refusal(r.in, r.have, r.error, answer, sizeof answer);
    // One non-blocking try: the refusal is closed right after, whatever send did.
    if (length) (void)::send(r.fd, answer, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    // Answered, or more than any open request: done either way.
    if (length || r.have == sizeof r.in) endRefusal(r);
}

void ProxySocket::endRefusal(Refusing &r) {
    if (r.fd >= 0) ::close(r.fd);
    r.fd = -1;
}

void ProxySocket::readFrom(int slot, long long nowMs) {
    std::uint8_t buffer[4096];
    // At most 16 reads of 4096 bytes, 64 KiB per connection and turn; the loop also stops once
    // drop has set fds_[slot] to -1.
    for (int i = 0; i < kReadsPerTurn && fds_[slot] >= 0; ++i) {
        const ssize_t n = ::read(fds_[slot], buffer, sizeof buffer);
        if (n > 0) {
            // What came with a hangup is handled before it: a client may write its releases and close.
            proxy_.input(slot, buffer, static_cast<std::size_t>(n), nowMs);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN means drained for now; zero (the peer closed) or any other error falls through to
        // drop, which closes the descriptor and tells the core.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        drop(slot, nowMs);
    }
}

void ProxySocket::flush(int slot) {
    for (;;) {
        const std::uint8_t *bytes = nullptr;
        // The core hands out queued bytes, and sent() advances past what the kernel took, so after
        // a partial send the next pass offers the rest.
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
    // Closed before hangup, so the descriptor is gone by the time the core frees the slot for
    // open().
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
        // POLLOUT is asked only when the core has bytes queued; asked always, poll would report an
        // idle writable socket on every turn.
        const short events = static_cast<short>(POLLIN | (proxy_.output(slot, &bytes) ? POLLOUT : 0));
        p[polledCount_] = pollfd{fds_[slot], events, 0};
        polled_[polledCount_++] = slot;
    }
    for (int i = 0; i < kRefusing && polledCount_ < room; ++i) {
        if (refusing_[i].fd < 0) continue;
        p[polledCount_] = pollfd{refusing_[i].fd, POLLIN, 0};
        // Refused peers are marked -2 - i, e.g. refusing_[3] as -5, which serve decodes back as -2
        // - (-5) = 3.
        polled_[polledCount_++] = -2 - i;
    }
    return polledCount_;
}

void ProxySocket::serve(const pollfd *p, int n, long long nowMs) {
    for (int i = 0; i < n && i < polledCount_; ++i) {
        if (!p[i].revents) continue;
        const int slot = polled_[i];
        // The descriptor checks below skip entries whose slot no longer holds the descriptor that
        // was polled.
        if (slot == -1) accept(nowMs);
        else if (slot < -1) {
            if (refusing_[-2 - slot].fd == p[i].fd) readRefused(refusing_[-2 - slot]);
        } else if (fds_[slot] == p[i].fd && (p[i].revents & (POLLIN | POLLHUP | POLLERR))) readFrom(slot, nowMs);
    }
    // Answers queued since the last turn, by input or by frames from the device, go out here; a
    // doomed connection is closed instead, and what was queued for it is not sent.
    for (int slot = 0; slot < Proxy::kMaxConnections; ++slot) {
        if (fds_[slot] < 0) continue;
        if (proxy_.doomed(slot)) drop(slot, nowMs);
        else flush(slot);
    }
    for (Refusing &r : refusing_) {
        if (r.fd >= 0 && nowMs >= r.until) endRefusal(r);
    }
    // A summary line for refusals the limiter held back, once its period is due.
    for (int cause = 0; cause < kRefusalCauses; ++cause) {
        unsigned long long suppressed = 0;
        if (refusalLog_[cause].due(nowMs, &suppressed))
            say_(LogLevel::Warning, "proxy: %llu more connection(s) refused (%s) not logged", suppressed,
                 cause == kAllInUse ? "all connections in use" : "not allowed");
    }
}

void ProxySocket::close() {
    for (int &fd : fds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    for (Refusing &r : refusing_) endRefusal(r);
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    polledCount_ = 0;
}

} // namespace modemd
