// modemd's session and its libqmi proxy wired as modemd wires them (one device, one control
// transaction counter, frames from the modem offered to the proxy first), against a scripted modem:
// what hostile proxy clients can and cannot do to modemd's own traffic.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "proxy.hpp"
#include "proxy_client.hpp"
#include "session.hpp"

namespace {

using proxyclient::Bytes;
using Sent = proxyclient::Message;
constexpr std::uint8_t kDms = 0x02, kNas = 0x03;
constexpr std::uint16_t kGetIds = 0x0025, kGetSignal = 0x004F;
const char kServed[] = "/dev/served";

struct Wired : ::testing::Test {
    std::vector<Sent> device; // what the modem was sent, in order
    std::vector<Bytes> replies;
    std::unique_ptr<modemd::Session> session;
    std::unique_ptr<modemd::Proxy> proxy;
    long long now = 1000;

    void SetUp() override {
        session = std::make_unique<modemd::Session>(modemd::SessionIo{write, reply, indicate, this, inFlight});
        proxy = std::make_unique<modemd::Proxy>(modemd::ProxyIo{write, next, own, serves, log, this});
        session->deviceUp();
        proxy->deviceUp();
    }
    static bool write(void *ctx, const std::uint8_t *p, std::size_t n) {
        Sent m;
        std::size_t used = 0;
        EXPECT_TRUE(proxyclient::parseMessage(p, n, &m, &used));
        static_cast<Wired *>(ctx)->device.push_back(m);
        return true;
    }
    static void reply(void *ctx, const sdkserver_replyto &, const std::uint8_t *m, std::size_t n) {
        static_cast<Wired *>(ctx)->replies.emplace_back(m, m + n);
    }
    static void indicate(void *, std::uint8_t, const std::uint8_t *, std::size_t) {}
    static bool inFlight(void *ctx, std::uint8_t tx) { return static_cast<Wired *>(ctx)->proxy->controlInFlight(tx); }
    static std::uint8_t next(void *ctx) { return static_cast<Wired *>(ctx)->session->nextControlTransaction(); }
    static bool own(void *ctx, std::uint8_t s, std::uint8_t c) { return c && static_cast<Wired *>(ctx)->session->clientOf(s) == c; }
    static bool serves(void *, const char *path) { return std::string(path) == kServed; }
    static void log(void *, modemd::LogLevel, const char *) {}

    // A frame from the modem, handed out as modemd's loop does.
    void fromModem(std::uint8_t service, std::uint8_t client, qmux::Kind kind, std::uint16_t tx, std::uint16_t id,
                   const Bytes &tlvs) {
        const Bytes b = proxyclient::frameOf(qmux::kFromModem, service, client, kind, tx, id, tlvs);
        qmux::Frame f;
        std::size_t used = 0;
        ASSERT_EQ(qmux::parse(b.data(), b.size(), &f, &used), qmux::Parse::Frame);
        if (!proxy->frame(f, now)) session->frame(f, now);
    }
    void grant(const Sent &allocation, std::uint8_t client) {
        const std::uint8_t service = allocation.message.back();
        fromModem(0, 0, qmux::Kind::Response, allocation.transaction, qmux::kCtlAllocateClientId,
                  {0x02, 4, 0, 0, 0, 0, 0, 0x01, 2, 0, service, client});
    }
    std::vector<Sent> received(int slot) {
        const std::uint8_t *p = nullptr;
        const std::size_t n = proxy->output(slot, &p);
        std::vector<Sent> out;
        for (std::size_t at = 0, used = 0; at < n; at += used) {
            out.emplace_back();
            EXPECT_TRUE(proxyclient::parseMessage(p + at, n - at, &out.back(), &used));
        }
        proxy->sent(slot, n);
        return out;
    }
    void ask(std::uint8_t service, std::uint16_t id) {
        sdkserver_replyto to{};
        to.value = 10000;
        to.addr.sun_path[0] = 'a';
        to.addrlen = sizeof(sa_family_t) + 1;
        const std::uint8_t m[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0};
        session->request(to, service, m, sizeof m, now);
    }
};

// 300 allocations in one write, beside modemd's own allocation waiting: no control transaction id is
// given twice while in flight, so every answer reaches the one that asked; the connection's excess
// is answered at once.
TEST_F(Wired, AFloodOfControlRequestsNeverTakesModemdsTransactions) {
    ask(kNas, kGetSignal);
    ASSERT_EQ(device.size(), 1u);
    const Sent own = device[0];
    const int slot = proxy->open();
    Bytes flood = proxyclient::openRequest(1, kServed);
    for (int i = 0; i < 300; ++i) {
        const Bytes a = proxyclient::allocate(static_cast<std::uint8_t>(i), kDms);
        flood.insert(flood.end(), a.begin(), a.end());
    }
    proxy->input(slot, flood.data(), flood.size(), now);
    std::vector<Sent> answers = received(slot);
    ASSERT_EQ(device.size(), 1u + modemd::Proxy::kMaxControlPerConnection);
    ASSERT_EQ(answers.size(), 1u + 300 - modemd::Proxy::kMaxControlPerConnection);
    for (std::size_t i = 1; i < answers.size(); ++i) EXPECT_EQ(answers[i].error(), modemd::kQmiErrNoMemory);
    std::set<int> transactions;
    for (const Sent &s : device) transactions.insert(s.transaction);
    EXPECT_EQ(transactions.size(), device.size()) << "a control transaction id given twice";

    // Answered in reverse order: modemd gets its NAS id and sends its request; the client its own.
    const std::vector<Sent> asked(device.begin(), device.end());
    for (std::size_t i = asked.size(); i-- > 0;) grant(asked[i], static_cast<std::uint8_t>(10 + i));
    EXPECT_EQ(session->clientOf(kNas), 10);
    ASSERT_EQ(device.size(), asked.size() + 1);
    EXPECT_EQ(device.back().service, kNas);
    answers = received(slot);
    ASSERT_EQ(answers.size(), modemd::Proxy::kMaxControlPerConnection);
    for (const Sent &a : answers) {
        EXPECT_EQ(a.error(), 0);
        EXPECT_EQ(a.message.at(a.message.size() - 2), kDms) << "modemd's NAS allocation went to the client";
    }
}

// The counter goes round many times under traffic: it never hands out an id still in flight.
TEST_F(Wired, TheSharedCounterSkipsIdsInFlightAfterItWraps) {
    const int slot = proxy->open();
    const Bytes open = proxyclient::openRequest(1, kServed);
    proxy->input(slot, open.data(), open.size(), now);
    ask(kNas, kGetSignal); // waits, unanswered, under one id the whole time
    const int stuck = device.back().transaction;
    for (int round = 0; round < 600; ++round) {
        const Bytes a = proxyclient::allocate(7, kDms);
        proxy->input(slot, a.data(), a.size(), now);
        ASSERT_NE(device.back().transaction, stuck) << "round " << round;
        ASSERT_EQ(device.back().id(), qmux::kCtlAllocateClientId);
        fromModem(0, 0, qmux::Kind::Response, device.back().transaction, qmux::kCtlAllocateClientId,
                  {0x02, 4, 0, 1, 0, 5, 0});
        received(slot);
    }
    grant(device.front(), 3);
    EXPECT_EQ(session->clientOf(kNas), 3);
}

} // namespace
