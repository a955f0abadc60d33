// The host's side of a QMUX line for the emulator's tests: opens the pseudo-terminal, sends request
// frames and reads whole frames back with a time limit, through the project's QMUX framing.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child.hpp"
#include "qmuxframe.hpp"

namespace qmuxhost {

using Bytes = std::vector<std::uint8_t>;

struct Tlv {
    std::uint8_t type;
    Bytes value;
};

inline Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// A QMI message: id, TLV run length, TLVs.
inline Bytes message(std::uint16_t id, const std::vector<Tlv> &tlvs = {}) {
    Bytes run;
    for (const Tlv &t : tlvs) {
        run.push_back(t.type);
        run.push_back(static_cast<std::uint8_t>(t.value.size()));
        run.push_back(static_cast<std::uint8_t>(t.value.size() >> 8));
        run.insert(run.end(), t.value.begin(), t.value.end());
    }
    Bytes m{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(run.size()),
            static_cast<std::uint8_t>(run.size() >> 8)};
    m.insert(m.end(), run.begin(), run.end());
    return m;
}

// A frame as received, with its own copy of the message.
struct Got {
    std::uint8_t control = 0, service = 0, client = 0;
    qmux::Kind kind = qmux::Kind::Request;
    std::uint16_t transaction = 0;
    Bytes message;

