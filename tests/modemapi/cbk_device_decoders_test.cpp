// Indication decoders of DMS, NAS, PDS, UIM, OMA-DM, FMS and DCS: message in, record out. Every
// record starts with all bytes at kUntouched, so the tables show exactly what each decode wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cbktest.hpp"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkdms.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbknas.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"

using namespace qmtest;
using namespace cbktest;

namespace {

// ---- DMS ---------------------------------------------------------------------------------------
// Records that mix widths have padding, which the decoder leaves as preset: expectations set their
// members one by one (an aggregate assignment may zero the padding).
void setActivation(QmiCbkDmsEventReportInd &w, ULONG status) {
    // Marks the activation TLV present and stores its status, as a decode of TLV 0x13 does.
    w.ActivationStatusTlv.TlvPresent = 1;
    w.ActivationStatusTlv.activationStatus = status;
}
// Marks the operating-mode TLV present and stores the mode, as a decode of TLV 0x14 does.
void setOperatingMode(QmiCbkDmsEventReportInd &w, ULONG mode) {
    w.OperatingModeTlv.TlvPresent = 1;
    w.OperatingModeTlv.operatingMode = mode;
}
using DmsCase = DecodeCase<QmiCbkDmsEventReportInd>;
// Each DmsCase holds a name, the message, the expected return code and a function that writes the
// expected values into a record that starts untouched.
class CbkDmsEventReport : public ::testing::TestWithParam<DmsCase> {};
// expectDecode receives the case and the decoder, so any decoder with the same signature can reuse
// these cases.
TEST_P(CbkDmsEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkDmsEventReportInd); }

// TLV 0x13 carries the activation status and 0x14 the operating mode. Types 0x10, 0x11, 0x12, 0x15
// and 0x16 are accepted and return no error without writing anything. A two-byte 0x14 value stores
// only its first byte, 0xFF. An empty 0x14 returns malformed, but the 0x13 read before it stays in
// the record.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkDmsEventReport,
    ::testing::Values(
        DmsCase{"AcceptedButUnreadTlvsLeaveTheRecord",
                message(0x0001, {tlv(0x10, {0x01, 0x02}), tlv(0x11, {0x64}), tlv(0x12, {1, 2, 3}),
                                 tlv(0x15, {0x01}), tlv(0x16, {0x00})}),
                eQCWWAN_ERR_NONE, [](auto &, auto &) {}},
        DmsCase{"ActivationAndOperatingMode", message(0x0001, {tlv(0x13, {0x02}), tlv(0x14, {0x05})}),
                eQCWWAN_ERR_NONE,
                [](auto &w, auto &) {
                    // The one-byte values 0x02 and 0x05 become the ULONG members 2 and 5, each
                    // with its TlvPresent set.
                    setActivation(w, 2);
                    setOperatingMode(w, 5);
                }},
        DmsCase{"LongerValueReadFromItsStart", message(0x0001, {tlv(0x14, {0xFF, 0x01})}), eQCWWAN_ERR_NONE,
                [](auto &w, auto &) { setOperatingMode(w, 0xFF); }},
        DmsCase{"EmptyOperatingModeIsNotPresent", message(0x0001, {tlv(0x13, {0x01}), tlv(0x14, {})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &) { setActivation(w, 1); }}),
    ByName());

using DmsNuvCase = DecodeCase<QmiCbkDmsNuvEventStatusReportInd>;
// The same cases run against both entry points, so the plain name and the prefixed name must
// decode byte for byte alike.
class CbkDmsNuvEventReport : public ::testing::TestWithParam<DmsNuvCase> {};
TEST_P(CbkDmsNuvEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkDmsNuvEventReportInd); }
// The prefixed name must give the same result and the same record as the plain one.
TEST_P(CbkDmsNuvEventReport, DecodesUnderThePrefixedName) {
    expectDecode(GetParam(), NUVSDKLITE_UpkQmiCbkDmsNuvEventReportInd);
}

