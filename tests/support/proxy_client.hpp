// A libqmi proxy client as the tests write one: QMUX frames built byte by byte, and a connection to
// an abstract stream socket that sends them and cuts what comes back into frames.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qmuxframe.hpp"

#include "child.hpp" // scaledMs

namespace proxyclient {

using Bytes = std::vector<std::uint8_t>;

// libqmi's internal control message: open the device named in TLV 0x01.
constexpr std::uint16_t kOpen = 0xFF00;

inline Bytes frameOf(std::uint8_t control, std::uint8_t service, std::uint8_t client, qmux::Kind kind, std::uint16_t tx,
                     std::uint16_t id, const Bytes &tlvs = {}) {
    Bytes m = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(tlvs.size()),
               static_cast<std::uint8_t>(tlvs.size() >> 8)};
    m.insert(m.end(), tlvs.begin(), tlvs.end());
    Bytes out(qmux::kLargestFrame);
    out.resize(qmux::build(out.data(), out.size(), control, service, client, kind, tx, m.data(), m.size()));
    return out;
}
inline Bytes request(std::uint8_t service, std::uint8_t client, std::uint16_t tx, std::uint16_t id, const Bytes &tlvs = {}) {
    return frameOf(qmux::kFromHost, service, client, qmux::Kind::Request, tx, id, tlvs);
}
inline Bytes openRequest(std::uint8_t tx, const std::string &path) {
    Bytes tlv = {0x01, static_cast<std::uint8_t>(path.size()), static_cast<std::uint8_t>(path.size() >> 8)};
    tlv.insert(tlv.end(), path.begin(), path.end());
    return request(0, 0, tx, kOpen, tlv);
}
inline Bytes allocate(std::uint8_t tx, std::uint8_t service) {
    return request(0, 0, tx, qmux::kCtlAllocateClientId, {1, 1, 0, service});
}
inline Bytes release(std::uint8_t tx, std::uint8_t service, std::uint8_t client) {
    return request(0, 0, tx, qmux::kCtlReleaseClientId, {1, 2, 0, service, client});
}

// A frame as received, its message copied.
struct Message {
    std::uint8_t control = 0, service = 0, client = 0;
    qmux::Kind kind = qmux::Kind::Request;
    std::uint16_t transaction = 0;
    Bytes message;
    std::uint16_t id() const { return static_cast<std::uint16_t>(message[0] | (message[1] << 8)); }
    // The value of TLV `type`, empty when there is none.
    Bytes tlv(std::uint8_t type) const {
        std::uint16_t len = 0;
        const std::uint8_t *v = qmux::findTlv(message.data(), message.size(), type, &len);
        return v ? Bytes(v, v + len) : Bytes{};
    }
    // The error of the result TLV (0 success); -1 when there is none.
    int error() const {
        const Bytes r = tlv(0x02);
        if (r.size() != 4) return -1;
        return r[0] == 0 && r[1] == 0 ? 0 : r[2] | (r[3] << 8);
    }
};

// The first whole frame of p (n bytes); false when it is not one.
inline bool parseMessage(const std::uint8_t *p, std::size_t n, Message *pMessage, std::size_t *pUsed) {
    qmux::Frame f;
    if (qmux::parse(p, n, &f, pUsed) != qmux::Parse::Frame) return false;
    *pMessage = Message{f.control, f.service, f.client, f.kind, f.transaction, Bytes(f.message, f.message + f.messageLength)};
    return true;
}

// A connection to a proxy's abstract socket.
class Connection {
public:
    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection() {
        if (fd_ >= 0) close(fd_);
    }

    bool connect(const std::string &name) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path + 1, name.data(), name.size());
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr *>(&a), size) == 0;
    }
    bool send(const Bytes &b) { return ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size()); }

    // The next frame within timeoutMs; false on time-out or when the peer closed (closed() then).
    bool next(Message *pMessage, int timeoutMs = 10000) { return nextBy(pMessage, now() + testchild::scaledMs(timeoutMs)); }
    bool nextBy(Message *pMessage, long long deadline) {
        for (;;) {
            std::size_t used = 0;
            if (!buffer_.empty() && buffer_.size() >= 3 && buffer_.size() >= 1u + (buffer_[1] | (buffer_[2] << 8))) {
                const bool ok = parseMessage(buffer_.data(), buffer_.size(), pMessage, &used);
                buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used ? used : 1));
                if (ok) return true;
                continue;
            }
            if (closed_ || !fill(deadline)) return false;
        }
    }
    // A request and its answer (frames on the way that are not answers are kept for nextOther).
    bool ask(const Bytes &request, Message *pAnswer, int timeoutMs = 10000) {
        if (!send(request)) return false;
        const long long deadline = now() + testchild::scaledMs(timeoutMs);
        Message m;
        while (nextBy(&m, deadline)) {
            if (m.kind == qmux::Kind::Response) {
                *pAnswer = m;
                return true;
            }
            others.push_back(m);
        }
        return false;
    }
    // Opens the device through the proxy; the open answer's error (-1 when none came).
    int open(const std::string &path, std::uint8_t tx = 1) {
        Message m;
        return ask(openRequest(tx, path), &m) ? m.error() : -1;
    }
    // Allocates a client id of `service`; 0 when it failed.
    std::uint8_t allocateClient(std::uint8_t service, std::uint8_t tx = 2) {
        Message m;
        if (!ask(allocate(tx, service), &m) || m.error() != 0) return 0;
        const Bytes ids = m.tlv(0x01);
        return ids.size() == 2 && ids[0] == service ? ids[1] : 0;
    }
    // Waits until the peer closes; false when it did not within timeoutMs. Frames on the way are
    // counted in framesBeforeClose.
    bool waitClosed(int timeoutMs) {
        const long long deadline = now() + testchild::scaledMs(timeoutMs);
        Message m;
        while (!closed_ && now() < deadline) {
            if (nextBy(&m, deadline)) ++framesBeforeClose;
        }
        return closed_;
    }
    bool closed() const { return closed_; }
    int fd() const { return fd_; }

    std::vector<Message> others; // frames that came while an answer was awaited
    int framesBeforeClose = 0;

private:
    static long long now() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    bool fill(long long deadline) {
        const long long left = deadline - now();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        std::uint8_t chunk[4096];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) buffer_.insert(buffer_.end(), chunk, chunk + n);
        else if (n == 0 || errno != EINTR) closed_ = true;
        return true;
    }

    int fd_ = -1;
    bool closed_ = false;
    Bytes buffer_;
};

} // namespace proxyclient
