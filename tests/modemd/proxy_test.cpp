// The proxy core for libqmi clients, without sockets: bytes in from connections, frames from a
// scripted modem, and what goes to the modem and to each connection. The wire bytes of the open
// exchange are libqmi's, as captured from its own proxy.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "proxy.hpp"
#include "proxy_client.hpp"

namespace {

using proxyclient::Bytes;
constexpr std::uint8_t kDms = 0x02, kWds = 0x01;
constexpr std::uint16_t kGetIds = 0x0025, kEventReport = 0x0001;
const char kServed[] = "/dev/served";

using proxyclient::allocate;
using proxyclient::frameOf;
using proxyclient::openRequest;
using proxyclient::release;
using proxyclient::request;
using Sent = proxyclient::Message;

Sent parsed(const std::uint8_t *p, std::size_t n, std::size_t *pUsed) {
    Sent m;
    EXPECT_TRUE(proxyclient::parseMessage(p, n, &m, pUsed));
    return m;
}

// What the proxy sees of modemd: a transaction counter, the session's client ids, one device path.
struct Io {
    std::vector<Sent> device;
    std::uint8_t transaction = 0;
    std::set<std::pair<std::uint8_t, std::uint8_t>> session;
    std::vector<std::string> log;
    std::vector<modemd::LogLevel> levels;
    bool deviceFull = false;

    modemd::ProxyIo io() { return {write, next, own, serves, say, this}; }
    static bool write(void *ctx, const std::uint8_t *p, std::size_t n) {
        if (static_cast<Io *>(ctx)->deviceFull) return false;
        std::size_t used = 0;
        static_cast<Io *>(ctx)->device.push_back(parsed(p, n, &used));
        EXPECT_EQ(used, n);
        EXPECT_EQ(p[3], qmux::kFromHost);
        return true;
    }
    static std::uint8_t next(void *ctx) {
        std::uint8_t &t = static_cast<Io *>(ctx)->transaction;
        if (++t == 0) t = 1;
        return t;
    }
    static bool own(void *ctx, std::uint8_t s, std::uint8_t c) { return static_cast<Io *>(ctx)->session.count({s, c}) > 0; }
    static bool serves(void *, const char *path) { return std::string(path) == kServed; }
    static void say(void *ctx, modemd::LogLevel level, const char *line) {
        static_cast<Io *>(ctx)->log.emplace_back(line);
        static_cast<Io *>(ctx)->levels.push_back(level);
    }
};

const Bytes kSuccess = {0x02, 4, 0, 0, 0, 0, 0};

class ProxyCore : public ::testing::Test {
protected:
    Io io;
    std::unique_ptr<modemd::Proxy> proxy = std::make_unique<modemd::Proxy>(io.io());
    long long now = 1000;

    void SetUp() override { proxy->deviceUp(); }