// TLV 0x10 holds the temperature and 0x11 the voltage, each as a state byte followed by a
// little-endian 16-bit reading. For example, {0x01, 0x2C, 0x01} gives state 1 and 0x012C = 300. A
// temperature of only two bytes returns malformed and keeps only the state byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkDmsNuvEventReport,
    ::testing::Values(
        DmsNuvCase{"Temperature300", message(0x5557, {tlv(0x10, {0x01, 0x2C, 0x01})}), eQCWWAN_ERR_NONE,
                   [](auto &w, auto &) { w.TempTlv = {1, 1, 300}; }},
        DmsNuvCase{"Both", message(0x5557, {tlv(0x10, {0x00, 0xFF, 0xFF}), tlv(0x11, {0x02, 0x10, 0x27})}),
                   eQCWWAN_ERR_NONE,
                   [](auto &w, auto &) {
                       // 0xFF 0xFF reads as 0xFFFF, with no sign extension. 0x10 0x27 reads as
                       // 0x2710 = 10000.
                       w.TempTlv = {1, 0, 0xFFFF};
                       w.VoltTlv = {1, 2, 10000};
                   }},
        DmsNuvCase{"TemperatureCutShortKeepsItsStateOnly", message(0x5557, {tlv(0x10, {0x01, 0x2C})}),
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &) { w.TempTlv.TempState = 1; }}),
    ByName());

// ---- NAS ---------------------------------------------------------------------------------------
using NasCase = DecodeCase<QmiCbkNasNetworkTimeInd>;
// This decoder writes the time fields from TLV 0x01. For TLVs 0x10 and 0x11 it sets pointers
// instead of copying the values.
class CbkNasNetworkTime : public ::testing::TestWithParam<NasCase> {};
TEST_P(CbkNasNetworkTime, Decodes) { expectDecode(GetParam(), UpkQmiCbkNasNetworkTimeInd); }

// Read through the expectations below: the little-endian year 0x07E0 = 2016, then 0x0C = 12, 0x1F
// = 31, 0x17 = 23, 0x3B = 59, 0x3B = 59 and day of week 3.
const Bytes kNewYearsEve = {0xE0, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B, 0x03};

