// How the request path treats what comes back over the socket: late replies, replies of strangers,
// replies whose headers do not hold together, and an SDK process that is not there.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qasar.h"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

class RequestPath : public ::testing::Test {
protected:
    // Sends a SAR set of `state` from the lent buffer with the given time-out.
    eQCWWANError send(ULONG state, ULONG timeout) {
        WORD len = 0;
        EXPECT_EQ(PkQmiSarZEKASetRFState(&len, amgetparamp(AMTYPEQMIREQ, buf.base()), state), eQCWWAN_ERR_NONE);
        return ZEKASendRawQMI(buf.base(), 0x11, len, timeout, &resp, &respLen);
    }
    // The state the SDK process sent back in TLV 0x10 of its answer.
    ULONG answeredState() const {
        QmiSarZEKARFGetStateResp out{};
        ULONG state = 0;
        out.pRFSarState = &state;
        BYTE copy[64] = {};
        std::copy(resp, resp + respLen, copy);
        copy[0] = 0x02; // read the SAR set answer with the get unpacker
        EXPECT_EQ(UpkQmiSarZEKARFGetState(copy, &out), eQCWWAN_ERR_NONE);
        return state;
    }
    // The answer that echoes the request's state.
    static Bytes echo(const Request &r) {
        const Bytes value(r.message.end() - 4, r.message.end());
        return message(0x0001, {result(), tlv(0x10, value)});
    }
    LentBuffer buf;
    BYTE *resp = nullptr;
    WORD respLen = 0xEEEE;
};

// The answer to a request that timed out comes while the next request waits on the same socket:
// its sequence number gives it away, and the next request still gets its own answer.
TEST_F(RequestPath, ALateReplyIsDroppedNotTakenForTheNextRequest) {
    SdkStandin sdk([](const Request &r) { return answer(echo(r), r.message[r.message.size() - 4] == 1 ? 1000 : 0); });
    const nuv_uint32 droppedBefore = amdroppedreplies();
    EXPECT_EQ(send(1, 40), eQCWWAN_ERR_QMI_RSP_TO);
    ASSERT_EQ(send(2, 2000), eQCWWAN_ERR_NONE);
    EXPECT_EQ(answeredState(), 2u);
    EXPECT_EQ(amdroppedreplies() - droppedBefore, 1u);
    const std::vector<Request> seen = sdk.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].tag, seen[1].tag);
}

TEST_F(RequestPath, AReplyFromAnyoneButTheSdkProcessIsIgnored) {
    const int stranger = socket(AF_UNIX, SOCK_DGRAM, 0);
    SdkStandin sdk([&](const Request &r) {
        // A well-formed answer with the right tag, from the wrong sender, arrives first.
        const Bytes forged = replyTo(r, message(0x0001, {result(), tlv(0x10, le32(666))}));
        EXPECT_EQ(sendto(stranger, forged.data(), forged.size(), 0, reinterpret_cast<const sockaddr *>(&r.sender),
                         r.senderLen),
                  static_cast<ssize_t>(forged.size()));
        return answer(echo(r));
    });
    ASSERT_EQ(send(7, 2000), eQCWWAN_ERR_NONE);
    EXPECT_EQ(answeredState(), 7u);
    close(stranger);
}

struct BadReply {
    const char *name;
    Bytes (*make)(const Request &); // the datagram sent back
    eQCWWANError rc;
    bool dropped; // ignored as not this request's answer (the request then times out)
};
void PrintTo(const BadReply &c, std::ostream *os) { *os << c.name; }

Bytes goodMessage() { return message(0x0001, {result()}); }

class RequestPathBadReply : public RequestPath, public ::testing::WithParamInterface<BadReply> {};