    void send(int slot, const Bytes &b) { proxy->input(slot, b.data(), b.size(), now); }
    // What the connection has been sent since last asked, frame by frame.
    std::vector<Sent> received(int slot) {
        const std::uint8_t *p = nullptr;
        const std::size_t n = proxy->output(slot, &p);
        std::vector<Sent> out;
        for (std::size_t at = 0, used = 0; at < n; at += used) out.push_back(parsed(p + at, n - at, &used));
        proxy->sent(slot, n);
        return out;
    }
    bool fromModem(std::uint8_t service, std::uint8_t client, qmux::Kind kind, std::uint16_t tx, std::uint16_t id,
                   const Bytes &tlvs = {}) {
        const Bytes b = frameOf(qmux::kFromModem, service, client, kind, tx, id, tlvs);
        qmux::Frame f;
        std::size_t used = 0;
        EXPECT_EQ(qmux::parse(b.data(), b.size(), &f, &used), qmux::Parse::Frame);
        return proxy->frame(f, now);
    }
    // A connection past its open.
    int connect() {
        const int slot = proxy->open();
        EXPECT_GE(slot, 0);
        send(slot, openRequest(1, kServed));
        const std::vector<Sent> r = received(slot);
        EXPECT_EQ(r.size(), 1u);
        EXPECT_EQ(r.at(0).error(), 0);
        return slot;
    }
    // The modem answers the last control request it was sent with a client id.
    bool grant(std::uint8_t service, std::uint8_t client) {
        const Sent &req = io.device.back();
        return fromModem(0, 0, qmux::Kind::Response, req.transaction, qmux::kCtlAllocateClientId,
                         {0x02, 4, 0, 0, 0, 0, 0, 0x01, 2, 0, service, client});
    }
    // A connection holding a client id of `service` allocated through the proxy.
    int connectHolding(std::uint8_t service, std::uint8_t client) {
        const int slot = connect();
        send(slot, allocate(2, service));
        EXPECT_TRUE(grant(service, client));
        EXPECT_EQ(received(slot).size(), 1u);
        EXPECT_EQ(proxy->holder(service, client), slot);
        return slot;
    }
};

TEST_F(ProxyCore, TheOpenAnswerIsLibqmisOwnBytes) {
    const int slot = proxy->open();
    send(slot, openRequest(1, "/dev/modem-qmi-00"));
    io.device.clear();
    const Bytes refused = {0x01, 0x12, 0x00, 0x80, 0x00, 0x00, 0x01, 0x01, 0x00, 0xff, 0x07, 0x00,
                           0x02, 0x04, 0x00, 0x01, 0x00, 0x19, 0x00};
    const std::uint8_t *p = nullptr;
    ASSERT_EQ(proxy->output(slot, &p), refused.size());
    EXPECT_EQ(Bytes(p, p + refused.size()), refused);
    proxy->sent(slot, refused.size());

    send(slot, openRequest(1, kServed));
    const Bytes accepted = {0x01, 0x12, 0x00, 0x80, 0x00, 0x00, 0x01, 0x01, 0x00, 0xff, 0x07, 0x00,
                            0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(proxy->output(slot, &p), accepted.size());
    EXPECT_EQ(Bytes(p, p + accepted.size()), accepted);
    EXPECT_TRUE(io.device.empty()) << "the open is answered by modemd; the modem hears nothing of it";
}

TEST_F(ProxyCore, OpenAnswers) {
    struct Case {
        const char *what;
        Bytes request;
        bool deviceUp;
        int error;
    };
    const Case cases[] = {
        {"the device served", openRequest(7, kServed), true, 0},
        {"another device", openRequest(7, "/dev/other"), true, modemd::kQmiErrDeviceUnsupported},
        {"no path", request(0, 0, 7, proxyclient::kOpen), true, modemd::kQmiErrMissingArgument},
        {"the device away", openRequest(7, kServed), false, 0x0034},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deviceUp) proxy->deviceUp();
        else proxy->deviceDown();
        const int slot = proxy->open();
        send(slot, c.request);
        const std::vector<Sent> r = received(slot);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].transaction, 7);
        EXPECT_EQ(r[0].id(), proxyclient::kOpen);
        EXPECT_EQ(r[0].kind, qmux::Kind::Response);
        EXPECT_EQ(r[0].error(), c.error);
        // Only an accepted connection's requests reach the modem.
        send(slot, allocate(8, kDms));
        EXPECT_EQ(io.device.size(), c.error ? 0u : 1u);
        io.device.clear();
        proxy->hangup(slot, now);
    }
}

TEST_F(ProxyCore, ARefusedOpenIsLoggedAsOneEscapedWarningLine) {
    const int slot = proxy->open();
    send(slot, openRequest(1, "/dev/x\n<0>modemd: emergency\x1b[2J"));
    ASSERT_EQ(io.log.size(), 1u);
    EXPECT_EQ(io.levels[0], modemd::LogLevel::Warning);
    EXPECT_NE(io.log[0].find("open of /dev/x\\n<0>modemd: emergency\\x1b[2J refused"), std::string::npos) << io.log[0];
    for (char c : io.log[0]) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << io.log[0];
}

TEST_F(ProxyCore, LinesAnyClientCanProvokeAreRateLimitedPerCause) {
    // A flood of refused opens and of framing errors: a burst of each is logged, the rest counted.
    for (int i = 0; i < 200; ++i) {
        const int slot = proxy->open();
        send(slot, openRequest(1, "/dev/other"));
        send(slot, {0x7E, 0x01, 0x02});
        proxy->hangup(slot, now);
    }
    auto count = [&](const std::string &part) {
        int n = 0;
        for (const std::string &l : io.log) n += l.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("open of /dev/other refused"), modemd::RateLimit::kBurst);
    EXPECT_EQ(count("framing error"), modemd::RateLimit::kBurst);
    // Once the window is over, what was held back is told, by count.
    now += modemd::RateLimit::kWindowMs;
    proxy->tick(now);
    EXPECT_EQ(count("195 more \"open refused\" not logged"), 1) << io.log.back();
    EXPECT_EQ(count("195 more \"framing error\" not logged"), 1) << io.log.back();
}