// Each case sends one or two TLVs. Fields that no TLV fills keep their preset bytes, and the
// pointer members stay untouched too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkNasNetworkTime,
    ::testing::Values(
        NasCase{"UniversalTimeOnlyLeavesThePointers", message(0x004C, {tlv(0x01, kNewYearsEve)}), eQCWWAN_ERR_NONE,
                [](auto &w, auto &) {
                    // Only the time fields change. pTimeZone and pDayltSavAdj keep their preset
                    // bytes because their TLVs are absent.
                    w.year = 2016;
                    w.month = 12;
                    w.day = 31;
                    w.hour = 23;
                    w.minute = 59;
                    w.second = 59;
                    w.dayOfWeek = 3;
                }},
        NasCase{"ZoneAndDaylightSavingInTheDecodersBytes",
                message(0x004C, {tlv(0x10, {0x08}), tlv(0x11, {0x01})}), eQCWWAN_ERR_NONE,
                [](auto &w, auto &g) {
                    // The pointers lead to storage owned by the decoder, not into the record. The
                    // test checks that they are non-null, that they are distinct, and that they
                    // point at the bytes sent. It then copies them from the decoded record g so
                    // that the comparison accepts them.
                    ASSERT_NE(g.pTimeZone, nullptr);
                    ASSERT_NE(g.pDayltSavAdj, nullptr);
                    EXPECT_NE(g.pTimeZone, g.pDayltSavAdj);
                    EXPECT_EQ(*g.pTimeZone, 0x08);
                    EXPECT_EQ(*g.pDayltSavAdj, 0x01);
                    // With these two members copied, every other byte of the record must still be
                    // untouched for the case to pass.
                    w.pTimeZone = g.pTimeZone;
                    w.pDayltSavAdj = g.pDayltSavAdj;
                }},
        NasCase{"EmptyZoneStillSetsThePointer", message(0x004C, {tlv(0x10, {})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                [](auto &w, auto &g) {
                    // An empty 0x10 value still sets pTimeZone even though the result is
                    // malformed. Because the value is empty, the byte behind the pointer is not
                    // checked.
                    ASSERT_NE(g.pTimeZone, nullptr);
                    w.pTimeZone = g.pTimeZone;
                }},
        NasCase{"TimeCutShortKeepsWhatWasRead", message(0x004C, {tlv(0x01, {0xE0, 0x07, 0x0C})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP,
                [](auto &w, auto &) {
                    // The three bytes give year 0x07E0 = 2016 and month 0x0C = 12. The fields from
                    // day onward are never written.
                    w.year = 2016;
                    w.month = 12;
                }}),
    ByName());

// Two decodes into separate records get the same pTimeZone, and after the second decode the first
// record reads 0x09. The storage is shared, so a caller must copy *pTimeZone before it decodes the
// next indication.
TEST(CbkNasNetworkTimeStorage, TheNextIndicationOverwritesWhatTheFirstRecordShows) {
    // Value-initialized records, so any pointer the decoder sets stands out from zero.
    QmiCbkNasNetworkTimeInd first{}, second{};
    ASSERT_EQ(unpack(message(0x004C, {tlv(0x10, {0x04})}), [&](BYTE *m) { return UpkQmiCbkNasNetworkTimeInd(m, &first); }),
              eQCWWAN_ERR_NONE);
    ASSERT_EQ(unpack(message(0x004C, {tlv(0x10, {0x09})}), [&](BYTE *m) { return UpkQmiCbkNasNetworkTimeInd(m, &second); }),
              eQCWWAN_ERR_NONE);
    // Both records point at one shared byte, which the second indication rewrote from 0x04 to
    // 0x09.
    EXPECT_EQ(first.pTimeZone, second.pTimeZone);
    EXPECT_EQ(*first.pTimeZone, 0x09);
}

// ---- PDS ---------------------------------------------------------------------------------------
using PdsCase = DecodeCase<QmiCbkPdsGpsServiceStateInd>;
// The GPS service-state decoder reads only TLV 0x01, which must be exactly two bytes long.
class CbkPdsGpsServiceState : public ::testing::TestWithParam<PdsCase> {};
TEST_P(CbkPdsGpsServiceState, Decodes) { expectDecode(GetParam(), UpkQmiCbkPdsGpsServiceStateInd); }

// One byte or three bytes return malformed and store nothing, not even TlvPresent. A message
// without TLV 0x01 returns no error and leaves the record untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkPdsGpsServiceState,
    ::testing::Values(PdsCase{"TwoBytesWidened", message(0x0020, {tlv(0x01, {0x01, 0x82})}), eQCWWAN_ERR_NONE,
                              [](auto &w, auto &) {
                                  // Bytes 0x01 and 0x82 become EnabledStatus 1 and TrackingStatus
                                  // 0x82 = 130, unsigned.
                                  w.TlvPresent = 1;
                                  w.EnabledStatus = 1;
                                  w.TrackingStatus = 0x82;
                              }},
                      PdsCase{"OneByteStoresNothing", message(0x0020, {tlv(0x01, {0x01})}),
                              eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}},
                      PdsCase{"ThreeBytesStoreNothing", message(0x0020, {tlv(0x01, {0x01, 0x02, 0x03})}),
                              eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}},
                      PdsCase{"WithoutTheTlv", message(0x0020, {tlv(0x10, {0x01, 0x02})}), eQCWWAN_ERR_NONE,
                              [](auto &, auto &) {}}),
    ByName());

// ---- UIM refresh -------------------------------------------------------------------------------
using RefreshCase = DecodeCase<UIMRefreshEvent>;
// The refresh cases run against both entry points, which must agree on the result and on every
// byte of the record.
class CbkUimRefresh : public ::testing::TestWithParam<RefreshCase> {};
TEST_P(CbkUimRefresh, Decodes) { expectDecode(GetParam(), UpkQmiCbkUIMSetRefreshInd); }
TEST_P(CbkUimRefresh, DecodesUnderThePrefixedName) { expectDecode(GetParam(), NUVSDKLITE_UpkQmiCbkUIMSetRefreshInd); }

