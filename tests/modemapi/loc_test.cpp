// LOC: the requests as written in the examples libqmi reads, the answers of the requests whose
// outcome comes in an indication (joined answer, bare indication, refusal, acknowledgement only),
// the Position Report with every TLV and with only the mandatory ones, NMEA sentences at their
// bounds, and the dispatch to the registered functions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "modemapi/qaloc.h"
#include "modemrt/notify.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Each value is read through a pointer held by the start request below; as globals they outlive
// the case, and the lambda can reach them without a capture.
ULONG kPeriodic = 1, kEnable = 1, kSecond = 1000;

// Each parameter pairs a packer with the message id, return code and body bytes the test expects
// from it; expectRequest does the comparing.
class LocPack : public ::testing::TestWithParam<RequestCase> {};
TEST_P(LocPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// The second register case sets bit 63 to show the mask goes out as all eight bytes. A null start
// request is refused with no body. The last lambda gives each case its name in the test output.
INSTANTIATE_TEST_SUITE_P(
    Requests, LocPack,
    ::testing::Values(
        RequestCase{"RegisterPositionNmeaEngineState",
                    [](WORD *l, BYTE *b) { return PkQmiLocRegisterEvents(l, b, 0x85); }, 0x0021, eQCWWAN_ERR_NONE,
                    hex("01 08 00 85 00 00 00 00 00 00 00")},
        RequestCase{"RegisterHighBitsKept",
                    [](WORD *l, BYTE *b) { return PkQmiLocRegisterEvents(l, b, 0x8000000000000004ull); }, 0x0021,
                    eQCWWAN_ERR_NONE, hex("01 08 00 04 00 00 00 00 00 00 80")},
        RequestCase{"StartAsQmicliSendsIt",
                    [](WORD *l, BYTE *b) {
                        // The session id is mandatory, and each of the three pointers adds one
                        // optional TLV after it (0x10, 0x12, 0x13).
                        QmiLocStartReq r{0, &kPeriodic, &kEnable, &kSecond};
                        return PkQmiLocStart(l, b, &r);
                    },
                    0x0022, eQCWWAN_ERR_NONE,
                    hex("01 01 00 00 10 04 00 01 00 00 00 12 04 00 01 00 00 00 13 04 00 e8 03 00 00")},
        RequestCase{"StartSessionIdOnly",
                    [](WORD *l, BYTE *b) {
                        // With all three pointers null, only the session id TLV is written: a null
                        // pointer marks its optional TLV as absent.
                        QmiLocStartReq r{7, nullptr, nullptr, nullptr};
                        return PkQmiLocStart(l, b, &r);
                    },
                    0x0022, eQCWWAN_ERR_NONE, hex("01 01 00 07")},
        RequestCase{"StartWithoutRequestRefused", [](WORD *l, BYTE *b) { return PkQmiLocStart(l, b, nullptr); },
                    0x0022, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"Stop", [](WORD *l, BYTE *b) { return PkQmiLocStop(l, b, 0); }, 0x0023, eQCWWAN_ERR_NONE,
                    hex("01 01 00 00")},
        RequestCase{"SetNmeaTypesGgaRmcGsa", [](WORD *l, BYTE *b) { return PkQmiLocSetNmeaTypes(l, b, 0x0B); },
                    0x003E, eQCWWAN_ERR_NONE, hex("01 04 00 0b 00 00 00")},
        RequestCase{"GetNmeaTypes", [](WORD *l, BYTE *b) { return PkQmiLocGetNmeaTypes(l, b); }, 0x003F,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetOperationModeStandalone",
                    [](WORD *l, BYTE *b) { return PkQmiLocSetOperationMode(l, b, 4); }, 0x004A, eQCWWAN_ERR_NONE,
                    hex("01 04 00 04 00 00 00")},
        RequestCase{"GetOperationMode", [](WORD *l, BYTE *b) { return PkQmiLocGetOperationMode(l, b); }, 0x004B,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetEngineLockNone", [](WORD *l, BYTE *b) { return PkQmiLocSetEngineLock(l, b, 1); }, 0x003A,
                    eQCWWAN_ERR_NONE, hex("01 04 00 01 00 00 00")},
        RequestCase{"GetEngineLock", [](WORD *l, BYTE *b) { return PkQmiLocGetEngineLock(l, b); }, 0x003B,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Requests answered through an indication ----

constexpr ULONG kUnset = 0xA5A5A5A5u;

// tlvs is the whole body of a message of type id, and unpack is the function under test. status
// and value are what must land in the destinations; kUnset means the unpacker must not touch that
// destination.
struct AnswerCase {
    const char *name;
    WORD id;
    eQCWWANError (*unpack)(BYTE *, QmiLocIndicationResp *);
    Bytes tlvs;
    eQCWWANError rc;
    ULONG status, value;
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

class LocAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LocAnswer, ReadsStatusAndValue) {
    const AnswerCase &c = GetParam();
    // Both destinations start at kUnset, so a value never written can be told from one written as
    // zero.
    ULONG status = kUnset, value = kUnset;
    QmiLocIndicationResp resp{};
    resp.pStatus = &status;
    resp.pValue = &value;
    EXPECT_EQ(unpack(message(c.id, {c.tlvs}), [&](BYTE *m) { return c.unpack(m, &resp); }), c.rc);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.value);
}

// The four-byte TLV 0x01 the answers below read as the indication's status; here it is zero. With
// 02 in its first byte instead, the refused case expects status 2.
const Bytes kSuccess = hex("01 04 00 00 00 00 00");

// The joined and bare answers must read alike. A failing response writes nothing and maps its
// error to a code. A two-byte status is malformed. An answer whose id belongs to another message,
// 0x004A handed to the get-operation-mode unpacker, is refused as an invalid response.
INSTANTIATE_TEST_SUITE_P(
    Answers, LocAnswer,
    ::testing::Values(
        // What modemd answers: the response's result, then the indication's TLVs.
        AnswerCase{"JoinedGetNmeaTypes", 0x003F, UpkQmiLocGetNmeaTypes, result() + kSuccess + hex("10 04 00 1f 00 00 00"),
                   eQCWWAN_ERR_NONE, 0, 0x1F},
        AnswerCase{"BareGetNmeaTypesIndication", 0x003F, UpkQmiLocGetNmeaTypes, kSuccess + hex("10 04 00 1f 00 00 00"),
                   eQCWWAN_ERR_NONE, 0, 0x1F},
        AnswerCase{"SetNmeaTypesIndication", 0x003E, UpkQmiLocSetNmeaTypes, kSuccess, eQCWWAN_ERR_NONE, 0, kUnset},
        AnswerCase{"SetOperationModeRefused", 0x004A, UpkQmiLocSetOperationMode,
                   result() + hex("01 04 00 02 00 00 00"), eQCWWAN_ERR_NONE, 2, kUnset},
        AnswerCase{"GetOperationModeDefault", 0x004B, UpkQmiLocGetOperationMode,
                   result() + kSuccess + hex("10 04 00 01 00 00 00"), eQCWWAN_ERR_NONE, 0, 1},
        AnswerCase{"GetEngineLockAll", 0x003B, UpkQmiLocGetEngineLock, kSuccess + hex("10 04 00 04 00 00 00"),
                   eQCWWAN_ERR_NONE, 0, 4},
        AnswerCase{"SetEngineLockAcknowledgementOnly", 0x003A, UpkQmiLocSetEngineLock, result(), eQCWWAN_ERR_NONE,
                   kUnset, kUnset},
        AnswerCase{"ResponseFailedNoIndication", 0x003E, UpkQmiLocSetNmeaTypes, result(1, 0x47),
                   eQCWWAN_ERR_QMI_INVALID_QMI_CMD, kUnset, kUnset},
        AnswerCase{"StatusOfTwoBytes", 0x004B, UpkQmiLocGetOperationMode, result() + hex("01 02 00 00 00"),
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, kUnset, kUnset},
        AnswerCase{"AnswerToAnotherMessage", 0x004A, UpkQmiLocGetOperationMode, kSuccess, eQCWWAN_ERR_INVALID_QMI_RSP,
                   kUnset, kUnset}),
    [](const auto &p) { return std::string(p.param.name); });

// With pStatus and pValue left null, the unpacker still reads the answer and succeeds, storing
// nothing.
TEST(LocAnswer, NullDestinationsAreSkipped) {
    QmiLocIndicationResp resp{};
    EXPECT_EQ(unpack(message(0x003F, {result(), kSuccess, hex("10 04 00 1f 00 00 00")}),
                     [&](BYTE *m) { return UpkQmiLocGetNmeaTypes(m, &resp); }),
              eQCWWAN_ERR_NONE);
    QmiLocResultResp ack{};
    EXPECT_EQ(unpack(message(0x0022, {result()}), [&](BYTE *m) { return UpkQmiLocStart(m, &ack); }), eQCWWAN_ERR_NONE);
    // Start and register-events answer with a result alone; a failing one comes back as
    // eQCWWAN_ERR_QMI_OFFSET plus the device error, 0x30 here.
    EXPECT_EQ(unpack(message(0x0021, {result(1, 0x30)}), [&](BYTE *m) { return UpkQmiLocRegisterEvents(m, &ack); }),
              static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + 0x30));
}

// ---- Position Report ----

// The emulator's fix of the note: 23 TLVs.
const Bytes kFix = hex("01 04 00 00 00 00 00"
                       "02 01 00 00"
                       "10 08 00 c3 f5 28 5c 8f 42 4a 40"
                       "11 08 00 8f c2 f5 28 5c cf 2a 40"
                       "12 04 00 00 00 a0 40"
                       "16 01 00 44"
                       "17 04 00 03 00 00 00"
                       "18 04 00 00 00 00 00"
                       "19 04 00 00 00 00 3f"
                       "1a 04 00 00 00 92 42"
                       "1b 04 00 00 00 08 42"
                       "1c 04 00 00 00 00 41"
                       "1d 01 00 44"
                       "1e 04 00 03 00 00 00"
                       "23 04 00 01 00 00 00"
                       "24 0c 00 cd cc cc 3f 66 66 66 3f 66 66 a6 3f"
                       "25 08 00 d0 f8 63 84 a2 01 00 00"
                       "26 01 00 12"
                       "27 06 00 91 09 20 3f b1 17"
                       "29 04 00 07 00 00 00"
                       "2b 04 00 05 00 00 00"
                       "2c 0f 00 07 05 00 0d 00 0f 00 12 00 14 00 18 00 1d 00"
                       "2d 01 00 00");
// The remaining TLVs of the note, in progress.
const Bytes kRest = hex("01 04 00 01 00 00 00"
                        "02 01 00 00"
                        "13 04 00 00 00 60 40"
                        "14 04 00 00 00 e8 40"
                        "15 04 00 00 00 34 42"
                        "1f 04 00 00 00 80 be"
                        "20 04 00 00 00 87 43"
                        "21 04 00 00 00 00 40"
                        "22 04 00 00 00 90 40"
                        "28 04 00 00 00 48 41"
                        "2a 08 00 01 00 00 00 02 00 00 00");

// The record is filled with 0xA5 before decoding. The bounds tests then see latitude at 0.0 rather
// than the fill, which shows the unpacker clears the record itself. The record is returned even on
// failure, so it can be inspected.
std::unique_ptr<QmiCbkLocPositionReportInd> decodeReport(const Bytes &tlvs, eQCWWANError *pRc) {
    auto r = std::make_unique<QmiCbkLocPositionReportInd>();
    // The cast to void * keeps GCC's -Wclass-memaccess quiet about memset on a class type.
    std::memset(static_cast<void *>(r.get()), 0xA5, sizeof *r);
    *pRc = unpack(message(0x0024, {tlvs}), [&](BYTE *m) { return UpkQmiCbkLocPositionReportInd(m, r.get()); });
    return r;
}

// Maps each optional TLV type to its bit in the present mask, bit = type - 0x10. For example,
// {0x10, 0x12} gives 1 | 4 = 5. Because 1u is shifted, types must stay below 0x30.
ULONG bits(std::initializer_list<int> types) {
    ULONG b = 0;
    for (int t : types) b |= 1u << (t - 0x10);
    return b;
}

TEST(LocPositionReport, TheFixWithEveryValue) {
    eQCWWANError rc;
    auto r = decodeReport(kFix, &rc);
    ASSERT_EQ(rc, eQCWWAN_ERR_NONE);
    // TlvPresent tracks the mandatory status TLV only. The optional types are counted in present,
    // which never holds 0x01 or 0x02.
    EXPECT_EQ(r->TlvPresent, 1);
    EXPECT_EQ(r->sessionStatus, 0u);
    EXPECT_EQ(r->sessionId, 0);
    EXPECT_EQ(r->present, bits({0x10, 0x11, 0x12, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x23, 0x24, 0x25,
                                0x26, 0x27, 0x29, 0x2B, 0x2C, 0x2D}));
    EXPECT_DOUBLE_EQ(r->latitude, 52.52);
    EXPECT_DOUBLE_EQ(r->longitude, 13.405);
    EXPECT_FLOAT_EQ(r->horizontalUncertainty, 5.0f);
    EXPECT_EQ(r->horizontalConfidence, 68);
    EXPECT_EQ(r->horizontalReliability, 3u);
    EXPECT_FLOAT_EQ(r->horizontalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(r->speedUncertainty, 0.5f);
    EXPECT_FLOAT_EQ(r->altitudeEllipsoid, 73.0f);
    EXPECT_FLOAT_EQ(r->altitudeSeaLevel, 34.0f);
    EXPECT_FLOAT_EQ(r->verticalUncertainty, 8.0f);
    EXPECT_EQ(r->verticalConfidence, 68);
    EXPECT_EQ(r->verticalReliability, 3u);
    EXPECT_EQ(r->technology, 1u);
    EXPECT_FLOAT_EQ(r->pdop, 1.6f);
    EXPECT_FLOAT_EQ(r->hdop, 0.9f);
    EXPECT_FLOAT_EQ(r->vdop, 1.3f);
    EXPECT_EQ(r->utcMs, 1797517474000ull);
    EXPECT_EQ(r->leapSeconds, 18);
    EXPECT_EQ(r->gpsWeek, 2449);
    EXPECT_EQ(r->gpsTimeOfWeekMs, 397492000u);
    EXPECT_EQ(r->timeSource, 7u);
    EXPECT_EQ(r->fixCount, 5u);
    // ASSERT rather than EXPECT, so the loop below never reads past a shorter list.
    ASSERT_EQ(r->satellitesUsedCount, 7);
    const WORD used[] = {5, 13, 15, 18, 20, 24, 29};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r->satellitesUsed[i], used[i]);
    EXPECT_EQ(r->altitudeAssumed, 0);
    // QA_LOC_HAS tests a type's bit in present. Heading arrives only in kRest, so it is absent
    // here.
    EXPECT_TRUE(QA_LOC_HAS(r.get(), eTLV_LOC_LATITUDE));
    EXPECT_FALSE(QA_LOC_HAS(r.get(), eTLV_LOC_HEADING));
}

// kRest carries every optional type that kFix lacks, so the two tests together cover each type
// from 0x10 to 0x2D.
TEST(LocPositionReport, TheOtherValues) {
    eQCWWANError rc;
    auto r = decodeReport(kRest, &rc);
    ASSERT_EQ(rc, eQCWWAN_ERR_NONE);
    EXPECT_EQ(r->sessionStatus, 1u);
    EXPECT_EQ(r->present, bits({0x13, 0x14, 0x15, 0x1F, 0x20, 0x21, 0x22, 0x28, 0x2A}));
    EXPECT_FLOAT_EQ(r->ellipseSemiMinor, 3.5f);
    EXPECT_FLOAT_EQ(r->ellipseSemiMajor, 7.25f);
    EXPECT_FLOAT_EQ(r->ellipseAzimuth, 45.0f);
    EXPECT_FLOAT_EQ(r->verticalSpeed, -0.25f);
    EXPECT_FLOAT_EQ(r->heading, 270.0f);
    EXPECT_FLOAT_EQ(r->headingUncertainty, 2.0f);
    EXPECT_FLOAT_EQ(r->magneticDeviation, 4.5f);
    EXPECT_FLOAT_EQ(r->timeUncertainty, 12.5f);
    // The eight-byte TLV 0x2A is read as one 64-bit value whose low half comes first.
    EXPECT_EQ(r->sensorUsage, 0x0000000200000001ull);
}

// tlvPresent and present are the flags expected after decoding; rc is the expected return code.
struct ReportCase {
    const char *name;
    Bytes tlvs;
    eQCWWANError rc;
    BYTE tlvPresent;
    ULONG present;
};
void PrintTo(const ReportCase &c, std::ostream *os) { *os << c.name; }

class LocPositionReportBounds : public ::testing::TestWithParam<ReportCase> {};

// A TLV that is too short, or whose contents overrun it, sets no present bit, and the code reports
// it.
TEST_P(LocPositionReportBounds, StoresOnlyWhatWasReadWhole) {
    const ReportCase &c = GetParam();
    eQCWWANError rc;
    auto r = decodeReport(c.tlvs, &rc);
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(r->TlvPresent, c.tlvPresent);
    EXPECT_EQ(r->present, c.present);
    // When latitude was not stored, it must read zero, not the 0xA5 fill, because the unpacker
    // clears the whole record before reading.
    if (!(c.present & bits({0x10}))) {
        EXPECT_EQ(r->latitude, 0.0) << "untouched after the record was cleared";
    }
}

// The mandatory status and session id, both zero; the prefix for the cases that test one optional
// TLV.
const Bytes kStatusAndId = hex("01 04 00 00 00 00 00 02 01 00 00");

// Builds the contents of TLV 0x2C: a count byte n, then n two-byte ids from le16 counting up from
// 1. The count is cast to eight bits, so n = 256 would wrap to 0.
Bytes satellites(int n) {
    Bytes v{static_cast<std::uint8_t>(n)};
    for (int i = 0; i < n; ++i) v = v + le16(static_cast<std::uint16_t>(i + 1));
    return v;
}

// A double sent in four bytes is malformed, and so are DOPs cut to eight of their twelve bytes,
// and a count of 5 followed by one id. Sixty-four satellites fit; sixty-five overflow with
// BUFFER_SZ and nothing is stored. A missing status is no error: TlvPresent stays 0 while latitude
// is still kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocPositionReportBounds,
    ::testing::Values(
        ReportCase{"TimeoutWithoutPosition", hex("01 04 00 03 00 00 00 02 01 00 00"), eQCWWAN_ERR_NONE, 1, 0},
        ReportCase{"LatitudeAsSingle", kStatusAndId + hex("10 04 00 00 00 52 42"), eQCWWAN_ERR_MALFORMED_QMI_RSP, 1, 0},
        ReportCase{"DopCutShort", kStatusAndId + hex("24 08 00 cd cc cc 3f 66 66 66 3f"), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                   1, 0},
        ReportCase{"SatelliteCountBeyondTheValue", kStatusAndId + hex("2c 03 00 05 05 00"),
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, 1, 0},
        ReportCase{"SixtyFourSatellitesKept", kStatusAndId + tlv(0x2C, satellites(64)), eQCWWAN_ERR_NONE, 1,
                   bits({0x2C})},
        ReportCase{"SixtyFiveSatellitesRefused", kStatusAndId + tlv(0x2C, satellites(65)), eQCWWAN_ERR_BUFFER_SZ, 1, 0},
        ReportCase{"StatusMissing", hex("02 01 00 00 10 08 00 c3 f5 28 5c 8f 42 4a 40"), eQCWWAN_ERR_NONE, 0,
                   bits({0x10})}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- NMEA ----

const char kGga[] = "$GPGGA,142430.00,5231.2000,N,01324.3000,E,1,07,0.9,34.0,M,39.0,M,,*5F\r\n";

// stored says whether the sentence must be kept whole with TlvPresent 1. If not, the sentence must
// come back empty.
struct NmeaCase {
    const char *name;
    std::string sentence;
    eQCWWANError rc;
    bool stored;
};
void PrintTo(const NmeaCase &c, std::ostream *os) { *os << c.name; }

class LocNmea : public ::testing::TestWithParam<NmeaCase> {};

TEST_P(LocNmea, KeepsTheSentenceAsSentWithinTheRoom) {
    const NmeaCase &c = GetParam();
    auto ind = std::make_unique<QmiCbkLocNmeaInd>();
    // The 0xA5 fill shows that a refused sentence is still left as an empty string, not as the
    // fill.
    std::memset(static_cast<void *>(ind.get()), 0xA5, sizeof *ind);
    // The sentence goes into TLV 0x01 as raw bytes, without a terminating zero.
    const Bytes m = message(0x0026, {tlv(0x01, Bytes(c.sentence.begin(), c.sentence.end()))});
    EXPECT_EQ(unpack(m, [&](BYTE *p) { return UpkQmiCbkLocNmeaInd(p, ind.get()); }), c.rc);
    EXPECT_EQ(ind->TlvPresent, c.stored ? 1 : 0);
    if (c.stored) {
        // length counts the sentence's bytes, without the terminator.
        EXPECT_EQ(ind->length, c.sentence.size());
        EXPECT_EQ(std::string(ind->sentence), c.sentence);
    } else {
        EXPECT_EQ(ind->sentence[0], '\0');
    }
}

// The room holds QA_LOC_NMEA_ROOM - 1 bytes plus the terminator, so one more byte is refused with
// BUFFER_SZ. The longest NMEA 0183 case is 1 + 76 + 3 + 2 = 82 characters. An empty sentence is
// stored with length 0.
INSTANTIATE_TEST_SUITE_P(Sentences, LocNmea,
                         ::testing::Values(NmeaCase{"GgaWithLineEnd", kGga, eQCWWAN_ERR_NONE, true},
                                           NmeaCase{"LongestNmea0183", "$" + std::string(76, 'A') + "*00\r\n",
                                                    eQCWWAN_ERR_NONE, true},
                                           NmeaCase{"FillsTheRoom", std::string(QA_LOC_NMEA_ROOM - 1, 'x'),
                                                    eQCWWAN_ERR_NONE, true},
                                           NmeaCase{"OneBeyondTheRoom", std::string(QA_LOC_NMEA_ROOM, 'x'),
                                                    eQCWWAN_ERR_BUFFER_SZ, false},
                                           NmeaCase{"Empty", "", eQCWWAN_ERR_NONE, true}),
                         [](const auto &p) { return std::string(p.param.name); });

// The TLV length 0x47 is 71, the byte count the test expects in length, and the bytes must match
// kGga exactly.
TEST(LocNmea, TheNotesExampleBytes) {
    const Bytes m = message(0x0026, {hex("01 47 00 24 47 50 47 47 41 2c 31 34 32 34 33 30 2e 30 30 2c 35 32 33 31 2e 32 30 "
                                         "30 30 2c 4e 2c 30 31 33 32 34 2e 33 30 30 30 2c 45 2c 31 2c 30 37 2c 30 2e 39 "
                                         "2c 33 34 2e 30 2c 4d 2c 33 39 2e 30 2c 4d 2c 2c 2a 35 46 0d 0a")});
    QmiCbkLocNmeaInd ind{};
    EXPECT_EQ(unpack(m, [&](BYTE *p) { return UpkQmiCbkLocNmeaInd(p, &ind); }), eQCWWAN_ERR_NONE);
    EXPECT_STREQ(ind.sentence, kGga);
    EXPECT_EQ(ind.length, 71);
}

// ---- Dispatch ----

int g_reports = 0, g_sentences = 0;
// Written by the registered functions, so the test can see what each one received.
double g_latitude = 0;
std::string g_sentence;

// Registered for position reports; counts calls and keeps the last latitude.
void onReport(QmiCbkLocPositionReportInd *p) {
    ++g_reports;
    g_latitude = p->latitude;
}
// Registered for NMEA; counts calls and copies the last sentence.
void onNmea(QmiCbkLocNmeaInd *p) {
    ++g_sentences;
    g_sentence = p->sentence;
}

TEST(LocDispatch, HandsEachIndicationToItsFunction) {
    // One buffer, QA_NOTIFY_LEADING_SIZE bytes plus a position report record, 8-byte aligned, is
    // reused for every call below.
    alignas(8) static BYTE buffer[QA_NOTIFY_LEADING_SIZE + sizeof(QmiCbkLocPositionReportInd)];
    // Functions are registered by their index, cast to the common qaQmiCallback type.
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_POSITION_REPORT, reinterpret_cast<qaQmiCallback>(onReport));
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_NMEA, reinterpret_cast<qaQmiCallback>(onNmea));
    Bytes report = message(0x0024, {kFix});
    // sizeof kGga - 1 drops the terminating zero, so the TLV holds only the sentence.
    Bytes nmea = message(0x0026, {tlv(0x01, Bytes(kGga, kGga + sizeof kGga - 1))});
    Bytes outcome = message(0x003E, {kSuccess});
    // One byte beyond the room, so this sentence is refused and not handed on.
    Bytes broken = message(0x0026, {tlv(0x01, Bytes(QA_LOC_NMEA_ROOM, 'x'))});
    EXPECT_EQ(UpkQmiCbkLocNotification(0x0024, report.data(), buffer), eQCWWAN_ERR_NONE);
    EXPECT_EQ(UpkQmiCbkLocNotification(0x0026, nmea.data(), buffer), eQCWWAN_ERR_NONE);
    // 0x003E is the set-NMEA-types outcome; no function is registered for it, yet dispatch reports
    // no error.
    EXPECT_EQ(UpkQmiCbkLocNotification(0x003E, outcome.data(), buffer), eQCWWAN_ERR_NONE);
    EXPECT_EQ(UpkQmiCbkLocNotification(0x0026, broken.data(), buffer), eQCWWAN_ERR_BUFFER_SZ);
    EXPECT_EQ(UpkQmiCbkLocNotification(0x0026, nullptr, buffer), eQCWWAN_ERR_INVALID_ARG);
    // Unregistered before the counts are checked, so no later test calls into these functions.
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_POSITION_REPORT, nullptr);
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_NMEA, nullptr);
    EXPECT_EQ(g_reports, 1);
    EXPECT_DOUBLE_EQ(g_latitude, 52.52);
    // The counts show one call each: the refused sentence, the outcome and the null message reach
    // no function.
    EXPECT_EQ(g_sentences, 1) << "a sentence not stored calls nobody";
    EXPECT_EQ(g_sentence, kGga);
}

} // namespace