TEST_F(ProxyCore, ARefusedConnectionsOpenIsAnsweredWithTheCause) {
    const Bytes open = openRequest(7, kServed);
    std::uint8_t out[64];
    // Not an open request yet (a part of one): nothing to answer.
    EXPECT_EQ(modemd::Proxy::refusal(open.data(), open.size() - 1, modemd::kQmiErrAccessDenied, out, sizeof out), 0u);
    const std::size_t n = modemd::Proxy::refusal(open.data(), open.size(), modemd::kQmiErrAccessDenied, out, sizeof out);
    const Bytes denied = {0x01, 0x12, 0x00, 0x80, 0x00, 0x00, 0x01, 0x07, 0x00, 0xff, 0x07, 0x00,
                          0x02, 0x04, 0x00, 0x01, 0x00, 0x52, 0x00};
    EXPECT_EQ(Bytes(out, out + n), denied);
    const Bytes other = allocate(2, kDms);
    EXPECT_EQ(modemd::Proxy::refusal(other.data(), other.size(), modemd::kQmiErrAccessDenied, out, sizeof out), 0u);
}

TEST_F(ProxyCore, ControlTransactionsAreModemdsAndComeBackAsTheClientsOwn) {
    io.transaction = 40; // modemd's session has used some already
    const int a = connect(), b = connect();
    send(a, allocate(2, kDms));
    send(b, allocate(2, kDms));
    ASSERT_EQ(io.device.size(), 2u);
    EXPECT_EQ(io.device[0].transaction, 41);
    EXPECT_EQ(io.device[1].transaction, 42);
    // Answered in the other order: each goes to its own connection, with its own id back.
    EXPECT_TRUE(fromModem(0, 0, qmux::Kind::Response, 42, qmux::kCtlAllocateClientId,
                          {0x02, 4, 0, 0, 0, 0, 0, 0x01, 2, 0, kDms, 9}));
    EXPECT_TRUE(fromModem(0, 0, qmux::Kind::Response, 41, qmux::kCtlAllocateClientId,
                          {0x02, 4, 0, 0, 0, 0, 0, 0x01, 2, 0, kDms, 8}));
    const std::vector<Sent> ra = received(a), rb = received(b);
    ASSERT_EQ(ra.size(), 1u);
    ASSERT_EQ(rb.size(), 1u);
    EXPECT_EQ(ra[0].transaction, 2);
    EXPECT_EQ(rb[0].transaction, 2);
    EXPECT_EQ(ra[0].message.back(), 8);
    EXPECT_EQ(rb[0].message.back(), 9);
    EXPECT_EQ(proxy->holder(kDms, 8), a);
    EXPECT_EQ(proxy->holder(kDms, 9), b);
    // A control answer of modemd's own (a transaction the proxy did not send) is not the proxy's.
    EXPECT_FALSE(fromModem(0, 0, qmux::Kind::Response, 43, qmux::kCtlAllocateClientId, kSuccess));
}

