// RMS get/set SMS wake: what goes on the wire and what a response fills.
#include <gtest/gtest.h>

#include "modemapi/qarms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Each case packs the set request and compares the whole message with id 0x0021 around the
// expected TLVs. The setting goes out as a one-byte TLV 0x10, so 0x101 is sent as 0x01 and
// 0xFFFFFF80 as 0x80. The mask fills a four-byte little-endian TLV 0x11, so 0x89ABCDEF is sent as
// EF CD AB 89.
TEST(RmsSetSmsWake, SendsTheLowByteOfTheSettingAndTheWholeMask) {
    struct Case {
        ULONG setting, mask;
        Bytes tlvs;
    };
    const Case cases[] = {
        {0x101, 2, {0x10, 0x01, 0x00, 0x01, 0x11, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00}},
        {0, 0, {0x10, 0x01, 0x00, 0x00, 0x11, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0xFFFFFF80, 0x89ABCDEF, {0x10, 0x01, 0x00, 0x80, 0x11, 0x04, 0x00, 0xEF, 0xCD, 0xAB, 0x89}},
    };
    for (const Case &c : cases) {
        // The lambda passes pack's length slot and body buffer to the packer, along with this
        // case's setting and mask.
        Packed p = pack([&](WORD *len, BYTE *body) { return PkQmiRmsSetEventSmsWake(len, body, c.setting, c.mask); });
        // ASSERT returns from the whole test on a failed pack, since comparing the message of a
        // failed pack means nothing.
        ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
        EXPECT_EQ(p.message, message(0x0021, {c.tlvs}))
            << "setting " << c.setting;
        // mlength counts only the TLV bytes and leaves out the four-byte header, so it is 11 in
        // every case here.
        EXPECT_EQ(p.mlength, c.tlvs.size());
    }
}

TEST(RmsGetSmsWake, PacksAHeaderWithoutTlvs) {
    Packed p = pack([](WORD *len, BYTE *body) { return PkQmiRmsGetEventSmsWake(len, body); });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    // A get request is the header alone: id 0x0020 in little-endian order, then a zero length.
    EXPECT_EQ(p.message, (Bytes{0x20, 0x00, 0x00, 0x00}));
}

// Destinations are filled with this before unpacking, and one that still holds it afterwards was
// never written. No case expects this value.
constexpr ULONG kUntouched = 0xA5A5A5A5;

// A response to unpack, the return code it must give, and the values the setting and mask
// destinations must hold afterwards.
struct GetCase {
    const char *name;
    Bytes received;
    eQCWWANError rc;
    ULONG setting, mask;
};
// gtest calls this to name a failing case by its name instead of dumping its bytes.
void PrintTo(const GetCase &c, std::ostream *os) { *os << c.name; }

class RmsGetSmsWakeUnpack : public ::testing::TestWithParam<GetCase> {};

TEST_P(RmsGetSmsWakeUnpack, FillsOnlyWhatArrivedWhole) {
    const GetCase &c = GetParam();
    ULONG setting = kUntouched, mask = kUntouched;
    // Value-initialising the record leaves every destination pointer null except the two set
    // below.
    QmiRmsGetEventSmsWakeResp resp{};
    resp.pSetting = &setting;
    resp.pMask = &mask;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiRmsGetEventSmsWake(m, &resp); }), c.rc);
    EXPECT_EQ(setting, c.setting);
    EXPECT_EQ(mask, c.mask);
}

// The mask case shows that TLVs are applied in order: the state read before the bad mask stays
// written as 1. A QMI failure result still unpacks the mask and returns eQCWWAN_ERR_QMI_OFFSET
// plus the error. A set-response id is rejected before any TLV is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RmsGetSmsWakeUnpack,
    ::testing::Values(
        GetCase{"BothValuesTheStateWidened", message(0x0020, {result(), tlv(0x10, {0xFE}), tlv(0x11, le32(0x01020304))}),
                eQCWWAN_ERR_NONE, 0xFE, 0x01020304},
        GetCase{"StateOfTwoBytesIsRefusedAndLeftAlone", message(0x0020, {result(), tlv(0x10, {1, 0})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, kUntouched, kUntouched},
        GetCase{"MaskOfThreeBytesIsRefused", message(0x0020, {result(), tlv(0x10, {1}), tlv(0x11, {1, 2, 3})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, 1, kUntouched},
        GetCase{"OnlyTheResult", message(0x0020, {result()}), eQCWWAN_ERR_NONE, kUntouched, kUntouched},
        GetCase{"QmiFailureWithValues", message(0x0020, {result(1, 0x0F), tlv(0x11, le32(9))}),
                static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + 0x0F), kUntouched, 9},
        GetCase{"SetResponseIdIsNotAGetResponse", message(0x0021, {result(), tlv(0x10, {1})}),
                eQCWWAN_ERR_INVALID_QMI_RSP, kUntouched, kUntouched}),
    [](const auto &p) { return std::string(p.param.name); });

// With both destinations null, a three-byte state and a one-byte mask are skipped rather than
// refused, so the unpacker returns success. The result TLV is still read.
TEST(RmsGetSmsWakeUnpack, NullDestinationsSkipTheirTlvs) {
    QmiRmsGetEventSmsWakeResp resp{};
    Bytes m = message(0x0020, {result(), tlv(0x10, {1, 2, 3}), tlv(0x11, {1})});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiRmsGetEventSmsWake(b, &resp); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(resp.results.TlvResultCode, 1u);
}

TEST(RmsSetSmsWakeUnpack, ResultOnly) {
    QmiRmsSetEventSmsWakeResp resp{};
    // The set response carries only the result: error 0x52 comes back as the QMI offset plus 0x52,
    // and DeviceError keeps the raw 0x52.
    EXPECT_EQ(unpack(message(0x0021, {result(1, 0x52)}), [&](BYTE *b) { return UpkQmiRmsSetEventSmsWake(b, &resp); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x52);
    EXPECT_EQ(resp.results.DeviceError, 0x52);
}

} // namespace