// A file without path: id 0x6F00 + i, path length 0.
Bytes bareFiles(unsigned n) {
    // Each file is three bytes: a little-endian ID and a path-length byte of 0. For n = 2 this
    // gives 00 6F 00 01 6F 00.
    Bytes out;
    for (unsigned i = 0; i < n; ++i) out = out + le16(static_cast<WORD>(0x6F00 + i)) + Bytes{0x00};
    return out;
}
// These values match the header that refreshOfBareFiles writes: stage 1, mode 2, session type 0
// and AID length 0.
void expectBareFiles(UIMRefreshEvent &w, unsigned n) {
    w.stage = 1;
    w.mode = 2;
    w.sessionType = 0;
    w.aidLength = 0;
    // The record holds at most 255 files. For n = 256 or n = 300 the count becomes 255, matching
    // what the decoder keeps when it returns BUFFER_SZ.
    w.numOfFiles = static_cast<WORD>(n > 255 ? 255 : n);
    // Only the first numOfFiles entries are set, so the entries after them must stay untouched.
    for (unsigned i = 0; i < w.numOfFiles; ++i) {
        w.arrfileInfo[i].fileID = static_cast<WORD>(0x6F00 + i);
        w.arrfileInfo[i].pathLen = 0;
    }
}
// The announced count is written apart from the files actually sent. A case can therefore announce
// more files than it sends (3 against 2) or more than the record holds (0xFFFF against 300).
Bytes refreshOfBareFiles(unsigned announced, unsigned sent) {
    // Header bytes: stage, mode, session type, AID length 0, then the 16-bit file count.
    return message(0x0033, {tlv(0x10, Bytes{0x01, 0x02, 0x00, 0x00} + le16(static_cast<WORD>(announced)) + bareFiles(sent))});
}

