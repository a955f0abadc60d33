// The SDK-process stand-in serving in a thread of the test process, over the real sockets, in a
// socket directory of the test's own (tests run in parallel), with a scripted responder.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"
#include "qmtest.hpp"

namespace rptest {

using qmtest::Bytes;

// A fresh socket directory that the runtime points at for the scope; removed at the end.
class SocketDir {
public:
    SocketDir() {
        char tmpl[] = "/tmp/mapi-XXXXXX";
        const char *made = mkdtemp(tmpl);
        path_ = made ? made : "";
        EXPECT_FALSE(path_.empty());
        EXPECT_EQ(nuv_osipcsetdir(path_.c_str()), 0);
        amresetchannels();
    }
    ~SocketDir() {
        amresetchannels();
        if (DIR *d = opendir(path_.c_str())) {
            while (dirent *e = readdir(d)) {
                if (e->d_name[0] != '.') unlink((path_ + "/" + e->d_name).c_str());
            }
            closedir(d);
        }
        rmdir(path_.c_str());
    }
    SocketDir(const SocketDir &) = delete;
    SocketDir &operator=(const SocketDir &) = delete;
    std::string file(const char *name) const { return path_ + "/" + name; }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// A request as the SDK process received it.
struct Request {
    WORD packetType;
    nuv_uint32 tag;
    BYTE service;
    nuv_uint32 value;
    BYTE instance;
    Bytes message;
    sockaddr_un sender;
    socklen_t senderLen;
};

// What the responder does: answer with a QMI message (headers added), send a whole datagram as it
// is, or stay silent; after waiting delayMs.
struct Reply {
    sdkserver_action action = SDKSERVER_NO_REPLY;
    Bytes bytes;
    int delayMs = 0;
};
inline Reply answer(Bytes message, int delayMs = 0) { return {SDKSERVER_REPLY, std::move(message), delayMs}; }
inline Reply rawDatagram(Bytes datagram) { return {SDKSERVER_REPLY_RAW, std::move(datagram), 0}; }
inline Reply silence() { return {}; }

using Responder = std::function<Reply(const Request &)>;

// The QMI message id of a request.
inline WORD messageId(const Request &r) {
    return r.message.size() < 2 ? 0 : static_cast<WORD>(r.message[0] | (r.message[1] << 8));
}

class SdkStandin {
public:
    explicit SdkStandin(Responder responder) : responder_(std::move(responder)) {
        opened_ = sdkserver_open() == 0;
        EXPECT_TRUE(opened_) << "SDK end did not open";
        if (opened_) thread_ = std::thread([this] { sdkserver_serve(&SdkStandin::respond, this); });
    }
    ~SdkStandin() {
        sdkserver_stop();
        if (thread_.joinable()) thread_.join();
        sdkserver_close();
    }
    SdkStandin(const SdkStandin &) = delete;
    SdkStandin &operator=(const SdkStandin &) = delete;

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(m_);
        return seen_;
    }
    sdkserver_stats stats() const {
        sdkserver_stats s{};
        sdkserver_getstats(&s);
        return s;
    }
    const SocketDir &dir() const { return dir_; }

private:
    static sdkserver_action respond(void *ctx, const sdkserver_request *req, BYTE *out, nuv_uint32 room,
                                     nuv_uint32 *pLength) {
        auto *self = static_cast<SdkStandin *>(ctx);
        Request r{req->packettype, req->tag, req->service, req->value, req->instance,
                  Bytes(req->message, req->message + req->length), *req->sender, req->senderlen};
        {
            std::lock_guard<std::mutex> lock(self->m_);
            self->seen_.push_back(r);
        }
        const Reply reply = self->responder_(r);
        if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        if (reply.bytes.size() > room) return SDKSERVER_NO_REPLY;
        std::copy(reply.bytes.begin(), reply.bytes.end(), out);
        *pLength = static_cast<nuv_uint32>(reply.bytes.size());
        return reply.action;
    }

    SocketDir dir_; // first: the directory is set before the SDK end opens, removed after it closed
    Responder responder_;
    mutable std::mutex m_;
    std::vector<Request> seen_;
    bool opened_ = false;
    std::thread thread_;
};

// A datagram laid out by hand: application-message header (type, reserved 0, tag, length of the
// rest), transaction header (service, 32-bit value, length, instance), then the message.
inline Bytes datagram(WORD type, nuv_uint32 tag, BYTE service, nuv_uint32 value, BYTE instance, const Bytes &message) {
    Bytes d = qmtest::le16(type);
    for (const Bytes &part : {qmtest::le16(0), qmtest::le32(tag), qmtest::le16(static_cast<WORD>(message.size() + 8)),
                              Bytes{service}, qmtest::le32(value), qmtest::le16(static_cast<WORD>(message.size())),
                              Bytes{instance}, message})
        d.insert(d.end(), part.begin(), part.end());
    return d;
}

// The answer to a request with the given message, as the SDK process would send it.
inline Bytes replyTo(const Request &r, const Bytes &message) {
    return datagram(r.packetType, r.tag, r.service, r.value, r.instance, message);
}

} // namespace rptest
