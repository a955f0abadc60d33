// modemd's session against a scripted modem: client ids, transactions, answers matched to the
// request that waits, stale and late answers, time-outs, indications, a device that goes away.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "session.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Written {
    std::uint8_t service, client;
    std::uint16_t transaction;
    Bytes message;
};
struct Reply {
    std::uint32_t tag;
    Bytes message;
};

// Records what the session writes to the modem and answers to the library.
struct Io {
    std::vector<Written> written;
    std::vector<Reply> replies;
    std::vector<std::pair<std::uint8_t, Bytes>> indications;
    bool deviceWorks = true;

    modemd::SessionIo io() { return {write, reply, indicate, this}; }
    static bool write(void *ctx, const std::uint8_t *frame, std::size_t n) {
        Io &self = *static_cast<Io *>(ctx);
        if (!self.deviceWorks) return false;
        qmux::Frame f;
        std::size_t used = 0;
        EXPECT_EQ(qmux::parse(frame, n, &f, &used), qmux::Parse::Frame);
        EXPECT_EQ(used, n);
        EXPECT_EQ(f.control, qmux::kFromHost);
        EXPECT_EQ(f.kind, qmux::Kind::Request);
        self.written.push_back({f.service, f.client, f.transaction, Bytes(f.message, f.message + f.messageLength)});
        return true;
    }
    static void reply(void *ctx, const sdkserver_replyto &to, const std::uint8_t *m, std::size_t n) {
        static_cast<Io *>(ctx)->replies.push_back({to.tag, Bytes(m, m + n)});
    }
    static void indicate(void *ctx, std::uint8_t service, const std::uint8_t *m, std::size_t n) {
        static_cast<Io *>(ctx)->indications.emplace_back(service, Bytes(m, m + n));
    }
};

constexpr std::uint8_t kDms = 0x02, kNas = 0x03;
const Bytes kGetIds = {0x25, 0x00, 0x00, 0x00};
const Bytes kGetModel = {0x22, 0x00, 0x00, 0x00};

// A request of the library's end `end` (its socket address).
sdkserver_replyto requester(std::uint32_t tag, std::uint32_t waitMs = 2000, char end = 'a') {
    sdkserver_replyto to{};
    to.tag = tag;
    to.value = waitMs;
    to.addr.sun_path[0] = end;
    to.addrlen = sizeof(sa_family_t) + 1;
    return to;
}

// A response message: result (error 0 = success) and one TLV 0x10 of one byte.
Bytes response(std::uint16_t id, std::uint16_t error, std::uint8_t value) {
    return {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 11, 0,
            0x02, 4, 0, static_cast<std::uint8_t>(error ? 1 : 0), 0, static_cast<std::uint8_t>(error),
            static_cast<std::uint8_t>(error >> 8), 0x10, 1, 0, value};
}

// The error a reply carries (0 on success).
std::uint16_t errorOf(const Reply &r) {
    return r.message.size() >= 11 && r.message[7] ? static_cast<std::uint16_t>(r.message[9] | (r.message[10] << 8)) : 0;
}

class SessionTest : public ::testing::Test {
protected:
    Io io;
    // Static: the session holds every waiting request's message.
    static modemd::Session *session;
    long long now = 1000;

    void SetUp() override {
        static modemd::Session s(modemd::SessionIo{});
        s.~Session();
        new (&s) modemd::Session(io.io());
        session = &s;
        session->deviceUp();
    }