// Cut-short and overfull values return an error, but the fields read before the problem stay
// written.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkUimRefresh,
    ::testing::Values(
        RefreshCase{"NoAidNoFiles", message(0x0033, {tlv(0x10, {0x01, 0x02, 0x03, 0x00, 0x00, 0x00})}),
                    eQCWWAN_ERR_NONE,
                    [](auto &w, auto &) {
                        // {01, 02, 03, 00, 00, 00} gives stage 1, mode 2, session 3, AID length 0
                        // and a file count of 0x0000.
                        w.stage = 1;
                        w.mode = 2;
                        w.sessionType = 3;
                        w.aidLength = 0;
                        w.numOfFiles = 0;
                    }},
        RefreshCase{"AidAndPathsOfFileIds",
                    message(0x0033, {tlv(0x10, Bytes{0x02, 0x01, 0x00, 0x03, 0xA0, 0x00, 0x87} + le16(2) +
                                                   Bytes{0x07, 0x6F, 0x04, 0x00, 0x3F, 0xFF, 0x7F} +
                                                   Bytes{0xE2, 0x2F, 0x02, 0x00, 0x3F})}),
                    eQCWWAN_ERR_NONE,
                    [](auto &w, auto &) {
                        // The AID length is 3, followed by A0 00 87. The first file's ID 07 6F
                        // becomes 0x6F07, and its length byte 04 counts bytes, so pathLen is 2
                        // words: 00 3F → 0x3F00 and FF 7F → 0x7FFF. The second file gives 0x2FE2,
                        // length 02 → pathLen 1, and path 0x3F00.
                        w.stage = 2;
                        w.mode = 1;
                        w.sessionType = 0;
                        w.aidLength = 3;
                        w.aid[0] = 0xA0;
                        w.aid[1] = 0x00;
                        w.aid[2] = 0x87;
                        w.numOfFiles = 2;
                        w.arrfileInfo[0].fileID = 0x6F07;
                        w.arrfileInfo[0].pathLen = 2;
                        w.arrfileInfo[0].path[0] = 0x3F00;
                        w.arrfileInfo[0].path[1] = 0x7FFF;
                        w.arrfileInfo[1].fileID = 0x2FE2;
                        w.arrfileInfo[1].pathLen = 1;
                        w.arrfileInfo[1].path[0] = 0x3F00;
                    }},
        RefreshCase{"FullRecordOf255Files", refreshOfBareFiles(255, 255), eQCWWAN_ERR_NONE,
                    [](auto &w, auto &) { expectBareFiles(w, 255); }},
        RefreshCase{"256FilesKeepTheFirst255", refreshOfBareFiles(256, 256), eQCWWAN_ERR_BUFFER_SZ,
                    [](auto &w, auto &) { expectBareFiles(w, 255); }},
        RefreshCase{"CountOf65535KeepsTheFirst255", refreshOfBareFiles(0xFFFF, 300), eQCWWAN_ERR_BUFFER_SZ,
                    [](auto &w, auto &) { expectBareFiles(w, 255); }},
        RefreshCase{"OddPathLength",
                    message(0x0033, {tlv(0x10, Bytes{0x01, 0x02, 0x00, 0x00} + le16(1) +
                                                   Bytes{0x07, 0x6F, 0x03, 0x00, 0x3F, 0xFF})}),
                    eQCWWAN_ERR_MALFORMED_QMI_RSP,
                    [](auto &w, auto &) {
                        // The cut file is not counted: numOfFiles covers whole files only.
                        expectBareFiles(w, 0);
                        w.numOfFiles = 0;
                        // The file ID was stored before the path length 3 was refused. Three bytes
                        // are not a whole number of 16-bit entries, so pathLen stays untouched.
                        w.arrfileInfo[0].fileID = 0x6F07;
                    }},
        RefreshCase{"PathCutShort",
                    message(0x0033, {tlv(0x10, Bytes{0x01, 0x02, 0x00, 0x00} + le16(1) +
                                                   Bytes{0x07, 0x6F, 0x04, 0x00, 0x3F})}),
                    eQCWWAN_ERR_MALFORMED_QMI_RSP,
                    [](auto &w, auto &) {
                        // The cut file is not counted: numOfFiles covers whole files only.
                        expectBareFiles(w, 0);
                        w.numOfFiles = 0;
                        w.arrfileInfo[0].fileID = 0x6F07;
                        // Length 4 announces two entries, but only 00 3F follows. pathLen 2 and
                        // the first entry 0x3F00 are stored, and path[1] stays untouched.
                        w.arrfileInfo[0].pathLen = 2;
                        w.arrfileInfo[0].path[0] = 0x3F00;
                    }},
        RefreshCase{"AidLongerThanTheValue", message(0x0033, {tlv(0x10, {0x01, 0x02, 0x00, 0x05, 0xA0, 0x00})}),
                    eQCWWAN_ERR_MALFORMED_QMI_RSP,
                    [](auto &w, auto &) {
                        // aidLength is stored as 5 even though only two AID bytes follow. Neither
                        // those bytes nor numOfFiles are written.
                        w.stage = 1;
                        w.mode = 2;
                        w.sessionType = 0;
                        w.aidLength = 5;
                    }},
        RefreshCase{"FewerFilesThanAnnounced", refreshOfBareFiles(3, 2), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                    [](auto &w, auto &) {
                        // Three files are announced but two are sent. The two whole files are kept
                        // and counted, and the result is malformed.
                        expectBareFiles(w, 2);
                        w.numOfFiles = 2;
                    }}),
    ByName());

// ---- UIM card status --------------------------------------------------------------------------
using CardStatusCase = DecodeCase<UIMStatusChangeInfo>;
// Card-status cases: the indices, the card count and the five head bytes of each card are stored.
// Application bytes are only stepped over, since no expectation writes them.
class CbkUimCardStatus : public ::testing::TestWithParam<CardStatusCase> {};
TEST_P(CbkUimCardStatus, Decodes) { expectDecode(GetParam(), UpkQmiCbkUIMSetStatusChangeInd); }

// The four session indices of libqmi's example, then the card count.
const Bytes kCardIndices = {0x00, 0x01, 0xFF, 0xFF, 0x01, 0x01, 0xFE, 0xFF};
// A card: state, UPIN state, UPIN and UPUK retries, error code, then its applications.
Bytes card(Bytes head, std::initializer_list<Bytes> applications) {
    // The application count byte comes from the list size. For example, card(kFirstCard, {}) is
    // the five head bytes followed by 0x00.
    Bytes out = head + Bytes{static_cast<BYTE>(applications.size())};
    for (const Bytes &a : applications) out = out + a;
    return out;
}
// An application: type, state, personalization state, feature and two retries, the AID (counted),
// UPIN-replaces-PIN1, PIN1 state and two retries, PIN2 state and two retries.
const Bytes kUsimWithAid = {0x02, 0x07, 0x00, 0x00, 0x03, 0x0A, 0x03, 0xA0, 0x00, 0x87,
                            0x00, 0x02, 0x03, 0x0A, 0x01, 0x03, 0x0A};