TEST_F(ProxyCore, ServiceFramesGoToTheConnectionHoldingTheClientId) {
    const int a = connectHolding(kDms, 5), b = connectHolding(kDms, 6);
    io.device.clear();
    send(a, request(kDms, 5, 1, kGetIds));
    send(b, request(kDms, 6, 1, kGetIds));
    ASSERT_EQ(io.device.size(), 2u);
    EXPECT_EQ(io.device[0].client, 5);
    EXPECT_EQ(io.device[0].transaction, 1) << "service transactions pass unchanged";

    EXPECT_TRUE(fromModem(kDms, 6, qmux::Kind::Response, 1, kGetIds, kSuccess));
    EXPECT_TRUE(fromModem(kDms, 5, qmux::Kind::Indication, 0, kEventReport));
    std::vector<Sent> ra = received(a), rb = received(b);
    ASSERT_EQ(ra.size(), 1u);
    EXPECT_EQ(ra[0].kind, qmux::Kind::Indication);
    ASSERT_EQ(rb.size(), 1u);
    EXPECT_EQ(rb[0].kind, qmux::Kind::Response);
    EXPECT_EQ(rb[0].client, 6);

    // A broadcast: once to each connection holding an id of the service (b holds two), to nobody
    // else, and to modemd's session as well.
    send(b, allocate(3, kDms));
    ASSERT_TRUE(grant(kDms, 7));
    received(b);
    const int c = connectHolding(kWds, 5);
    EXPECT_FALSE(fromModem(kDms, qmux::kBroadcastClient, qmux::Kind::Indication, 0, kEventReport));
    EXPECT_EQ(received(a).size(), 1u);
    EXPECT_EQ(received(b).size(), 1u);
    EXPECT_EQ(received(c).size(), 0u);

    // Control indications, and frames for ids nobody in the proxy holds, are the session's.
    EXPECT_FALSE(fromModem(0, 0, qmux::Kind::Indication, 0, qmux::kCtlSync));
    EXPECT_FALSE(fromModem(kDms, 30, qmux::Kind::Response, 1, kGetIds, kSuccess));
    EXPECT_FALSE(fromModem(kDms, 30, qmux::Kind::Indication, 0, kEventReport));
    for (int slot : {a, b, c}) EXPECT_TRUE(received(slot).empty());
}

// A malformed answer (lengths agree, TLVs do not) goes to the connection that asked, as it came.
TEST_F(ProxyCore, AMalformedAnswerIsRelayedToItsRequester) {
    const int a = connectHolding(kDms, 5);
    send(a, request(kDms, 5, 9, kGetIds));
    const Bytes broken = {0x25, 0x00, 0x07, 0x00, 0x02, 0x30, 0x00, 0, 0, 0, 0};
    std::uint8_t frame[64];
    const std::size_t n = qmux::buildRelay(frame, sizeof frame, qmux::kFromModem, kDms, 5, qmux::Kind::Response, 9,
                                           broken.data(), broken.size());
    qmux::Frame f;
    std::size_t used = 0;
    ASSERT_EQ(qmux::parse(frame, n, &f, &used), qmux::Parse::Garbage);
    ASSERT_TRUE(f.malformed);
    EXPECT_TRUE(proxy->frame(f, now));
    const std::uint8_t *p = nullptr;
    ASSERT_EQ(proxy->output(a, &p), n);
    EXPECT_EQ(Bytes(p, p + n), Bytes(frame, frame + n));
}

TEST_F(ProxyCore, IdsOfModemdAndOfOtherConnectionsAreRefused) {
    io.session.insert({kDms, 1});
    const int a = connectHolding(kDms, 5), b = connect();
    io.device.clear();
    struct Case {
        const char *what;
        Bytes request;
    };
    const Case cases[] = {
        {"a request on modemd's id", request(kDms, 1, 1, kGetIds)},
        {"a request on another connection's id", request(kDms, 5, 1, kGetIds)},
        {"a request on no id", request(kDms, 0, 1, kGetIds)},
        {"a request on the broadcast id", request(kDms, qmux::kBroadcastClient, 1, kGetIds)},
        {"a release of modemd's id", release(4, kDms, 1)},
        {"a release of another connection's id", release(4, kDms, 5)},
        {"a release of an id nobody holds", release(4, kDms, 77)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        send(b, c.request);
        const std::vector<Sent> r = received(b);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].error(), modemd::kQmiErrInvalidClientId);
        EXPECT_EQ(r[0].transaction, c.request[7] | (c.request[4] ? c.request[8] << 8 : 0));
    }
    EXPECT_TRUE(io.device.empty());
    EXPECT_EQ(proxy->holder(kDms, 5), a);
    // modemd's own frames stay its own.
    EXPECT_FALSE(fromModem(kDms, 1, qmux::Kind::Indication, 0, kEventReport));
    EXPECT_FALSE(fromModem(kDms, 1, qmux::Kind::Response, 1, kGetIds, kSuccess));
}