    void ask(std::uint32_t tag, std::uint8_t service, const Bytes &m, std::uint32_t waitMs = 2000, char end = 'a') {
        session->request(requester(tag, waitMs, end), service, m.data(), m.size(), now);
    }
    // The modem sends a frame (kind, service, client, transaction, message).
    void modem(qmux::Kind kind, std::uint8_t service, std::uint8_t client, std::uint16_t tx, const Bytes &m,
               std::uint8_t control = qmux::kFromModem) {
        static std::uint8_t frame[qmux::kLargestFrame];
        const std::size_t n = qmux::build(frame, sizeof frame, control, service, client, kind, tx, m.data(), m.size());
        ASSERT_GT(n, 0u);
        qmux::Frame f;
        std::size_t used = 0;
        ASSERT_EQ(qmux::parse(frame, n, &f, &used), qmux::Parse::Frame);
        session->frame(f, now);
    }
    // The modem grants (or refuses with `error`) the allocation request written at index i.
    void grant(std::size_t i, std::uint8_t client, std::uint16_t error = 0) {
        const Written &w = io.written.at(i);
        ASSERT_EQ(w.service, qmux::kControlService);
        ASSERT_EQ(w.message, (Bytes{0x22, 0x00, 0x04, 0x00, 0x01, 0x01, 0x00, w.message.back()}));
        const std::uint8_t service = w.message.back();
        modem(qmux::Kind::Response, 0, 0, w.transaction,
              {0x22, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, static_cast<std::uint8_t>(error ? 1 : 0), 0,
               static_cast<std::uint8_t>(error), 0, 0x01, 0x02, 0x00, service, client});
    }
};
modemd::Session *SessionTest::session = nullptr;

TEST_F(SessionTest, AllocatesOnceAndMatchesAnswersOutOfOrder) {
    ask(11, kDms, kGetIds);
    ask(12, kDms, kGetModel);
    ASSERT_EQ(io.written.size(), 1u); // one allocation; both requests wait for it
    grant(0, 7);
    ASSERT_EQ(io.written.size(), 3u);
    const Written a = io.written[1], b = io.written[2];
    EXPECT_EQ(a.service, kDms);
    EXPECT_EQ(a.client, 7);
    EXPECT_EQ(a.message, kGetIds);
    EXPECT_EQ(b.message, kGetModel);
    EXPECT_NE(a.transaction, b.transaction);
    EXPECT_EQ(session->clientOf(kDms), 7);

    modem(qmux::Kind::Response, kDms, 7, b.transaction, response(0x22, 0, 0xB));
    modem(qmux::Kind::Response, kDms, 7, a.transaction, response(0x25, 0, 0xA));
    ASSERT_EQ(io.replies.size(), 2u);
    EXPECT_EQ(io.replies[0].tag, 12u);
    EXPECT_EQ(io.replies[0].message, response(0x22, 0, 0xB));
    EXPECT_EQ(io.replies[1].tag, 11u);
    EXPECT_EQ(io.replies[1].message, response(0x25, 0, 0xA));

    // A later request of the service goes out at once, on the same client id.
    ask(13, kDms, kGetIds);
    ASSERT_EQ(io.written.size(), 4u);
    EXPECT_EQ(io.written[3].client, 7);
    EXPECT_EQ(session->stats().answered, 2u);
}

TEST_F(SessionTest, AnswersThatMatchNoWaitingRequestAreDropped) {
    ask(21, kDms, kGetIds);
    grant(0, 4);
    const Written sent = io.written.at(1);
    struct Case {
        const char *name;
        std::uint8_t service, client;
        std::uint16_t transaction;
        Bytes message;
        std::uint8_t control;
    };
    const Case cases[] = {
        {"stale transaction", kDms, 4, static_cast<std::uint16_t>(sent.transaction - 1), response(0x25, 0, 1), qmux::kFromModem},
        {"other client", kDms, 5, sent.transaction, response(0x25, 0, 1), qmux::kFromModem},
        {"other service", kNas, 4, sent.transaction, response(0x25, 0, 1), qmux::kFromModem},
        {"other message", kDms, 4, sent.transaction, response(0x22, 0, 1), qmux::kFromModem},
        {"host direction", kDms, 4, sent.transaction, response(0x25, 0, 1), qmux::kFromHost},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modem(qmux::Kind::Response, c.service, c.client, c.transaction, c.message, c.control);
        EXPECT_TRUE(io.replies.empty());
    }
    EXPECT_EQ(session->stats().stale + session->stats().unexpected, 5u);
    // The request still gets its own answer.
    modem(qmux::Kind::Response, kDms, 4, sent.transaction, response(0x25, 0, 9));
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 21u);
}