// An application with AID length 0 is 14 bytes, compared with 17 for kUsimWithAid and its three
// AID bytes.
const Bytes kSimWithoutAid = {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Head order: state, UPIN state, UPIN retries, UPUK retries, error code. expectCards copies them
// into the record in the same order.
const Bytes kFirstCard = {0x01, 0x02, 0x03, 0x0A, 0x00};
const Bytes kSecondCard = {0x02, 0x03, 0x01, 0x05, 0x04};
// The card count is passed apart from the card bytes, so a case can announce more cards than it
// sends or more than the record keeps.
Bytes cardStatus(BYTE count, const Bytes &cards) { return message(0x0032, {tlv(0x10, kCardIndices + Bytes{count} + cards)}); }

// The indices are the little-endian pairs of kCardIndices: 00 01 → 0x0100, FF FF → 0xFFFF, 01 01 →
// 0x0101, FE FF → 0xFFFE. The count `whole` is separate from the list, so a card that was cut
// short can have its head listed without being counted. Three cards return BUFFER_SZ and keep two.
void expectCards(UIMStatusChangeInfo &w, BYTE whole, std::initializer_list<Bytes> cards) {
    w.indexGwPri = 0x0100;
    w.index1xPri = 0xFFFF;
    w.indexGwSec = 0x0101;
    w.index1xSec = 0xFFFE;
    w.numCards = whole;
    BYTE i = 0;
    for (const Bytes &c : cards) {
        // Cases list at most two cards, which is how many the record keeps.
        UIMCardStatus &to = w.cards[i++];
        to.cardState = c[0];
        to.upinState = c[1];
        to.upinRetries = c[2];
        to.upukRetries = c[3];
        to.errorCode = c[4];
    }
}

// Layouts as libqmi reads them (qmi_message_get_printable_full agrees on every byte of the first
// two values: card 1 is error, disabled, 1, 5, voltage-mismatch).
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkUimCardStatus,
    ::testing::Values(
        CardStatusCase{"TwoCardsWithoutApplications",
                       message(0x0032, {tlv(0x10, {0x00, 0x01, 0xFF, 0xFF, 0x01, 0x01, 0xFE, 0xFF, 0x02, 0x01, 0x02,
                                                   0x03, 0x0A, 0x00, 0x00, 0x02, 0x03, 0x01, 0x05, 0x04, 0x00})}),
                       eQCWWAN_ERR_NONE, [](auto &w, auto &) { expectCards(w, 2, {kFirstCard, kSecondCard}); }},
        CardStatusCase{"TwoCardsTheFirstWithTwoApplications",
                       cardStatus(2, card(kFirstCard, {kUsimWithAid, kSimWithoutAid}) + card(kSecondCard, {})),
                       eQCWWAN_ERR_NONE, [](auto &w, auto &) { expectCards(w, 2, {kFirstCard, kSecondCard}); }},
        CardStatusCase{"TwoCardsWithAnApplicationEach",
                       cardStatus(2, card(kFirstCard, {kSimWithoutAid}) + card(kSecondCard, {kUsimWithAid})),
                       eQCWWAN_ERR_NONE, [](auto &w, auto &) { expectCards(w, 2, {kFirstCard, kSecondCard}); }},
        CardStatusCase{"NoCard", cardStatus(0, {}), eQCWWAN_ERR_NONE, [](auto &w, auto &) { expectCards(w, 0, {}); }},
        CardStatusCase{"ThreeCardsKeepTwo",
                       cardStatus(3, card(kFirstCard, {kUsimWithAid}) + card(kSecondCard, {}) + card(kFirstCard, {})),
                       eQCWWAN_ERR_BUFFER_SZ, [](auto &w, auto &) { expectCards(w, 2, {kFirstCard, kSecondCard}); }},
        // Cut short: the whole cards are counted; the cut one keeps what was read of it.
        CardStatusCase{"SecondCardCutShort", cardStatus(2, card(kFirstCard, {kUsimWithAid}) + Bytes{0x02, 0x03}),
                       eQCWWAN_ERR_MALFORMED_QMI_RSP,
                       [](auto &w, auto &) {
                           // Only 02 03 of the second card arrive. cardState and upinState of
                           // cards[1] are written, and numCards counts just the whole first card.
                           expectCards(w, 1, {kFirstCard});
                           w.cards[1].cardState = 0x02;
                           w.cards[1].upinState = 0x03;
                       }},
        CardStatusCase{"AidCutShort",
                       cardStatus(1, kFirstCard + Bytes{0x01, 0x02, 0x07, 0x00, 0x00, 0x03, 0x0A, 0x03, 0xA0}),
                       eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &) { expectCards(w, 0, {kFirstCard}); }},
        CardStatusCase{"ApplicationsMissing", cardStatus(1, kFirstCard), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                       [](auto &w, auto &) { expectCards(w, 0, {kFirstCard}); }},
        CardStatusCase{"IndicesCutShort", message(0x0032, {tlv(0x10, {0x00, 0x01, 0xFF})}),
                       eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &) { w.indexGwPri = 0x0100; }}),
    ByName());

