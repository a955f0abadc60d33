// UIM card status, PIN operations and transparent reads: requests as libqmi reads them, and the
// card status with its arrays past the caller's room.
#include <gtest/gtest.h>

#include "modemapi/qauim.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// aidLength is taken from the size of the given AID, and the AID bytes are copied in order into
// s.aid.
UIMSessionInformation session(BYTE type, const Bytes &aid = {}) {
    UIMSessionInformation s{};
    s.sessionType = type;
    s.aidLength = static_cast<BYTE>(aid.size());
    for (std::size_t i = 0; i < aid.size(); ++i) s.aid[i] = aid[i];
    return s;
}

const Bytes kUsimAid{0xa0, 0x00, 0x00, 0x00, 0x87, 0x10, 0x02, 0xff, 0xff, 0xff, 0xff, 0x89, 0x06, 0x19, 0x00, 0x00};
// The token is not const because the request structs hold a non-const ULONG pointer to it.
ULONG kToken77 = 77;

// The request names PIN 1, and the session type defaults to 0 with no AID.
UIMVerifyPinReq verify(const char *pin, ULONG *token = nullptr, BYTE type = 0) {
    return UIMVerifyPinReq{session(type), 1, pin, token};
}

// Path levels are appended in the order given, and pathLevels ends up as the number of levels.
UIMReadTransparentReq readFile(BYTE type, const Bytes &aid, WORD file, std::initializer_list<WORD> path, WORD length) {
    UIMReadTransparentReq r{};
    r.session = session(type, aid);
    r.fileId = file;
    for (WORD level : path) r.path[r.pathLevels++] = level;
    r.length = length;
    return r;
}

