// The modem's side of a connection manager: its QMI requests and the answers and indications that
// concern it. It speaks to the modem as one more client of modemd's libqmi proxy core (a connection
// without a socket), so that its client ids (WDA, one WDS per IP family, DMS, NAS) are allocated,
// routed and given back at exit like any proxy client's, apart from the library's session.
#pragma once

#include <cstdint>
#include <string>

#include "connection_host.hpp"
#include "connmgr.hpp"
#include "proxy.hpp"

namespace modemd {

class ConnectionQmi {
public:
    ConnectionQmi(Proxy &proxy, ConnectionManager &manager, std::string devicePath, ConnectionHost::LogFn log, void *logCtx);

    // The device is open: the connection opens, its client ids are allocated, then the manager is told.
    void deviceUp(long long nowMs);
    void deviceDown(long long nowMs);
    // Reads what the proxy queued for it (answers, indications) and hands it to the manager.
    void pump(long long nowMs);
    // ConnectionHost's QmiFn: sends the request of an action; false when it cannot now.
    static bool send(void *ctx, ConnectionManager &m, const Action &a);
    bool ready() const { return ready_; }

    // The QMI messages (id, TLV run length, TLVs) of the actions, and the reading of the answers:
    // apart so that tests check their bytes.
    static std::size_t buildRequest(const Action &a, const ConnectionConfig &config, std::uint8_t *out, std::size_t room);
    // The settings of family f (a modem may answer both families' TLVs on one client).
    static bool readSettings(const std::uint8_t *message, std::size_t n, Family f, SessionSettings *pOut);
    static CallEnd readCallEnd(const std::uint8_t *message, std::size_t n);

private:
    enum Client { kWdaClient, kWds4Client, kWds6Client, kDmsClient, kNasClient, kClients };
    struct Pending {
        bool used = false;
        std::uint16_t transaction = 0;
        Action::Kind kind = Action::Kind::Log;
        Family family = Family::V4;
        std::uint32_t attempt = 0;
        bool askedRaw = false;
        long long sentAt = 0;
    };
    // An answer not come in this long is not awaited any more (the manager gave up on it before).
    static constexpr long long kForgetMs = 2 * ConnectionManager::kAnswerWaitMs;

    bool sendFrame(std::uint8_t service, std::uint8_t client, std::uint16_t transaction, const std::uint8_t *message,
                   std::size_t n, long long nowMs);
    void allocateNext(long long nowMs);
    void frame(const qmux::Frame &f, long long nowMs);
    void answer(const Pending &p, const qmux::Frame &f, long long nowMs);
    void say(int level, const char *text) { log_(logCtx_, level, text); }

    Proxy &proxy_;
    ConnectionManager &m_;
    std::string path_;
    ConnectionHost::LogFn log_;
    void *logCtx_;
    int slot_ = -1;
    bool opened_ = false, ready_ = false;
    int allocating_ = -1;
    std::uint8_t clients_[kClients] = {};
    std::uint8_t ctlTransaction_ = 0;
    std::uint16_t transaction_ = 0;
    Pending pending_[32];
    long long nowMs_ = 0;
};

} // namespace modemd