// ---- OMA-DM, FMS -------------------------------------------------------------------------------
using OmaDmCase = DecodeCase<QmiCbkOmaDmEventReportInd>;
// The OMA-DM event report reads TLV 0x11 as the session state and 0x12 as the extended
// information, and both share one TlvPresent.
class CbkOmaDmEventReport : public ::testing::TestWithParam<OmaDmCase> {};
TEST_P(CbkOmaDmEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkOmaDmEventReportInd); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CbkOmaDmEventReport,
    ::testing::Values(OmaDmCase{"Both", message(0x0001, {tlv(0x11, {0x03}), tlv(0x12, {0x07})}), eQCWWAN_ERR_NONE,
                                [](auto &w, auto &) {
                                    // Both TLVs present set one flag and two values.
                                    w.TlvPresent = 1;
                                    w.SessionState = 3;
                                    w.ExtSessionInfo = 7;
                                }},
                      OmaDmCase{"ExtendedInformationAloneMarksPresent", message(0x0001, {tlv(0x12, {0x07})}),
                                eQCWWAN_ERR_NONE,
                                [](auto &w, auto &) {
                                    // TLV 0x12 alone also sets TlvPresent and leaves SessionState
                                    // untouched. An empty 0x11 returns malformed without setting
                                    // the flag.
                                    w.TlvPresent = 1;
                                    w.ExtSessionInfo = 7;
                                }},
                      OmaDmCase{"EmptyStateIsNotPresent", message(0x0001, {tlv(0x11, {})}),
                                eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}}),
    ByName());

using FmsCase = DecodeCase<QmiCbkFmsEventReportInd>;
// The FMS report needs TLV 0x10 to be a full four-byte little-endian status.
class CbkFmsEventReport : public ::testing::TestWithParam<FmsCase> {};
TEST_P(CbkFmsEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkFmsEventReportInd); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CbkFmsEventReport,
    ::testing::Values(FmsCase{"Status", message(0x0003, {tlv(0x10, le32(0xE809))}), eQCWWAN_ERR_NONE,
                              [](auto &w, auto &) {
                                  // le32(0xE809) gives a status of 0xE809. Three bytes return
                                  // malformed and store nothing.
                                  w.TlvPresent = 1;
                                  w.fwdldstatus = 0xE809;
                              }},
                      FmsCase{"ThreeBytes", message(0x0003, {tlv(0x10, {0x09, 0xE8, 0x00})}),
                              eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}}),
    ByName());

// ---- DCS ---------------------------------------------------------------------------------------
using DcsCase = DecodeCase<QmiCbkDcsEventReportInd>;
// Two decoders fill the same record type. The event report reads TLV 0x10 as the device state and
// 0x11 as the termination reason.
class CbkDcsEventReport : public ::testing::TestWithParam<DcsCase> {};
TEST_P(CbkDcsEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkDcsEventReportInd); }
// The network report reads TLV 0x10 of message 0x0010 into NetTlv.
class CbkDcsNetEventReport : public ::testing::TestWithParam<DcsCase> {};
TEST_P(CbkDcsNetEventReport, Decodes) { expectDecode(GetParam(), UpkQmiCbkDcsNetEventReportInd); }