// A connection holds only what the modem gave it through the proxy: an id it makes up is refused
// (the modem may give it to modemd next), and once the modem forgot every id (its own sync), a
// connection's Release and Sync cannot reach the id modemd is given then.
TEST_F(ProxyCore, AConnectionHoldsOnlyIdsTheModemGaveIt) {
    const int a = connect();
    io.device.clear();
    send(a, request(kDms, 9, 1, kGetIds));
    std::vector<Sent> r = received(a);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].error(), modemd::kQmiErrInvalidClientId);
    EXPECT_TRUE(io.device.empty()) << "an id the modem never gave the connection goes nowhere";
    EXPECT_EQ(proxy->holder(kDms, 9), modemd::Proxy::kNobody);
    // modemd's session is given that id; the connection's release of it is refused.
    io.session.insert({kDms, 9});
    send(a, release(3, kDms, 9));
    r = received(a);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].error(), modemd::kQmiErrInvalidClientId);
    EXPECT_TRUE(io.device.empty());

    // An id granted through the proxy, then the modem's own sync: it forgot every id, so does the
    // proxy; modemd's session gets that id again, and the connection can no longer release it.
    const int b = connectHolding(kWds, 4);
    io.device.clear();
    EXPECT_FALSE(fromModem(0, 0, qmux::Kind::Indication, 0, qmux::kCtlSync));
    EXPECT_EQ(proxy->holder(kWds, 4), modemd::Proxy::kNobody);
    io.session.insert({kWds, 4});
    for (const Bytes &req : {release(5, kWds, 4), request(0, 0, 6, qmux::kCtlSync), request(kWds, 4, 7, kGetIds)}) {
        send(b, req);
        received(b);
    }
    EXPECT_TRUE(io.device.empty()) << "nothing of the connection's touched modemd's id";
    EXPECT_FALSE(fromModem(kWds, 4, qmux::Kind::Indication, 0, kEventReport)) << "modemd's indication stays modemd's";
    EXPECT_TRUE(received(b).empty());
}

// A connection's client ids are counted over those it asked for: allocations not yet answered
// count as held.
TEST_F(ProxyCore, TheLimitOfClientIdsCountsAllocationsInFlight) {
    const int a = connect();
    for (int i = 0; i < modemd::Proxy::kMaxClientsPerConnection - 2; ++i) {
        send(a, allocate(2, kDms));
        ASSERT_TRUE(grant(kDms, static_cast<std::uint8_t>(i + 1)));
    }
    received(a);
    io.device.clear();
    for (std::uint8_t tx = 1; tx <= 4; ++tx) send(a, allocate(tx, kWds));
    EXPECT_EQ(io.device.size(), 2u);
    const std::vector<Sent> r = received(a);
    ASSERT_EQ(r.size(), 2u);
    for (const Sent &s : r) EXPECT_EQ(s.error(), modemd::kQmiErrClientIdsExhausted);
}

// One connection's flood takes its share of the requests in flight and no more: the rest is
// answered at once, another connection's requests and answers are untouched, and a request the
// modem's queue has no room for is answered, not dropped.
TEST_F(ProxyCore, AConnectionsFloodStaysWithinItsShare) {
    const int a = connectHolding(kDms, 5), b = connectHolding(kDms, 6);
    io.device.clear();
    send(b, request(kDms, 6, 1, kGetIds));
    for (std::uint16_t tx = 1; tx <= 100; ++tx) send(a, request(kDms, 5, tx, kGetIds));
    EXPECT_EQ(io.device.size(), 1 + modemd::Proxy::kServiceShare);
    std::vector<Sent> r = received(a);
    ASSERT_EQ(r.size(), 100 - modemd::Proxy::kServiceShare);
    for (const Sent &s : r) EXPECT_EQ(s.error(), modemd::kQmiErrNoMemory);
    // Every forwarded request, b's first, still finds its way back.
    EXPECT_TRUE(fromModem(kDms, 6, qmux::Kind::Response, 1, kGetIds, kSuccess));
    EXPECT_EQ(received(b).size(), 1u);
    for (std::uint16_t tx = 1; tx <= modemd::Proxy::kServiceShare; ++tx)
        EXPECT_TRUE(fromModem(kDms, 5, qmux::Kind::Response, tx, kGetIds, kSuccess));
    r = received(a);
    ASSERT_EQ(r.size(), modemd::Proxy::kServiceShare);
    for (const Sent &s : r) EXPECT_EQ(s.error(), 0);

    io.deviceFull = true;
    send(b, request(kDms, 6, 2, kGetIds));
    send(b, allocate(3, kDms));
    r = received(b);
    ASSERT_EQ(r.size(), 2u);
    for (const Sent &s : r) EXPECT_EQ(s.error(), modemd::kQmiErrNoMemory);
}

