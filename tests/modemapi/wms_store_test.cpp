// WMS raw send, list messages and raw read: requests as libqmi reads them (the examples checked with
// its parser), responses with their lists and messages bounded by the caller's room.
#include <gtest/gtest.h>

#include "modemapi/qawms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

const Bytes kSubmit{0x00, 0x11, 0x00, 0x0c, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32, 0x00,
                    0x00, 0xa7, 0x0a, 0xe8, 0x32, 0x9b, 0xfd, 0x46, 0x97, 0xd9, 0xec, 0x37};
BYTE kFive = 5, kOne = 1;

class WmsStorePack : public ::testing::TestWithParam<RequestCase> {};
TEST_P(WmsStorePack, WritesTheRequestBody) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Requests, WmsStorePack,
    ::testing::Values(
        RequestCase{"RawSendWithLinkTimer",
                    [](WORD *l, BYTE *b) {
                        // Format 6, the length of kSubmit and its bytes go into TLV 0x01 as
                        // format, a little-endian 16-bit length (24 becomes 24, 0) and then the
                        // message. The link-timer byte 5 goes into TLV 0x12.
                        QmiSmsRawSendReq r{6, static_cast<WORD>(kSubmit.size()), kSubmit.data(), &kFive};
                        return PkQmiSmsRawSend(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{6, 24, 0} + kSubmit) + tlv(0x12, {5})},
        RequestCase{"RawSendWithoutMessageRefused",
                    [](WORD *l, BYTE *b) {
                        // A length of 3 with no message pointer is refused with INVALID_ARG. The
                        // expected body is empty, so nothing may be written before the refusal.
                        QmiSmsRawSendReq r{6, 3, nullptr, nullptr};
                        return PkQmiSmsRawSend(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"RawSendNullRefused", [](WORD *l, BYTE *b) { return PkQmiSmsRawSend(l, b, nullptr); }, 0x20,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"ListUnreadOnTheCard",
                    [](WORD *l, BYTE *b) {
                        // Both optional pointers are set to 1, so each of TLVs 0x11 and 0x12
                        // carries one byte 1 after the mandatory TLV 0x01, which holds storage
                        // type 0.
                        QmiSmsListMessagesReq r{0, &kOne, &kOne};
                        return PkQmiSmsListMessages(l, b, &r);
                    },
                    0x31, eQCWWAN_ERR_NONE, tlv(0x01, {0}) + tlv(0x11, {1}) + tlv(0x12, {1})},
        RequestCase{"ListAllInNv",
                    [](WORD *l, BYTE *b) {
                        // With both optional pointers null, only the mandatory TLV 0x01 is
                        // written.
                        QmiSmsListMessagesReq r{1, nullptr, nullptr};
                        return PkQmiSmsListMessages(l, b, &r);
                    },
                    0x31, eQCWWAN_ERR_NONE, tlv(0x01, {1})},
        RequestCase{"RawReadIndex7",
                    [](WORD *l, BYTE *b) {
                        // Index 7 is written as four little-endian bytes after the storage byte,
                        // giving {0, 7, 0, 0, 0}. The optional byte 1 goes into TLV 0x10.
                        QmiSmsRawReadReq r{0, 7, &kOne};
                        return PkQmiSmsRawRead(l, b, &r);
                    },
                    0x22, eQCWWAN_ERR_NONE, tlv(0x01, {0, 7, 0, 0, 0}) + tlv(0x10, {1})}));

// On success only the message id is filled; on a failed result the cause and failure type are
// filled. Every destination starts at 0xEE or 0xEEEE, so a field that was not written keeps that
// value.
TEST(WmsRawSend, ReadsTheIdOrTheCause) {
    WORD id = 0xEEEE;
    smsSendCause cause{0xEEEE, 0xEE};
    BYTE failure = 0xEE;
    QmiSmsRawSendResp resp{};
    resp.pMessageId = &id;
    resp.pCause = &cause;
    resp.pFailureType = &failure;
    // TLV 0x01 holds the id as little-endian 16 bits: 0x2a, 0x00 is 42.
    EXPECT_EQ(unpack(message(0x20, {result(), tlv(0x01, {0x2a, 0x00})}), [&](BYTE *m) { return UpkQmiSmsRawSend(m, &resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(id, 42);
    // The cause stays untouched when the result is a success.
    EXPECT_EQ(cause.rpCause, 0xEEEE);
    // The device error 54 comes back as eQCWWAN_ERR_QMI_OFFSET + 54. TLV 0x12 holds rpCause as
    // little-endian 16 bits (0x1e), then the tpCause byte 0xc3, and TLV 0x13 holds the failure
    // type.
    EXPECT_EQ(unpack(message(0x20, {result(1, 54), tlv(0x12, {0x1e, 0x00, 0xc3}), tlv(0x13, {1})}),
                     [&](BYTE *m) { return UpkQmiSmsRawSend(m, &resp); }),
              eQCWWAN_ERR_QMI_OFFSET + 54);
    EXPECT_EQ(cause.rpCause, 0x1e);
    EXPECT_EQ(cause.tpCause, 0xc3);
    EXPECT_EQ(failure, 1);
    // An id TLV with only one of its two bytes is malformed.
    EXPECT_EQ(unpack(message(0x20, {result(), tlv(0x01, {0x2a})}), [&](BYTE *m) { return UpkQmiSmsRawSend(m, &resp); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
}

TEST(WmsListMessages, StoresTheListWithinTheRoom) {
    // The value is a little-endian 32-bit count of 2, then five bytes per entry (a 32-bit index
    // and one tag byte): index 3 with tag 1, then index 7 with tag 0, for 14 bytes in all.
    const Bytes list = le32(2) + le32(3) + Bytes{1} + le32(7) + Bytes{0};
    struct Case {
        const char *name;
        Bytes value;
        ULONG room;
        eQCWWANError rc;
        ULONG count;
    };
    // Room 1 is smaller than the count of 2, so the result is BUFFER_SZ and the count stays 0xEE.
    // A count of 3 with only two entries present is malformed and also leaves the count unwritten.
    // An empty list stores a count of 0.
    const Case cases[] = {
        {"TwoInRoomOfFour", list, 4, eQCWWAN_ERR_NONE, 2},
        {"TwoInRoomOfOne", list, 1, eQCWWAN_ERR_BUFFER_SZ, 0xEE},
        {"CountPastTheValue", le32(3) + Bytes(list.begin() + 4, list.end()), 4, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xEE},
        {"Empty", le32(0), 4, eQCWWAN_ERR_NONE, 0},
    };
    for (const Case &c : cases) {
        // Four entries cover the largest room any case gives.
        smsListEntry entries[4] = {};
        ULONG count = 0xEE;
        QmiSmsListMessagesResp resp{};
        resp.pCount = &count;
        resp.listRoom = c.room;
        resp.pList = entries;
        EXPECT_EQ(unpack(message(0x31, {result(), tlv(0x01, c.value)}), [&](BYTE *m) { return UpkQmiSmsListMessages(m, &resp); }),
                  c.rc)
            << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // Entry contents are checked only in the case where both entries were stored.
        if (c.count == 2) {
            EXPECT_EQ(entries[0].messageIndex, 3u);
            EXPECT_EQ(entries[0].tag, 1);
            EXPECT_EQ(entries[1].messageIndex, 7u);
            EXPECT_EQ(entries[1].tag, 0);
        }
    }
}

TEST(WmsRawRead, StoresTheMessageWithinTheRoom) {
    const Bytes deliver{0x07, 0x91, 0x72, 0x83, 0x01, 0x00, 0x10, 0xf5, 0x04, 0x0b, 0xc8, 0x72, 0x38, 0x88, 0x09, 0x00, 0xf1, 0x00,
                        0x00, 0x99, 0x30, 0x92, 0x51, 0x61, 0x95, 0x80, 0x0a, 0xe8, 0x32, 0x9b, 0xfd, 0x46, 0x97, 0xd9, 0xec, 0x37};
    // The value is tag 1, format 6, a little-endian 16-bit length of 36, then the 36 message
    // bytes.
    const Bytes received = message(0x22, {result(), tlv(0x01, Bytes{1, 6} + le16(36) + deliver)});
    // Room 36 fits the message exactly; room 35 is one byte short.
    for (WORD room : {WORD{36}, WORD{35}}) {
        BYTE tag = 0xEE, format = 0xEE, pdu[36] = {};
        WORD size = 0xEEEE;
        QmiSmsRawReadResp resp{};
        resp.pTag = &tag;
        resp.pFormat = &format;
        resp.messageRoom = room;
        resp.pMessageSize = &size;
        resp.pMessage = pdu;
        const eQCWWANError rc = unpack(received, [&](BYTE *m) { return UpkQmiSmsRawRead(m, &resp); });
        // Tag and format are expected to be written even when the message itself does not fit.
        EXPECT_EQ(tag, 1);
        EXPECT_EQ(format, 6);
        if (room == 36) {
            EXPECT_EQ(rc, eQCWWAN_ERR_NONE);
            EXPECT_EQ(size, 36);
            EXPECT_EQ(Bytes(pdu, pdu + 36), deliver);
        } else {
            EXPECT_EQ(rc, eQCWWAN_ERR_BUFFER_SZ);
            // When the message does not fit, the size stays at 0xEEEE and is not set to 36.
            EXPECT_EQ(size, 0xEEEE);
        }
    }
}

} // namespace

// ---- The new-message event report: decoded, and dispatched to the function at its index ----------
#include "modemapi/qacbkwms.h"
#include "modemrt/notify.h"

namespace {

// g_reported keeps a copy of the last report handed to the callback, and g_calls counts the calls,
// so a dispatch that should not happen can be detected.
QmiCbkWmsEventReportInd g_reported;
int g_calls = 0;
void onReport(QmiCbkWmsEventReportInd *pReport) {
    g_reported = *pReport;
    ++g_calls;
}

TEST(WmsEventReport, DecodesStoredAndTransferredMessages) {
    QmiCbkWmsEventReportInd ind{};
    // TLV 0x10 is storage byte 0 followed by a little-endian 32-bit index of 5; TLV 0x12 carries
    // mode 1.
    ASSERT_EQ(unpack(message(0x01, {tlv(0x10, {0x00, 0x05, 0x00, 0x00, 0x00}), tlv(0x12, {1})}),
                     [&](BYTE *m) { return UpkQmiCbkWmsEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_TRUE(ind.TlvPresent && ind.storedPresent && ind.modePresent);
    EXPECT_EQ(ind.storageType, 0);
    EXPECT_EQ(ind.messageIndex, 5u);
    EXPECT_EQ(ind.messageMode, 1);
    EXPECT_FALSE(ind.transferPresent);

    const Bytes deliver{0x07, 0x91, 0x44, 0x77, 0x00, 0x09, 0x00, 0x00, 0x44, 0x0c, 0x91, 0x44, 0x77,
                        0x00, 0x09, 0x10, 0x32, 0x00, 0x00, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x0a,
                        0x0d, 0x06, 0x08, 0x04, 0x12, 0x34, 0x02, 0x02, 0xf7, 0xb7, 0x9c, 0x4d, 0x06};
    // The transfer value is one byte, a little-endian 32-bit transaction id, a format byte, a
    // 16-bit length and then the raw message.
    const Bytes transfer = Bytes{0x00} + le32(0xBEEF) + Bytes{6} + le16(static_cast<std::uint16_t>(deliver.size())) + deliver;
    const std::string smsc = "+447700900000";
    // TLV 0x15 carries the address characters with no terminator, yet ind.smsc is expected to come
    // out as a NUL-terminated string.
    ASSERT_EQ(unpack(message(0x01, {tlv(0x11, transfer), tlv(0x12, {1}), tlv(0x15, Bytes(smsc.begin(), smsc.end()))}),
                     [&](BYTE *m) { return UpkQmiCbkWmsEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    // ind is reused from the first decode, so storedPresent being false shows that flags from an
    // earlier unpack are not carried over.
    EXPECT_FALSE(ind.storedPresent);
    ASSERT_TRUE(ind.transferPresent);
    EXPECT_EQ(ind.transactionId, 0xBEEFu);
    EXPECT_EQ(ind.format, 6);
    EXPECT_EQ(Bytes(ind.raw, ind.raw + ind.rawLength), deliver);
    EXPECT_STREQ(ind.smsc, smsc.c_str());

    // A stored message cut short is not marked; nothing else came, so nothing is present.
    EXPECT_EQ(unpack(message(0x01, {tlv(0x10, {0x00, 0x05, 0x00})}), [&](BYTE *m) { return UpkQmiCbkWmsEventReportInd(m, &ind); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_FALSE(ind.TlvPresent || ind.storedPresent);
}

TEST(WmsEventReport, DispatchesToTheRegisteredFunction) {
    // The buffer has room for the leading area plus one decoded report and is aligned to 8 for
    // that structure.
    alignas(8) static BYTE buffer[QA_NOTIFY_LEADING_SIZE + sizeof(QmiCbkWmsEventReportInd)];
    Bytes stored = message(0x01, {tlv(0x10, {0x01, 0x09, 0x00, 0x00, 0x00})});
    // The message must first pass the receive check before it is dispatched.
    ASSERT_EQ(qmQmiCheckRxMessage(stored.data(), static_cast<nuv_uint32>(stored.size())), eQCWWAN_ERR_NONE);
    g_calls = 0;
    // onReport is registered at the event-report index, cast to the generic callback type.
    qaQmiSetCallback(eQMI_CBK_IDX_WMS_EVENT_REPORT, reinterpret_cast<qaQmiCallback>(onReport));
    // Message id 0x0001 is decoded and passed to onReport exactly once, with storage 1 and index 9
    // taken from TLV 0x10.
    EXPECT_EQ(UpkQmiCbkWmsNotification(0x0001, stored.data(), buffer), eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_reported.storageType, 1);
    EXPECT_EQ(g_reported.messageIndex, 9u);
    // Id 0x0044 is refused with INVALID_ARG and the callback is not called, so the count stays 1.
    EXPECT_EQ(UpkQmiCbkWmsNotification(0x0044, stored.data(), buffer), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(g_calls, 1);
    // The registration is cleared so that later tests do not call into onReport.
    qaQmiSetCallback(eQMI_CBK_IDX_WMS_EVENT_REPORT, nullptr);
}

} // namespace