// The modem's answer whose lengths agree but whose TLVs do not: its header says whose it is, so it
// goes to its requester as it came, whose unpacker reports it at once (not after its time-out).
TEST_F(SessionTest, AMalformedAnswerIsRelayedToItsRequester) {
    ask(31, kDms, kGetIds);
    grant(0, 4);
    const Written sent = io.written.at(1);
    Bytes broken = response(0x25, 0, 1);
    broken[12] = 0x30; // TLV 0x10 claims more than the message holds
    static std::uint8_t frame[qmux::kLargestFrame];
    const std::size_t n = qmux::buildRelay(frame, sizeof frame, qmux::kFromModem, kDms, 4, qmux::Kind::Response,
                                           sent.transaction, broken.data(), broken.size());
    static qmux::Reader reader;
    reader.reset();
    reader.deliverMalformed(true);
    std::memcpy(reader.space(), frame, n);
    reader.received(n);
    qmux::Frame f;
    ASSERT_TRUE(reader.next(&f));
    session->frame(f, now);
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 31u);
    EXPECT_EQ(io.replies[0].message, broken);
    EXPECT_EQ(session->stats().answered, 1u);
}

TEST_F(SessionTest, ALateAnswerNeverReachesTheNextRequest) {
    ask(31, kDms, kGetIds, 500);
    grant(0, 1);
    const Written first = io.written.at(1);
    now += 500;
    session->tick(now);
    EXPECT_EQ(session->stats().timedOut, 1u);
    EXPECT_TRUE(io.replies.empty()); // the requester stopped waiting: nothing is sent to it
    ask(32, kDms, kGetIds);
    const Written second = io.written.at(2);
    EXPECT_NE(first.transaction, second.transaction);
    modem(qmux::Kind::Response, kDms, 1, first.transaction, response(0x25, 0, 0x01)); // late
    EXPECT_TRUE(io.replies.empty());
    modem(qmux::Kind::Response, kDms, 1, second.transaction, response(0x25, 0, 0x02));
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 32u);
    EXPECT_EQ(io.replies[0].message.back(), 0x02);
}

TEST_F(SessionTest, AFailedAllocationFailsItsWaitingRequests) {
    ask(41, kDms, kGetIds);
    ask(42, kNas, kGetIds);
    grant(0, 0, 0x0005); // client ids exhausted
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 41u);
    EXPECT_EQ(errorOf(io.replies[0]), 0x0005);
    EXPECT_EQ(io.replies[0].message[0], 0x25); // the request's own message id
    // The other service's allocation never comes: its request fails once the allocation time is up.
    now += modemd::kAllocationTimeoutMs;
    session->tick(now);
    ASSERT_EQ(io.replies.size(), 2u);
    EXPECT_EQ(io.replies[1].tag, 42u);
    EXPECT_EQ(errorOf(io.replies[1]), modemd::kQmiErrDeviceNotReady);
    // A new request tries again.
    ask(43, kDms, kGetIds);
    EXPECT_EQ(io.written.back().service, qmux::kControlService);
}

TEST_F(SessionTest, TheDeviceGoingAwayFailsWaitingRequestsAndNewOnesUntilItIsBack) {
    ask(51, kDms, kGetIds);
    grant(0, 3);
    ask(52, kNas, kGetIds); // waits for its allocation
    session->deviceDown();
    ASSERT_EQ(io.replies.size(), 2u);
    for (const Reply &r : io.replies) EXPECT_EQ(errorOf(r), modemd::kQmiErrDeviceNotReady);
    ask(53, kDms, kGetIds);
    ASSERT_EQ(io.replies.size(), 3u);
    EXPECT_EQ(errorOf(io.replies[2]), modemd::kQmiErrDeviceNotReady);
    const std::size_t writes = io.written.size();
    session->deviceUp();
    ask(54, kDms, kGetIds); // client ids are allocated afresh
    ASSERT_EQ(io.written.size(), writes + 1);
    EXPECT_EQ(io.written.back().service, qmux::kControlService);
}

