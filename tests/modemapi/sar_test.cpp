// The SAR pair: the codec module shape end to end through the message core.
#include <gtest/gtest.h>

#include "modemapi/qasar.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// State 5 travels as TLV 0x01 with a length of 4 and the value in little-endian order. mlength is
// 7, which is the 3-byte TLV header plus the 4-byte value. The full message puts the header for id
// 0x0001 with length 7 in front.
TEST(SarSetRfState, PacksTheStateAsOneFourByteTlv) {
    Packed p = pack([](WORD *len, BYTE *body) { return PkQmiSarZEKASetRFState(len, body, 5); });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    EXPECT_EQ(tlvs(p), (Bytes{0x01, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00}));
    EXPECT_EQ(p.mlength, 7);
    EXPECT_EQ(p.message, (Bytes{0x01, 0x00, 0x07, 0x00, 0x01, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00}));
}

// The get request has no TLVs, so its header carries id 0x0002 and a zero length.
TEST(SarGetRfState, PacksAHeaderWithoutTlvs) {
    Packed p = pack([](WORD *len, BYTE *body) { return PkQmiSarZEKARFGetState(len, body); });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    EXPECT_EQ(p.mlength, 0);
    EXPECT_EQ(p.message, (Bytes{0x02, 0x00, 0x00, 0x00}));
}

// resultRead says whether the unpacker must have reached the result TLV. The test checks it
// through TlvResultCode, which starts at 0.
struct GetCase {
    const char *name;
    Bytes received;
    eQCWWANError rc;
    bool resultRead;
    ULONG state; // kUntouched when the destination must keep its value
};
// Destinations start with this value so that an unwritten one can be seen.
constexpr ULONG kUntouched = 0xA5A5A5A5;

void PrintTo(const GetCase &c, std::ostream *os) { *os << c.name; }

class SarGetRfStateUnpack : public ::testing::TestWithParam<GetCase> {};

TEST_P(SarGetRfStateUnpack, FillsOnlyWhatArrivedWhole) {
    const GetCase &c = GetParam();
    ULONG state = kUntouched;
    // The zeroed record leaves TlvResultCode at 0 unless a result TLV is unpacked.
    QmiSarZEKARFGetStateResp resp{};
    resp.pRFSarState = &state;
    eQCWWANError rc = unpack(c.received, [&](BYTE *m) { return UpkQmiSarZEKARFGetState(m, &resp); });
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(resp.results.TlvResultCode, c.resultRead ? 1u : 0u);
}

// Value sizes are checked while TLVs are applied, so StateTooShort still reads the result.
// Structural faults such as an overlong TLV, a cut header or a short message are found before any
// TLV is applied, so resultRead is false for them. A duplicate TLV 0x10 keeps the first value, an
// unknown TLV is skipped, and a missing result TLV is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SarGetRfStateUnpack,
    ::testing::Values(
        GetCase{"StateAndSuccess", message(0x0002, {result(), tlv(0x10, le32(3))}), eQCWWAN_ERR_NONE, true, 3},
        GetCase{"OnlyTheResult", message(0x0002, {result()}), eQCWWAN_ERR_NONE, true, kUntouched},
        GetCase{"UnknownTlvSkipped", message(0x0002, {tlv(0x33, {1, 2}), result(), tlv(0x10, le32(8))}),
                eQCWWAN_ERR_NONE, true, 8},
        GetCase{"StateTooShort", message(0x0002, {result(), tlv(0x10, {1, 2, 3})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                true, kUntouched},
        GetCase{"StateTooLong", message(0x0002, {result(), tlv(0x10, {1, 2, 3, 4, 5})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, true, kUntouched},
        GetCase{"QmiFailureStillUnpacksTheValue", message(0x0002, {result(1, 0x0C), tlv(0x10, le32(2))}),
                eQCWWAN_ERR_QMI_INCORRECT_PIN, true, 2},
        GetCase{"NoResultTlvIsValid", message(0x0002, {tlv(0x10, le32(9))}), eQCWWAN_ERR_NONE, false, 9},
        GetCase{"FirstOfTwoTlvsWins", message(0x0002, {result(), tlv(0x10, le32(1)), tlv(0x10, le32(2))}),
                eQCWWAN_ERR_NONE, true, 1},
        GetCase{"OtherMessageId", message(0x0001, {result(), tlv(0x10, le32(4))}), eQCWWAN_ERR_INVALID_QMI_RSP, false,
                kUntouched},
        GetCase{"TlvRunsPastTheMessage",
                [] {
                    Bytes m = message(0x0002, {result(), tlv(0x10, le32(4))});
                    // The offset skips the header and the 7 bytes of the result TLV, plus the type
                    // byte of TLV 0x10, and lands on the low byte of that TLV's length.
                    m[QM_MSG_HEADER_SIZE + 7 + 1] = 0x05; // TLV 0x10 claims 5 bytes, 4 follow
                    return m;
                }(),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, false, kUntouched},
        GetCase{"TruncatedTlvHeader",
                [] {
                    // Only the type byte and half of the length field of a TLV header follow the
                    // result.
                    Bytes m = message(0x0002, {result(), Bytes{0x10, 0x04}});
                    return m;
                }(),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, false, kUntouched},
        GetCase{"TruncatedMessageHeader", Bytes{0x02, 0x00, 0x00}, eQCWWAN_ERR_MALFORMED_QMI_RSP, false, kUntouched},
        GetCase{"AnnouncedRunLongerThanReceived",
                [] {
                    Bytes m = message(0x0002, {result(), tlv(0x10, le32(4))});
                    // Dropping the last value byte makes the length announced in the header exceed
                    // the bytes received.
                    m.pop_back();
                    return m;
                }(),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, false, kUntouched}),
    [](const auto &p) { return std::string(p.param.name); });

// A one-byte state would be refused as malformed, but with no destination the TLV is never
// size-checked, so the unpack succeeds.
TEST(SarGetRfStateUnpack, NullDestinationSkipsEvenAMalformedValue) {
    QmiSarZEKARFGetStateResp resp{};
    resp.pRFSarState = nullptr;
    Bytes m = message(0x0002, {result(), tlv(0x10, {1})});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiSarZEKARFGetState(b, &resp); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(resp.results.TlvResultCode, 1u);
}

TEST(SarSetRfStateUnpack, ResultOnly) {
    QmiSarZEKASetRFStateResp resp{};
    // The set response has id 0x0001 and only a result: DeviceResult and DeviceError are copied
    // raw, and the return is the QMI offset plus 0x30.
    EXPECT_EQ(unpack(message(0x0001, {result(1, 0x30)}), [&](BYTE *b) { return UpkQmiSarZEKASetRFState(b, &resp); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x30);
    EXPECT_EQ(resp.results.DeviceResult, 1);
    EXPECT_EQ(resp.results.DeviceError, 0x30);
}

} // namespace