class UimCardPinPack : public ::testing::TestWithParam<RequestCase> {};
TEST_P(UimCardPinPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// These traces come from the expected bytes. The session TLV 0x01 holds the type, the AID length
// and the AID. The PIN TLV 0x02 holds the PIN id, then each PIN as a length and its characters.
// The token is TLV 0x12 for verify and 0x11 for unblock. File TLV 0x02 holds the id, a byte count
// of two per level and the levels, all little-endian. TLV 0x03 holds two words, offset 0 and the
// length.
INSTANTIATE_TEST_SUITE_P(
    Requests, UimCardPinPack,
    ::testing::Values(
        RequestCase{"CardStatusEmpty", [](WORD *l, BYTE *b) { return PkQmiUimGetCardStatus(l, b); }, 0x2F,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"VerifyPin1",
                    [](WORD *l, BYTE *b) {
                        UIMVerifyPinReq r = verify("1234");
                        return PkQmiUimVerifyPin(l, b, &r);
                    },
                    0x26, eQCWWAN_ERR_NONE, tlv(0x01, {0, 0}) + tlv(0x02, {1, 4, '1', '2', '3', '4'})},
        RequestCase{"VerifyWithToken",
                    [](WORD *l, BYTE *b) {
                        UIMVerifyPinReq r = verify("0000", &kToken77, 6);
                        // This case goes through NUVSDKLITE_PkQmiUimVerifyPin and expects session
                        // type 6 and the token TLV.
                        return NUVSDKLITE_PkQmiUimVerifyPin(l, b, &r);
                    },
                    0x26, eQCWWAN_ERR_NONE,
                    tlv(0x01, {6, 0}) + tlv(0x02, {1, 4, '0', '0', '0', '0'}) + tlv(0x12, le32(77))},
        RequestCase{"VerifyWithoutPinRefused",
                    [](WORD *l, BYTE *b) {
                        UIMVerifyPinReq r = verify(nullptr);
                        return PkQmiUimVerifyPin(l, b, &r);
                    },
                    0x26, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"UnblockPin1",
                    [](WORD *l, BYTE *b) {
                        UIMUnblockPinReq r{session(0), 1, "12345678", "4321", nullptr};
                        return PkQmiUimUnblockPin(l, b, &r);
                    },
                    0x27, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0, 0}) + tlv(0x02, {1, 8, '1', '2', '3', '4', '5', '6', '7', '8', 4, '4', '3', '2', '1'})},
        RequestCase{"UnblockTokenIs0x11",
                    [](WORD *l, BYTE *b) {
                        UIMUnblockPinReq r{session(0), 1, "1", "2", &kToken77};
                        return PkQmiUimUnblockPin(l, b, &r);
                    },
                    0x27, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0, 0}) + tlv(0x02, {1, 1, '1', 1, '2'}) + tlv(0x11, le32(77))},
        RequestCase{"ChangePin2",
                    [](WORD *l, BYTE *b) {
                        UIMChangePinReq r{session(0), 2, "1111", "2222", nullptr};
                        return PkQmiUimChangePin(l, b, &r);
                    },
                    0x28, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0, 0}) + tlv(0x02, {2, 4, '1', '1', '1', '1', 4, '2', '2', '2', '2'})},
        RequestCase{"ChangeWithoutNewPinRefused",
                    [](WORD *l, BYTE *b) {
                        UIMChangePinReq r{session(0), 1, "1111", nullptr, nullptr};
                        return PkQmiUimChangePin(l, b, &r);
                    },
                    0x28, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"ReadIccidUnderMf",
                    [](WORD *l, BYTE *b) {
                        UIMReadTransparentReq r = readFile(6, {}, 0x2FE2, {0x3F00}, 10);
                        return PkQmiUimReadTransparent(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE,
                    tlv(0x01, {6, 0}) + tlv(0x02, {0xe2, 0x2f, 2, 0x00, 0x3f}) + tlv(0x03, {0, 0, 10, 0})},
        RequestCase{"ReadImsiOnTheUsim",
                    [](WORD *l, BYTE *b) {
                        UIMReadTransparentReq r = readFile(0, kUsimAid, 0x6F07, {0x3F00, 0x7FFF}, 0);
                        return PkQmiUimReadTransparent(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE,
                    tlv(0x01, Bytes{0, 16} + kUsimAid) + tlv(0x02, {0x07, 0x6f, 4, 0x00, 0x3f, 0xff, 0x7f}) +
                        tlv(0x03, {0, 0, 0, 0})},
        RequestCase{"ReadPathOfSixLevelsRefused",
                    [](WORD *l, BYTE *b) {
                        UIMReadTransparentReq r = readFile(6, {}, 0x2FE2, {1, 2, 3, 4, 5}, 0);
                        // Five levels are pushed, then the count is raised to 6 so that the packer
                        // sees more levels than it accepts.
                        r.pathLevels = 6;
                        return PkQmiUimReadTransparent(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_INVALID_ARG, {}}));

// The card status of one present card with a USIM: PIN1 verified 3/10, PIN2 not verified 3/10.
const Bytes kCardStatusValue = Bytes{0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
                                     0x01, 0x02, 0x07, 0x02, 0x0b, 0x00, 0x00, 0x10} +
                               kUsimAid + Bytes{0x00, 0x02, 0x03, 0x0a, 0x01, 0x03, 0x0a};

TEST(UimGetCardStatus, ReadsCardsApplicationsAndPins) {
    UIMCard cards[2]{};
    UIMCardStatusInfo status{};
    // cardRoom is how many UIMCard entries pCards points to.
    status.cardRoom = 2;
    status.pCards = cards;
    QmiUimGetCardStatusResp resp{};
    resp.pCardStatus = &status;
    ASSERT_EQ(unpack(message(0x2F, {result(), tlv(0x10, kCardStatusValue)}),
                     [&](BYTE *m) { return UpkQmiUimGetCardStatus(m, &resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(status.indexGwPrimary, 0x0000);
    EXPECT_EQ(status.index1xPrimary, 0xFFFF);
    ASSERT_EQ(status.cardCount, 1);
    EXPECT_EQ(cards[0].cardState, 1);
    ASSERT_EQ(cards[0].appCount, 1);
    const UIMCardApp &usim = cards[0].apps[0];
    EXPECT_EQ(usim.appType, 2);
    EXPECT_EQ(usim.appState, 7);
    EXPECT_EQ(usim.persoFeature, 11);
    EXPECT_EQ(Bytes(usim.aid, usim.aid + usim.aidLength), kUsimAid);
    EXPECT_EQ(usim.pin1State, 2);
    EXPECT_EQ(usim.pin1Retries, 3);
    EXPECT_EQ(usim.puk1Retries, 10);
    EXPECT_EQ(usim.pin2State, 1);
    EXPECT_EQ(usim.puk2Retries, 10);
}

TEST(UimGetCardStatus, ArraysPastTheRoomAreReadNotStored) {
    struct Case {
        const char *name;
        Bytes value;
        BYTE cardRoom;
        eQCWWANError rc;
        BYTE cardCount, appCount;
    };
    // Two cards; then one card of nine applications; then an AID of 33 bytes.
    Bytes twoCards = kCardStatusValue;
    // Octet 8 of the value is the card count. The card's own bytes, from octet 9 on, are appended
    // again as a second card.
    twoCards[8] = 2;
    twoCards.insert(twoCards.end(), kCardStatusValue.begin() + 9, kCardStatusValue.end());
    // Octet 14, the application count, is raised to 9, and nine copies of the application record
    // follow it.
    Bytes nineApps(kCardStatusValue.begin(), kCardStatusValue.begin() + 15);
    nineApps[14] = 9;
    for (int i = 0; i < 9; ++i) nineApps.insert(nineApps.end(), kCardStatusValue.begin() + 15, kCardStatusValue.end());
    // The value is cut before the AID length octet, which is replaced with 33, and 33 AID bytes
    // and both PIN records are appended.
    Bytes longAid(kCardStatusValue.begin(), kCardStatusValue.begin() + 21);
    longAid = longAid + Bytes{33} + Bytes(33, 0xAA) + Bytes{0, 2, 3, 10, 1, 3, 10};
    // Counts are still stored when their entries do not fit. The second card counts as 2 in a room
    // of 1, and nine applications count as 9. NoRoomAtAll stores a card count of 1, but
    // cards[0].appCount keeps its 0xEE. All of these return BUFFER_SZ, while a value cut inside
    // the second PIN record is malformed.
    const Case cases[] = {
        {"SecondCardPastRoomOfOne", twoCards, 1, eQCWWAN_ERR_BUFFER_SZ, 2, 1},
        {"TwoCardsInRoomOfTwo", twoCards, 2, eQCWWAN_ERR_NONE, 2, 1},
        {"NoRoomAtAll", kCardStatusValue, 0, eQCWWAN_ERR_BUFFER_SZ, 1, 0xEE},
        {"NineApplications", nineApps, 1, eQCWWAN_ERR_BUFFER_SZ, 1, 9},
        {"AidLongerThanTheRoom", longAid, 1, eQCWWAN_ERR_BUFFER_SZ, 1, 1},
        {"CutInTheSecondPin", Bytes(kCardStatusValue.begin(), kCardStatusValue.end() - 2), 1,
         eQCWWAN_ERR_MALFORMED_QMI_RSP, 1, 1},
    };
    for (const Case &c : cases) {
        UIMCard cards[2]{};
        // 0xEE marks cards[0] as never written.
        cards[0].appCount = 0xEE;
        UIMCardStatusInfo status{};
        status.cardRoom = c.cardRoom;
        status.pCards = cards;
        QmiUimGetCardStatusResp resp{};
        resp.pCardStatus = &status;
        EXPECT_EQ(unpack(message(0x2F, {result(), tlv(0x10, c.value)}),
                         [&](BYTE *m) { return UpkQmiUimGetCardStatus(m, &resp); }),
                  c.rc)
            << c.name;
        EXPECT_EQ(status.cardCount, c.cardCount) << c.name;
        EXPECT_EQ(cards[0].appCount, c.appCount) << c.name;
        // cards[1] gets the card state of 1 only when the room reaches two cards.
        EXPECT_EQ(cards[1].cardState, c.cardRoom == 2 ? 1 : 0) << c.name;
    }
    // Without a destination the TLV is skipped; without the TLV the destination stays.
    QmiUimGetCardStatusResp none{};
    EXPECT_EQ(unpack(message(0x2F, {result(), tlv(0x10, kCardStatusValue)}),
                     [&](BYTE *m) { return UpkQmiUimGetCardStatus(m, &none); }),
              eQCWWAN_ERR_NONE);
}

TEST(UimPinOperation, ReadsRetriesTokenAndStatusWord) {
    // 0xEE in both counters shows whether the retries TLV was written.
    remainingRetries retries{0xEE, 0xEE};
    ULONG token = 0;
    UIMCardResult sw{};
    QmiUimPinOperationResp resp{};
    resp.pRetriesLeft = &retries;
    resp.pToken = &token;
    resp.pCardResult = &sw;
    // A failure result of 12 still lets the retries and the status word be unpacked, and the
    // return is the QMI offset plus 12.
    const eQCWWANError rc =
        unpack(message(0x26, {result(1, 12), tlv(0x10, {2, 10}), tlv(0x13, {0x63, 0xc2})}),
               [&](BYTE *m) { return UpkQmiUimVerifyPin(m, &resp); });
    EXPECT_EQ(rc, eQCWWAN_ERR_QMI_OFFSET + 12);
    EXPECT_EQ(retries.verifyLeft, 2);
    EXPECT_EQ(retries.unblockLeft, 10);
    EXPECT_EQ(sw.sw1, 0x63);
    EXPECT_EQ(sw.sw2, 0xc2);
    // The same record is reused: this unpack writes the token and a new status word, and the
    // retries from the first unpack are not touched.
    EXPECT_EQ(unpack(message(0x27, {result(), tlv(0x12, le32(77)), tlv(0x13, {0x90, 0x00})}),
                     [&](BYTE *m) { return UpkQmiUimUnblockPin(m, &resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(token, 77u);
    EXPECT_EQ(sw.sw1, 0x90);
    // A status word TLV of one byte instead of two is malformed.
    EXPECT_EQ(unpack(message(0x28, {result(), tlv(0x13, {0x90})}), [&](BYTE *m) { return UpkQmiUimChangePin(m, &resp); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
}

TEST(UimReadTransparent, ReadsTheContentWithinTheRoom) {
    const Bytes iccid{0x98, 0x94, 0x10, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0xf7};
    // TLV 0x11 is a two-byte little-endian length followed by that many bytes of content.
    const Bytes received = message(0x20, {result(), tlv(0x10, {0x90, 0x00}), tlv(0x11, le16(10) + iccid)});
    for (WORD room : {WORD{10}, WORD{9}}) {
        BYTE content[10] = {};
        WORD length = 0xEEEE;
        UIMCardResult sw{};
        QmiUimReadTransparentResp resp{};
        resp.pCardResult = &sw;
        resp.contentRoom = room;
        resp.pContentLength = &length;
        resp.pContent = content;
        const eQCWWANError rc = unpack(received, [&](BYTE *m) { return UpkQmiUimReadTransparent(m, &resp); });
        EXPECT_EQ(sw.sw1, 0x90);
        if (room == 10) {
            EXPECT_EQ(rc, eQCWWAN_ERR_NONE);
            EXPECT_EQ(length, 10);
            EXPECT_EQ(Bytes(content, content + 10), iccid);
        } else {
            // With a room of 9 the 10-byte content does not fit, so the length destination keeps
            // 0xEEEE. The status word was still read.
            EXPECT_EQ(rc, eQCWWAN_ERR_BUFFER_SZ);
            EXPECT_EQ(length, 0xEEEE);
        }
    }
}

} // namespace