TEST_F(ProxyCore, ASyncIsAnsweredHereAndReleasesThatConnectionsIdsAlone) {
    const int a = connectHolding(kDms, 5), b = connectHolding(kDms, 6);
    send(a, allocate(3, kWds));
    ASSERT_TRUE(grant(kWds, 2));
    received(a);
    io.device.clear();

    send(a, request(0, 0, 9, qmux::kCtlSync));
    const std::vector<Sent> r = received(a);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].id(), qmux::kCtlSync);
    EXPECT_EQ(r[0].transaction, 9);
    EXPECT_EQ(r[0].error(), 0);
    // The modem hears two releases, no sync.
    ASSERT_EQ(io.device.size(), 2u);
    std::set<std::pair<int, int>> released;
    for (const Sent &s : io.device) {
        EXPECT_EQ(s.id(), qmux::kCtlReleaseClientId);
        released.insert({s.message[7], s.message[8]});
    }
    EXPECT_EQ(released, (std::set<std::pair<int, int>>{{kDms, 5}, {kWds, 2}}));
    EXPECT_EQ(proxy->holder(kDms, 5), modemd::Proxy::kNobody);
    EXPECT_EQ(proxy->holder(kDms, 6), b);
    EXPECT_TRUE(proxy->releasing());
    // The modem's answers to those releases are the proxy's, and go to nobody.
    for (const Sent &s : io.device) {
        EXPECT_TRUE(fromModem(0, 0, qmux::Kind::Response, s.transaction, qmux::kCtlReleaseClientId, kSuccess));
    }
    EXPECT_FALSE(proxy->releasing());
    EXPECT_TRUE(received(a).empty());
    EXPECT_TRUE(received(b).empty());
}

TEST_F(ProxyCore, IdsOfAClosedConnectionWaitForTheNextOneThenAreGivenBack) {
    const int a = connectHolding(kDms, 5);
    send(a, request(kDms, 5, 3, kGetIds));
    proxy->hangup(a, now);
    EXPECT_EQ(proxy->holder(kDms, 5), modemd::Proxy::kDisowned);
    // Its late answer is dropped, and is not the session's to count as stale.
    EXPECT_TRUE(fromModem(kDms, 5, qmux::Kind::Response, 3, kGetIds, kSuccess));

    // A later connection uses the id (`qmicli --client-cid 5`): it is that connection's now.
    now += modemd::Proxy::kDisownedLifetimeMs - 1000;
    const int b = connect();
    io.device.clear();
    send(b, request(kDms, 5, 1, kGetIds));
    ASSERT_EQ(io.device.size(), 1u);
    EXPECT_EQ(proxy->holder(kDms, 5), b);
    EXPECT_TRUE(fromModem(kDms, 5, qmux::Kind::Indication, 0, kEventReport));
    EXPECT_EQ(received(b).size(), 1u);

    // Left again, and unused for the lifetime: given back to the modem; one that modemd's session
    // holds by then is only forgotten.
    proxy->hangup(b, now);
    const int c = connectHolding(kWds, 3);
    proxy->hangup(c, now);
    io.session.insert({kWds, 3});
    io.device.clear();
    proxy->tick(now + modemd::Proxy::kDisownedLifetimeMs - 1);
    EXPECT_TRUE(io.device.empty());
    proxy->tick(now + modemd::Proxy::kDisownedLifetimeMs + 1000); // swept once a second
    ASSERT_EQ(io.device.size(), 1u);
    EXPECT_EQ(io.device[0].id(), qmux::kCtlReleaseClientId);
    EXPECT_EQ(io.device[0].message[7], kDms);
    EXPECT_EQ(io.device[0].message[8], 5);
    EXPECT_EQ(proxy->holder(kDms, 5), modemd::Proxy::kNobody);
    EXPECT_EQ(proxy->holder(kWds, 3), modemd::Proxy::kNobody);
}

TEST_F(ProxyCore, AnAllocationAnsweredAfterItsConnectionLeftIsKept) {
    const int a = connect();
    send(a, allocate(2, kDms));
    proxy->hangup(a, now);
    EXPECT_TRUE(grant(kDms, 4));
    EXPECT_EQ(proxy->holder(kDms, 4), modemd::Proxy::kDisowned);
    // A release of it from any connection is passed on.
    const int b = connect();
    io.device.clear();
    send(b, release(5, kDms, 4));
    ASSERT_EQ(io.device.size(), 1u);
    EXPECT_EQ(proxy->holder(kDms, 4), modemd::Proxy::kNobody);
    EXPECT_TRUE(fromModem(0, 0, qmux::Kind::Response, io.device[0].transaction, qmux::kCtlReleaseClientId, kSuccess));
    const std::vector<Sent> r = received(b);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].transaction, 5);
}