TEST_F(SessionTest, AWriteThatFailsIsAnsweredAtOnce) {
    io.deviceWorks = false;
    ask(61, kDms, kGetIds);
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(errorOf(io.replies[0]), modemd::kQmiErrDeviceNotReady);
}

TEST_F(SessionTest, RequestsBeyondThePendingTableAreRefusedNotLost) {
    constexpr std::uint32_t share = modemd::Session::kMaxPendingPerRequester;
    for (std::uint32_t i = 0; i < modemd::Session::kMaxPending; ++i) ask(100 + i, kDms, kGetIds, 2000, 'a' + i / share);
    EXPECT_TRUE(io.replies.empty());
    ask(999, kDms, kGetIds, 2000, 'z');
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 999u);
    EXPECT_EQ(errorOf(io.replies[0]), modemd::kQmiErrNoMemory);
    grant(0, 2);
    EXPECT_EQ(io.written.size(), 1 + modemd::Session::kMaxPending);
}

TEST_F(SessionTest, AFloodingRequesterCannotStarveTheOthers) {
    constexpr std::uint32_t share = modemd::Session::kMaxPendingPerRequester;
    for (std::uint32_t i = 0; i < 3 * share; ++i) ask(100 + i, kDms, kGetIds, 2000, 'f');
    ASSERT_EQ(io.replies.size(), 2 * share); // beyond its share the flooder is refused at once
    for (const Reply &r : io.replies) {
        EXPECT_GE(r.tag, 100 + share);
        EXPECT_EQ(errorOf(r), modemd::kQmiErrNoMemory);
    }
    io.replies.clear();
    ask(200, kDms, kGetModel, 2000, 'b');
    ask(201, kDms, kGetModel, 2000, 'c');
    EXPECT_TRUE(io.replies.empty());
    grant(0, 3);
    ASSERT_EQ(io.written.size(), 1 + share + 2);
    const Written b = io.written[1 + share];
    EXPECT_EQ(b.message, kGetModel);
    modem(qmux::Kind::Response, kDms, 3, b.transaction, response(0x22, 0, 0xB));
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 200u);
    // An answer frees a slot of its requester's share.
    modem(qmux::Kind::Response, kDms, 3, io.written[1].transaction, response(0x25, 0, 0xA));
    ask(102, kDms, kGetIds, 2000, 'f');
    EXPECT_EQ(io.replies.size(), 2u);
    EXPECT_EQ(io.written.back().message, kGetIds);
}

TEST_F(SessionTest, AMalformedRequestIsAnsweredAtOnce) {
    const Bytes cases[] = {
        {0x25, 0x00, 0x03, 0x00, 0x10, 0x05, 0x00},       // a TLV running past the message
        {0x25, 0x00, 0x04, 0x00, 0x10, 0x01, 0x00, 0x01}, // well formed: for comparison, not refused
    };
    ask(1, kDms, cases[0]);
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(errorOf(io.replies[0]), modemd::kQmiErrMalformedMsg);
    EXPECT_EQ(io.replies[0].message[0], 0x25);
    EXPECT_TRUE(io.written.empty());
    ask(2, kDms, cases[1]);
    EXPECT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.written.size(), 1u);
}