// The network value is a little-endian 32-bit queue depth followed by one throttle byte.
void setNet(QmiCbkDcsEventReportInd &w, ULONG depth, BYTE throttle) {
    w.NetTlv.TlvPresent = 1;
    w.NetTlv.q_depth = depth;
    w.NetTlv.isThrottle = throttle;
}

// The message sends the reason without a terminator. The expected record holds the text plus a
// zero byte, and the bytes after that zero must stay untouched.
void expectReason(QmiCbkDcsEventReportInd &w, const std::string &reason) {
    w.SdkTermTlv.TlvPresent = 1;
    // The size + 1 copies the terminator too. For "shutdown" that is 9 bytes.
    std::memcpy(w.SdkTermTlv.reason, reason.c_str(), reason.size() + 1);
}

// A 200-byte reason keeps 127 characters plus the terminator. TLV 0x12 in a 0x000F message is not
// read as network data.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkDcsEventReport,
    ::testing::Values(
        DcsCase{"StateAndReasonLeaveTheNetworkAlone",
                message(0x000F, {tlv(0x10, {0x02}), tlv(0x11, Bytes{'s', 'h', 'u', 't', 'd', 'o', 'w', 'n'})}),
                eQCWWAN_ERR_NONE,
                [](auto &w, auto &) {
                    // Neither the device state nor the reason touches NetTlv.
                    w.DevStateTlv = {1, 2};
                    expectReason(w, "shutdown");
                }},
        DcsCase{"ReasonCutAt127Characters", message(0x000F, {tlv(0x11, Bytes(200, 'r'))}), eQCWWAN_ERR_NONE,
                [](auto &w, auto &) { expectReason(w, std::string(127, 'r')); }},
        DcsCase{"EmptyStateIsNotPresent", message(0x000F, {tlv(0x10, {})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                [](auto &, auto &) {}},
        DcsCase{"NetworkTlvTypeOfTheOtherIndicationIsNotRead", message(0x000F, {tlv(0x12, le32(1))}),
                eQCWWAN_ERR_NONE, [](auto &, auto &) {}}),
    ByName());

// If the throttle byte is missing, q_depth is stored without TlvPresent and the result is
// malformed. Given message id 0x000F, the network decoder returns INVALID_QMI_RSP and writes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkDcsNetEventReport,
    ::testing::Values(DcsCase{"DepthAndThrottle", message(0x0010, {tlv(0x10, le32(10) + Bytes{0x01})}),
                              eQCWWAN_ERR_NONE, [](auto &w, auto &) { setNet(w, 10, 1); }},
                      DcsCase{"ThrottleMissing", message(0x0010, {tlv(0x10, le32(10))}),
                              eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &) { w.NetTlv.q_depth = 10; }},
                      DcsCase{"EventReportIdIsAnotherMessage", message(0x000F, {tlv(0x10, le32(10) + Bytes{0x01})}),
                              eQCWWAN_ERR_INVALID_QMI_RSP, [](auto &, auto &) {}}),
    ByName());

// ---- Null arguments ----------------------------------------------------------------------------
TEST(CbkDeviceDecoders, NullBodyOrRecordIsRefused) {
    // Each decoder is paired with the message id it accepts, so that only the null argument can
    // cause the refusal.
    expectNullsRefused(UpkQmiCbkDmsEventReportInd, 0x0001);
    expectNullsRefused(UpkQmiCbkDmsNuvEventReportInd, 0x5557);
    expectNullsRefused(UpkQmiCbkNasNetworkTimeInd, 0x004C);
    expectNullsRefused(UpkQmiCbkPdsGpsServiceStateInd, 0x0020);
    expectNullsRefused(UpkQmiCbkUIMSetRefreshInd, 0x0033);
    expectNullsRefused(UpkQmiCbkOmaDmEventReportInd, 0x0001);
    expectNullsRefused(UpkQmiCbkFmsEventReportInd, 0x0003);
    expectNullsRefused(UpkQmiCbkDcsEventReportInd, 0x000F);
    expectNullsRefused(UpkQmiCbkDcsNetEventReportInd, 0x0010);
}

} // namespace