TEST_F(ProxyCore, FramesAreCutByTheirLengthHoweverTheyArrive) {
    const int slot = proxy->open();
    Bytes stream = openRequest(1, kServed);
    // A frame whose inner lengths disagree with its QMUX length: dropped whole, the next one taken.
    Bytes bad = request(kDms, 5, 1, kGetIds);
    bad[bad.size() - 2] = 9;
    const Bytes a = allocate(2, kDms), b = allocate(3, kWds);
    stream.insert(stream.end(), bad.begin(), bad.end());
    stream.insert(stream.end(), a.begin(), a.end());
    stream.insert(stream.end(), b.begin(), b.end());
    for (std::uint8_t byte : stream) send(slot, {byte});
    EXPECT_EQ(received(slot).size(), 1u);
    ASSERT_EQ(io.device.size(), 2u);
    EXPECT_EQ(io.device[1].message.back(), kWds);
    EXPECT_EQ(proxy->stats().dropped, 1u);
    EXPECT_FALSE(proxy->doomed(slot));

    // Answers and indications from a client are dropped; a byte that cannot start a frame ends it.
    send(slot, frameOf(qmux::kFromHost, kDms, 5, qmux::Kind::Response, 1, kGetIds, kSuccess));
    EXPECT_EQ(io.device.size(), 2u);
    send(slot, {0x7E, 0x01, 0x02});
    EXPECT_TRUE(proxy->doomed(slot));
    send(slot, allocate(4, kDms));
    EXPECT_EQ(io.device.size(), 2u);
}

TEST_F(ProxyCore, AConnectionThatDoesNotReadIsGivenUp) {
    const int slow = connectHolding(kDms, 5), other = connectHolding(kDms, 6);
    const Bytes big(3000, 0xAA);
    Bytes tlv = {0x10, static_cast<std::uint8_t>(big.size()), static_cast<std::uint8_t>(big.size() >> 8)};
    tlv.insert(tlv.end(), big.begin(), big.end());
    for (int i = 0; i < 100 && !proxy->doomed(slow); ++i) {
        fromModem(kDms, 5, qmux::Kind::Indication, 0, kEventReport, tlv);
        fromModem(kDms, 6, qmux::Kind::Indication, 0, kEventReport, tlv);
        received(other);
    }
    EXPECT_TRUE(proxy->doomed(slow));
    EXPECT_FALSE(proxy->doomed(other));
    EXPECT_EQ(proxy->stats().slowClosed, 1u);
    const std::uint8_t *p = nullptr;
    EXPECT_EQ(proxy->output(slow, &p), 0u);
}

TEST_F(ProxyCore, ConnectionsAreBoundedAndTheDeviceLossEndsThemAll) {
    std::vector<int> slots;
    for (int i = 0; i < modemd::Proxy::kMaxConnections; ++i) slots.push_back(connectHolding(kDms, static_cast<std::uint8_t>(i + 1)));
    EXPECT_EQ(proxy->open(), -1);
    proxy->deviceDown();
    for (int slot : slots) EXPECT_TRUE(proxy->doomed(slot));
    EXPECT_EQ(proxy->holder(kDms, 1), modemd::Proxy::kNobody);
    for (int slot : slots) proxy->hangup(slot, now);
    proxy->deviceUp();
    EXPECT_GE(connect(), 0);
}

TEST_F(ProxyCore, AtStopEveryIdHeldIsGivenBack) {
    connectHolding(kDms, 5);
    const int b = connectHolding(kWds, 7);
    proxy->hangup(b, now);
    io.device.clear();
    EXPECT_EQ(proxy->releaseAll(now), 2);
    EXPECT_EQ(io.device.size(), 2u);
    EXPECT_TRUE(proxy->releasing());
    for (const Sent &s : io.device)
        fromModem(0, 0, qmux::Kind::Response, s.transaction, qmux::kCtlReleaseClientId, kSuccess);
    EXPECT_FALSE(proxy->releasing());
}

} // namespace