    std::uint16_t id() const { return static_cast<std::uint16_t>(message[0] | message[1] << 8); }
    // The value of TLV `type`; false when absent.
    bool tlv(std::uint8_t type, Bytes *pValue) const {
        std::uint16_t n = 0;
        const std::uint8_t *v = qmux::findTlv(message.data(), message.size(), type, &n);
        if (!v) return false;
        pValue->assign(v, v + n);
        return true;
    }
    Bytes tlv(std::uint8_t type) const {
        Bytes v;
        tlv(type, &v);
        return v;
    }
    // The result TLV's error; -1 when the response has no well-formed result TLV.
    int error() const {
        Bytes r;
        if (!tlv(0x02, &r) || r.size() != 4) return -1;
        const int result = r[0] | r[1] << 8, error = r[2] | r[3] << 8;
        if ((result == 0) != (error == 0)) return -1;
        return error;
    }
};

class Port {
public:
    Port() : reader_(std::make_unique<qmux::Reader>()) {}
    ~Port() { close(); }
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    bool open(const std::string &path) {
        close();
        reader_->reset();
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        gone_ = false;
        return fd_ >= 0;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool sendRaw(const Bytes &b) {
        std::size_t off = 0;
        while (off < b.size()) {
            const ssize_t n = ::write(fd_, b.data() + off, b.size() - off);
            if (n <= 0) return false;
            off += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool sendFrame(std::uint8_t control, std::uint8_t service, std::uint8_t client, qmux::Kind kind,
                   std::uint16_t transaction, const Bytes &msg) {
        Bytes frame(qmux::kLargestFrame);
        const std::size_t n =
            qmux::build(frame.data(), frame.size(), control, service, client, kind, transaction, msg.data(), msg.size());
        if (n == 0) return false;
        frame.resize(n);
        return sendRaw(frame);
    }
    bool send(std::uint8_t service, std::uint8_t client, std::uint16_t transaction, const Bytes &msg) {
        return sendFrame(qmux::kFromHost, service, client, qmux::Kind::Request, transaction, msg);
    }

    // The next whole frame within timeoutMs; false when none came (or the line went away).
    bool next(Got *pGot, int timeoutMs = 20000) {
        const long long deadline = testchild::nowMs() + testchild::scaledMs(timeoutMs);
        for (;;) {
            qmux::Frame f;
            if (reader_->next(&f)) {
                *pGot = Got{f.control, f.service, f.client, f.kind, f.transaction,
                            Bytes(f.message, f.message + f.messageLength)};
                return true;
            }
            const long long left = deadline - testchild::nowMs();
            if (left <= 0 || fd_ < 0 || gone_) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            const ssize_t n = ::read(fd_, reader_->space(), reader_->room());
            if (n > 0) reader_->received(static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR)) gone_ = true;
        }
    }
    // True once a read found the line gone (end of file, EIO).
    bool gone(int timeoutMs) {
        Got g;
        while (next(&g, timeoutMs)) {
        }
        return gone_;
    }
    const qmux::Reader &reader() const { return *reader_; }

private:
    int fd_ = -1;
    bool gone_ = false;
    std::unique_ptr<qmux::Reader> reader_;
};

// The emulator running as a program, with a port open on its pseudo-terminal.
class Emulator {
public:
    bool start(std::vector<std::string> args = {}) {
        args.insert(args.begin(), QMUXSIM_PATH);
        if (!child.start(args)) return false;
        if (!child.readLine(&pty, 5000)) return false;
        return port.open(pty);
    }

    // A control-service request and its response.
    Got ctl(std::uint16_t id, const std::vector<Tlv> &tlvs = {}) {
        const std::uint8_t t = ++ctlTransaction;
        EXPECT_TRUE(port.send(0x00, 0, t, message(id, tlvs)));
        Got g;
        EXPECT_TRUE(port.next(&g)) << "no answer to control message " << id;
        EXPECT_EQ(g.transaction, t);
        return g;
    }
    // A client id of `service`, 0 when none was given.
    std::uint8_t allocate(std::uint8_t service) {
        const Got g = ctl(0x0022, {{0x01, {service}}});
        const Bytes v = g.tlv(0x01);
        EXPECT_EQ(g.error(), 0);
        EXPECT_EQ(v.size(), 2u);
        return v.size() == 2 && v[0] == service ? v[1] : 0;
    }
    // A request of another service and the first frame after it that is no indication, whatever its
    // addressing (the fault tests look at it); indications before it are kept in `indications`.
    Got ask(std::uint8_t service, std::uint8_t client, std::uint16_t id, const std::vector<Tlv> &tlvs = {}) {
        return sendAndWait(service, client, message(id, tlvs), false);
    }
    // A request (its message as given) and its response, which must answer it: same transaction,
    // service and client.
    Got send(std::uint8_t service, std::uint8_t client, const Bytes &request) {
        return sendAndWait(service, client, request, true);
    }
    // The next indication: one kept while waiting for a response, or the next to arrive.
    Bytes indication() {
        if (!indications.empty()) {
            const Bytes m = indications.front().message;
            indications.erase(indications.begin());
            return m;
        }
        Got g;
        while (port.next(&g)) {
            if (g.kind == qmux::Kind::Indication) return g.message;
        }
        ADD_FAILURE() << "no indication";
        return {};
    }
    // The next frame, within the port's generous bound (a failure when none comes).
    Got next() {
        Got g;
        EXPECT_TRUE(port.next(&g)) << "no frame";
        return g;
    }
    // The frames that arrive within ms of each other: for frames that must not come, or extra ones.
    std::vector<Got> drain(int ms) {
        std::vector<Got> all;
        Got g;
        while (port.next(&g, ms)) all.push_back(g);
        return all;
    }

    testchild::Child child;
    std::string pty;
    Port port;
    std::uint8_t ctlTransaction = 0;
    std::uint16_t transaction = 0;
    std::vector<Got> indications;

private:
    Got sendAndWait(std::uint8_t service, std::uint8_t client, const Bytes &request, bool mustAnswer) {
        const std::uint16_t t = ++transaction;
        EXPECT_TRUE(port.send(service, client, t, request));
        Got g;
        while (port.next(&g)) {
            if (g.kind == qmux::Kind::Indication) {
                indications.push_back(g);
                continue;
            }
            if (mustAnswer) {
                EXPECT_EQ(g.transaction, t);
                EXPECT_EQ(g.service, service);
                EXPECT_EQ(g.client, client);
            }
            return g;
        }
        ADD_FAILURE() << "no answer, transaction " << t;
        return Got{};
    }
};

} // namespace qmuxhost