TEST_F(SessionTest, TransactionIdsHeldByWaitingRequestsAreSkippedAfterAWrap) {
    ask(1, kDms, kGetIds, 3600000); // kept waiting by a long time-out
    grant(0, 7);
    const Written held = io.written.at(1);
    bool reused = false;
    for (std::uint32_t i = 0; i < 0x10000 && !reused; ++i) {
        io.written.clear();
        io.replies.clear();
        ask(2 + i, kDms, kGetModel);
        ASSERT_EQ(io.written.size(), 1u);
        reused = io.written[0].transaction == held.transaction;
        modem(qmux::Kind::Response, kDms, 7, io.written[0].transaction, response(0x22, 0, 0xB));
        ASSERT_EQ(io.replies.size(), 1u);
        ASSERT_EQ(io.replies[0].tag, 2 + i);
    }
    EXPECT_FALSE(reused);
    io.replies.clear();
    modem(qmux::Kind::Response, kDms, 7, held.transaction, response(0x25, 0, 0xA));
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 1u);
    EXPECT_EQ(io.replies[0].message, response(0x25, 0, 0xA));
}

// The modem forgets our client ids: the answer "invalid client id" to a request, or a sync
// indication of the control service. The client id is allocated again and every request that was
// waiting on the old one is sent once more on the new one.
TEST_F(SessionTest, ClientIdsTheModemDroppedAreAllocatedAgain) {
    const Bytes sync = {0x27, 0x00, 0x00, 0x00};
    for (const bool bySync : {false, true}) {
        SCOPED_TRACE(bySync ? "sync indication" : "invalid client id");
        SetUp();
        ask(1, kDms, kGetIds);
        ask(2, kDms, kGetModel);
        grant(0, 4);
        ASSERT_EQ(io.written.size(), 3u);
        const Written ids = io.written[1];
        if (bySync) modem(qmux::Kind::Indication, 0, 0, 0, sync);
        else modem(qmux::Kind::Response, kDms, 4, ids.transaction, response(0x25, modemd::kQmiErrInvalidClientId, 0));
        EXPECT_TRUE(io.replies.empty());
        ASSERT_EQ(io.written.size(), 4u);
        EXPECT_EQ(io.written[3].service, qmux::kControlService);
        EXPECT_EQ(session->clientOf(kDms), 0);
        grant(3, 9);
        ASSERT_EQ(io.written.size(), 6u); // both sent once more, on the new client id
        EXPECT_EQ(io.written[4].client, 9);
        EXPECT_EQ(io.written[5].client, 9);
        EXPECT_EQ(io.written[4].message, kGetIds);
        EXPECT_EQ(io.written[5].message, kGetModel);
        modem(qmux::Kind::Response, kDms, 9, io.written[4].transaction, response(0x25, 0, 0xA));
        // The other one is dropped again: after its one more try its requester hears why.
        modem(qmux::Kind::Response, kDms, 9, io.written[5].transaction, response(0x22, modemd::kQmiErrInvalidClientId, 0));
        ASSERT_EQ(io.replies.size(), 2u);
        EXPECT_EQ(io.replies[0].tag, 1u);
        EXPECT_EQ(io.replies[0].message, response(0x25, 0, 0xA));
        EXPECT_EQ(io.replies[1].tag, 2u);
        EXPECT_EQ(errorOf(io.replies[1]), modemd::kQmiErrInvalidClientId);
        EXPECT_EQ(session->clientOf(kDms), 0); // and the dead id is not kept
        io = Io{};
    }
}

TEST_F(SessionTest, StoppingAnswersEveryWaitingRequestAtOnce) {
    ask(1, kDms, kGetIds);
    grant(0, 2);
    ask(2, kNas, kGetIds); // waits for its client id
    session->failWaiting();
    ASSERT_EQ(io.replies.size(), 2u);
    for (const Reply &r : io.replies) EXPECT_EQ(errorOf(r), modemd::kQmiErrDeviceNotReady);
}