TEST_P(RequestPathBadReply, IsRefusedAndNothingIsWritten) {
    const BadReply &c = GetParam();
    SdkStandin sdk([&](const Request &r) { return rawDatagram(c.make(r)); });
    const nuv_uint32 droppedBefore = amdroppedreplies();
    EXPECT_EQ(send(1, c.dropped ? 60 : 2000), c.rc);
    EXPECT_EQ(resp, nullptr);
    EXPECT_EQ(respLen, 0xEEEE);
    EXPECT_EQ(amdroppedreplies() - droppedBefore, c.dropped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestPathBadReply,
    ::testing::Values(
        BadReply{"AnotherRequestsTag",
                 [](const Request &r) {
                     return datagram(r.packetType, r.tag + 1, r.service, r.value, r.instance, goodMessage());
                 },
                 eQCWWAN_ERR_QMI_RSP_TO, true},
        BadReply{"AnotherPacketType",
                 [](const Request &r) {
                     return datagram(AMTYPESDKREQ, r.tag, r.service, r.value, r.instance, goodMessage());
                 },
                 eQCWWAN_ERR_QMI_RSP_TO, true},
        BadReply{"ShorterThanTheHeader",
                 [](const Request &r) {
                     Bytes d = replyTo(r, goodMessage());
                     d.resize(9);
                     return d;
                 },
                 eQCWWAN_ERR_QMI_RSP_TO, true},
        BadReply{"TransactionHeaderCutShort",
                 [](const Request &r) {
                     Bytes d = replyTo(r, goodMessage());
                     d.resize(14);
                     d[8] = 4; // the application-message header agrees with what came
                     return d;
                 },
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, false},
        BadReply{"AnotherService",
                 [](const Request &r) {
                     return datagram(r.packetType, r.tag, 0x12, r.value, r.instance, goodMessage());
                 },
                 eQCWWAN_ERR_INVALID_QMI_RSP, false},
        BadReply{"AnotherInstance",
                 [](const Request &r) { return datagram(r.packetType, r.tag, r.service, r.value, 1, goodMessage()); },
                 eQCWWAN_ERR_INVALID_QMI_RSP, false},
        BadReply{"MessageHeaderLengthDisagrees",
                 [](const Request &r) {
                     Bytes d = replyTo(r, goodMessage());
                     d[8] += 1;
                     return d;
                 },
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, false},
        BadReply{"TransactionLengthDisagrees",
                 [](const Request &r) {
                     Bytes d = replyTo(r, goodMessage());
                     d[15] -= 1;
                     return d;
                 },
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, false},
        BadReply{"TlvRunLongerThanTheMessage",
                 [](const Request &r) {
                     Bytes m = goodMessage();
                     m[2] += 1;
                     return replyTo(r, m);
                 },
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, false},
        BadReply{"LargerThanTheResponseArea",
                 [](const Request &r) { return replyTo(r, message(0x0001, {result(), tlv(0x10, Bytes(9000, 1))})); },
                 eQCWWAN_ERR_BUFFER_SZ, false}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(RequestPath, WithoutAnSdkProcessThereIsNoConnection) {
    SocketDir dir;
    EXPECT_EQ(send(1, 2000), eQCWWAN_ERR_NO_CONNECTION);
    EXPECT_EQ(resp, nullptr);
    ULONG state = 0;
    EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NO_CONNECTION);
}

TEST_F(RequestPath, ARequestTheBufferCannotHoldIsNotSent) {
    SdkStandin sdk([](const Request &r) { return answer(echo(r)); });
    EXPECT_EQ(ZEKASendRawQMI(buf.base(), 0x11, QM_REQBUF_SIZE, 100, &resp, &respLen), eQCWWAN_ERR_BUFFER_SZ);
    BYTE notLent[64] = {};
    EXPECT_EQ(ZEKASendRawQMI(notLent, 0x11, 0, 100, &resp, &respLen), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(resp, nullptr);
    ASSERT_EQ(send(3, 2000), eQCWWAN_ERR_NONE);
    EXPECT_EQ(sdk.requests().size(), 1u);
}

} // namespace