TEST_F(SessionTest, IndicationsOfOurClientsAndBroadcastsAreHandedOn) {
    ask(71, kDms, kGetIds);
    grant(0, 6);
    const Bytes report = {0x01, 0x00, 0x04, 0x00, 0x14, 0x01, 0x00, 0x01};
    modem(qmux::Kind::Indication, kDms, 6, 0, report);
    modem(qmux::Kind::Indication, kDms, qmux::kBroadcastClient, 0, report);
    modem(qmux::Kind::Indication, kDms, 9, 0, report);  // another program's client
    modem(qmux::Kind::Indication, kNas, 6, 0, report);  // a service we hold no client of
    ASSERT_EQ(io.indications.size(), 2u);
    EXPECT_EQ(io.indications[0].first, kDms);
    EXPECT_EQ(io.indications[0].second, report);
}

TEST_F(SessionTest, ReleasesEveryClientIdItHolds) {
    ask(81, kDms, kGetIds);
    ask(82, kNas, kGetIds);
    grant(0, 2);
    grant(1, 5);
    const std::size_t before = io.written.size();
    EXPECT_EQ(session->releaseAll(), 2);
    ASSERT_EQ(io.written.size(), before + 2);
    EXPECT_TRUE(session->releasing());
    const Written dms = io.written[before], nas = io.written[before + 1];
    EXPECT_EQ(dms.message, (Bytes{0x23, 0x00, 0x05, 0x00, 0x01, 0x02, 0x00, kDms, 2}));
    EXPECT_EQ(nas.message, (Bytes{0x23, 0x00, 0x05, 0x00, 0x01, 0x02, 0x00, kNas, 5}));
    modem(qmux::Kind::Response, 0, 0, dms.transaction, {0x23, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0, 0, 0, 0});
    EXPECT_TRUE(session->releasing());
    modem(qmux::Kind::Response, 0, 0, nas.transaction, {0x23, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0, 0, 0, 0});
    EXPECT_FALSE(session->releasing());
}

} // namespace

// LOC requests whose outcome comes in an indication: the requester is answered once the
// indication of the same message id reached the same client, with the response's result and the
// indication's TLVs; a refusal in the response is answered at once; other requests and other
// clients' indications are not joined.
TEST_F(SessionTest, LocOutcomeInAnIndicationAnswersTheRequest) {
    constexpr std::uint8_t kLoc = 0x10;
    const Bytes getMode = {0x4B, 0x00, 0x00, 0x00};
    const Bytes accepted = {0x4B, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Bytes outcome = {0x4B, 0x00, 0x0E, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x10, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00};
    ask(51, kLoc, getMode);
    grant(0, 3);
    const Written sent = io.written.at(1);
    modem(qmux::Kind::Response, kLoc, 3, sent.transaction, accepted);
    EXPECT_TRUE(io.replies.empty()) << "the acknowledgement alone is no answer";
    modem(qmux::Kind::Indication, kLoc, 4, 0, outcome); // another client's outcome
    EXPECT_TRUE(io.replies.empty());
    modem(qmux::Kind::Indication, kLoc, 3, 0, outcome);
    ASSERT_EQ(io.replies.size(), 1u);
    EXPECT_EQ(io.replies[0].tag, 51u);
    EXPECT_EQ(io.replies[0].message,
              (Bytes{0x4B, 0x00, 0x15, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x10, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00}));
    EXPECT_EQ(io.indications.size(), 1u) << "listeners still hear the modem's own client's indication";

    // Refused in the response: no indication follows, the refusal is the answer.
    ask(52, kLoc, getMode);
    modem(qmux::Kind::Response, kLoc, 3, io.written.at(2).transaction, response(0x4B, 0x47, 0));
    ASSERT_EQ(io.replies.size(), 2u);
    EXPECT_EQ(errorOf(io.replies[1]), 0x47);

    // An outcome that never comes: the requester's time runs out and the slot is freed.
    ask(53, kLoc, getMode, 500);
    modem(qmux::Kind::Response, kLoc, 3, io.written.at(3).transaction, accepted);
    now += 500;
    session->tick(now);
    EXPECT_EQ(session->stats().timedOut, 1u);
    modem(qmux::Kind::Indication, kLoc, 3, 0, outcome);
    EXPECT_EQ(io.replies.size(), 2u);
}
