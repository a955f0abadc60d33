// Event-report registrations: request bodies for every setting, and the responses.
#include <gtest/gtest.h>

#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkdms.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkqos.h"
#include "modemapi/qacbkvoice.h"
#include "modemapi/qacbkwms.h"
#include "cbktest.hpp"

using namespace qmtest;
using namespace cbktest;

namespace {

// Short names for the three per-setting values. The cases below show that a KEEP setting leaves
// its TLV out of the body, so a call with every setting at KEEP packs an empty body.
constexpr auto RESET = QMI_CBK_PARAM_RESET;
constexpr auto SET = QMI_CBK_PARAM_SET;
constexpr auto KEEP = QMI_CBK_PARAM_NOCHANGE;

// Each RequestCase pairs a packer call with the id it should carry, the expected return code and
// the exact body bytes. The ids match those the response tests below use for the same service,
// such as 0x0003 for VOICE.
class CbkRegistrationPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(CbkRegistrationPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// In VOICE the first, second and third settings map to TLVs 0x10, 0x11 and 0x12, written in that
// order whatever mix of values is given. SET is written as the byte 0x01 and RESET as 0x00, each
// in a one-byte TLV. The prefixed name packs the same body.
INSTANTIATE_TEST_SUITE_P(
    Voice, CbkRegistrationPack,
    ::testing::Values(
        RequestCase{"AllUnchangedIsEmpty",
                    [](WORD *l, BYTE *b) { return PkQmiCbkVoiceIndicationRegister(l, KEEP, KEEP, KEEP, b); }, 0x0003,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"OnlyPrivacySet",
                    [](WORD *l, BYTE *b) { return PkQmiCbkVoiceIndicationRegister(l, KEEP, SET, KEEP, b); }, 0x0003,
                    eQCWWAN_ERR_NONE, tlv(0x11, {0x01})},
        RequestCase{"AllThreeInOrder",
                    [](WORD *l, BYTE *b) { return PkQmiCbkVoiceIndicationRegister(l, SET, RESET, SET, b); }, 0x0003,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01}) + tlv(0x11, {0x00}) + tlv(0x12, {0x01})},
        RequestCase{"OutOfRangeSettingWrittenAsLowByte",
                    [](WORD *l, BYTE *b) {
                        // A setting outside the enumeration is not dropped like KEEP. Only its low
                        // byte is written, so 0x103 becomes the value byte 0x03 in TLV 0x10.
                        return PkQmiCbkVoiceIndicationRegister(l, static_cast<eQmiCbkSetStatus>(0x103), KEEP, KEEP, b);
                    },
                    0x0003, eQCWWAN_ERR_NONE, tlv(0x10, {0x03})},
        RequestCase{"PrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiCbkVoiceIndicationRegister(l, KEEP, KEEP, RESET, b); },
                    0x0003, eQCWWAN_ERR_NONE, tlv(0x12, {0x00})}));

// In QOS the first setting gets a one-byte TLV 0x10 and the second a three-byte TLV 0x11 whose
// first byte is the setting. The two bytes after it are 0x01 0x80 only for SET and stay zero for
// RESET.
INSTANTIATE_TEST_SUITE_P(
    Qos, CbkRegistrationPack,
    ::testing::Values(
        RequestCase{"ProfileChangeSetCarriesTechPreference",
                    [](WORD *l, BYTE *b) { return PkQmiCbkSetQosEventReport(l, KEEP, SET, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x11, {0x01, 0x01, 0x80})},
        RequestCase{"ProfileChangeResetCarriesZero",
                    [](WORD *l, BYTE *b) { return PkQmiCbkSetQosEventReport(l, KEEP, RESET, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x11, {0x00, 0x00, 0x00})},
        RequestCase{"ProfileChangeOutOfRangeCarriesZero",
                    [](WORD *l, BYTE *b) {
                        // Seven is written unchanged as the first byte, yet the two trailing bytes
                        // stay zero, since only SET fills them.
                        return PkQmiCbkSetQosEventReport(l, KEEP, static_cast<eQmiCbkSetStatus>(7), b);
                    },
                    0x0001, eQCWWAN_ERR_NONE, tlv(0x11, {0x07, 0x00, 0x00})},
        RequestCase{"BothInOrder", [](WORD *l, BYTE *b) { return PkQmiCbkSetQosEventReport(l, SET, SET, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01}) + tlv(0x11, {0x01, 0x01, 0x80})},
        RequestCase{"NothingChanged", [](WORD *l, BYTE *b) { return PkQmiCbkSetQosEventReport(l, KEEP, KEEP, b); },
                    0x0001, eQCWWAN_ERR_NONE, {}}));

// DMS follows the one-byte pattern on TLVs 0x10 and 0x11. DCS always sends two TLVs of
// little-endian 32-bit values: 0x01 holds the two watermarks (1000 gives E8 03 00 00, 100 gives 64
// 00 00 00) and 0x02 the period (5 gives 05 00 00 00). CAT always sends its mask in TLV 0x10, even
// a zero one, so 0x00FF1234 becomes 34 12 FF 00. PDS writes only its first setting; the second
// never reaches the body. The OMA-DM call takes no settings and packs nothing.
INSTANTIATE_TEST_SUITE_P(
    Others, CbkRegistrationPack,
    ::testing::Values(
        RequestCase{"DmsTemperatureAndVoltage",
                    [](WORD *l, BYTE *b) { return PkQmiCbkDmsNuvSetEventReport(l, SET, RESET, b); }, 0x5557,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01}) + tlv(0x11, {0x00})},
        RequestCase{"DmsVoltageOnly",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiCbkDmsNuvSetEventReport(l, KEEP, SET, b); },
                    0x5557, eQCWWAN_ERR_NONE, tlv(0x11, {0x01})},
        RequestCase{"DcsWatermarksAndPeriod",
                    [](WORD *l, BYTE *b) { return PkQmiCbkDcsSetNetChange(l, 1000, 100, 5, b); }, 0x000E,
                    eQCWWAN_ERR_NONE,
                    tlv(0x01, {0xE8, 0x03, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00}) + tlv(0x02, {0x05, 0x00, 0x00, 0x00})},
        RequestCase{"DcsPrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiCbkDcsSetNetChange(l, 0xFFFFFFFF, 0, 0x01020304, b); },
                    0x000E, eQCWWAN_ERR_NONE, tlv(0x01, le32(0xFFFFFFFF) + le32(0)) + tlv(0x02, le32(0x01020304))},
        RequestCase{"CatMaskAlwaysSent", [](WORD *l, BYTE *b) { return PkQmiCbkCatSetEventReport(l, 0, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x10, le32(0))},
        RequestCase{"CatMask", [](WORD *l, BYTE *b) { return PkQmiCbkCatSetEventReport(l, 0x00FF1234, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x34, 0x12, 0xFF, 0x00})},
        RequestCase{"PdsSecondSettingCarriedByNoTlv",
                    [](WORD *l, BYTE *b) { return PkQmiCbkPdsSetEventReport(l, SET, SET, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01})},
        RequestCase{"PdsUnchanged", [](WORD *l, BYTE *b) { return PkQmiCbkPdsSetEventReport(l, KEEP, RESET, b); },
                    0x0001, eQCWWAN_ERR_NONE, {}},
        RequestCase{"WmsSet", [](WORD *l, BYTE *b) { return PkQmiCbkWmsSetEventReport(l, SET, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01})},
        RequestCase{"WmsUnchanged", [](WORD *l, BYTE *b) { return PkQmiCbkWmsSetEventReport(l, KEEP, b); }, 0x0001,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"NuvOmaDmWithoutTlvs", [](WORD *l, BYTE *b) { return PkQmiCbkNuvOmaDmSetEventReport(l, b); },
                    0x0008, eQCWWAN_ERR_NONE, {}}));

// Every registration response: the result TLV decides, on the registration's own message id.
struct ResultOnly {
    // Case label, handed to the ByName() generator that names each instantiated test.
    const char *name;
    // Id the response messages are built with; the third check adds one to it to get a foreign id.
    WORD id;
    // Runs one service's unpacker and hands back only its result TLV, so responses of different
    // struct types share one test body.
    std::function<eQCWWANError(BYTE *, qmTlvResult *)> unpack;
};

// Adapts any unpacker of the form Upk(BYTE *, Resp *) to that common signature; Resp must have a
// results member assignable to qmTlvResult.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
std::function<eQCWWANError(BYTE *, qmTlvResult *)> viaResults() {
    return [](BYTE *m, qmTlvResult *out) {
        // Value-initialised, so any optional output pointer in Resp is null and the unpacker has
        // nowhere to store optional values. The CAT status cases below show that a null status
        // pointer is accepted.
        Resp resp{};
        // The results are copied out whatever rc is, so a failed decode still lets the test read
        // DeviceError; rc itself is passed back as is.
        const eQCWWANError rc = Upk(m, &resp);
        *out = resp.results;
        return rc;
    };
}

class CbkRegistrationResponse : public ::testing::TestWithParam<ResultOnly> {};

// One body checks three messages for every registration: a success, a device failure, and a
// success whose id is one too high.
TEST_P(CbkRegistrationResponse, SuccessFailureAndForeignId) {
    const ResultOnly &c = GetParam();
    // Reused across the three decodes; each decode overwrites it through the adapter.
    qmTlvResult r{};
    EXPECT_EQ(unpack(message(c.id, {result()}), [&](BYTE *m) { return c.unpack(m, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(r.TlvResultCode, 1u);
    // A failure carrying device error 0x47 is returned as eQCWWAN_ERR_QMI_OFFSET plus that error,
    // and the raw 0x47 is also left in DeviceError.
    EXPECT_EQ(unpack(message(c.id, {result(1, 0x0047)}), [&](BYTE *m) { return c.unpack(m, &r); }),
              static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + 0x47));
    EXPECT_EQ(r.DeviceError, 0x47);
    // Each unpacker checks the id against its own registration. For VOICE, a message of 0x0004
    // instead of 0x0003 is refused as an invalid response even though its result TLV reports
    // success.
    EXPECT_EQ(unpack(message(static_cast<WORD>(c.id + 1), {result()}), [&](BYTE *m) { return c.unpack(m, &r); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

// QOS, PDS, WMS and CAT all use 0x0001, so the id check alone cannot tell them apart. VOICE is
// tested under both names, DCS only under the prefixed one.
INSTANTIATE_TEST_SUITE_P(
    All, CbkRegistrationResponse,
    ::testing::Values(
        ResultOnly{"Voice", 0x0003,
                   viaResults<QmiCbkVoiceIndicationRegisterResp, UpkQmiCbkVoiceIndicationRegister>()},
        ResultOnly{"VoicePrefixed", 0x0003,
                   viaResults<QmiCbkVoiceIndicationRegisterResp, NUVSDKLITE_UpkQmiCbkVoiceIndicationRegister>()},
        ResultOnly{"Qos", 0x0001, viaResults<QmiCbkSetQosEventReportResp, UpkQmiCbkSetQosEventReport>()},
        ResultOnly{"Dms", 0x5557, viaResults<QmiCbkDmsNuvSetEventReportResp, UpkQmiCbkDmsNuvSetEventReport>()},
        ResultOnly{"Dcs", 0x000E, viaResults<QmiCbkDcsSetNetChangeCbkResp, NUVSDKLITE_UpkQmiCbkDcsSetNetChange>()},
        ResultOnly{"Pds", 0x0001, viaResults<QmiCbkPdsSetEventReportResp, UpkQmiCbkPdsSetEventReport>()},
        ResultOnly{"Wms", 0x0001, viaResults<QmiCbkWmsSetEventReportResp, UpkQmiCbkWmsSetEventReport>()},
        ResultOnly{"NuvOmaDm", 0x0008,
                   viaResults<QmiCbkNuvOmaDmSetEventReportResp, UpkQmiCbkNuvOmaDmSetEventReport>()},
        ResultOnly{"Cat", 0x0001, viaResults<QmiCbkCatSetEventReportResp, UpkQmiCbkCatSetEventReport>()}),
    ByName());

// CAT's registration status: exactly 4 bytes, checked even when the caller does not want it.
struct CatStatusCase {
    const char *name;
    Bytes status; // value of TLV 0x10
    // Decides whether the response's pRegStatus points at the local status or is null.
    bool wanted;
    eQCWWANError rc;
    // Value status must hold afterwards; 0xA5A5A5A5 means nothing was written.
    ULONG expected;
};

class CbkCatRegistrationStatus : public ::testing::TestWithParam<CatStatusCase> {};

TEST_P(CbkCatRegistrationStatus, Unpacks) {
    const CatStatusCase &c = GetParam();
    // Sentinel that differs from the only decoded value, 0x12345678, so any write shows up.
    ULONG status = 0xA5A5A5A5;
    QmiCbkCatSetEventReportResp resp{};
    resp.pRegStatus = c.wanted ? &status : nullptr;
    // The status TLV follows a success result TLV, so the return code depends on the status length
    // alone.
    EXPECT_EQ(unpack(message(0x0001, {result(), tlv(0x10, c.status)}),
                     [&](BYTE *m) { return UpkQmiCbkCatSetEventReport(m, &resp); }),
              c.rc);
    EXPECT_EQ(status, c.expected);
}

// Exactly four little-endian bytes are accepted, 78 56 34 12 giving 0x12345678. Three or five
// bytes give MALFORMED_QMI_RSP and leave the sentinel. The three-byte case fails the same way with
// a null pointer, so the length is checked whether or not the value is wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkCatRegistrationStatus,
    ::testing::Values(CatStatusCase{"Four", {0x78, 0x56, 0x34, 0x12}, true, eQCWWAN_ERR_NONE, 0x12345678},
                      CatStatusCase{"NotWanted", {0x78, 0x56, 0x34, 0x12}, false, eQCWWAN_ERR_NONE, 0xA5A5A5A5},
                      CatStatusCase{"Three", {0x78, 0x56, 0x34}, true, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xA5A5A5A5},
                      CatStatusCase{"ThreeNotWanted", {0x78, 0x56, 0x34}, false, eQCWWAN_ERR_MALFORMED_QMI_RSP,
                                    0xA5A5A5A5},
                      CatStatusCase{"Five", {1, 2, 3, 4, 5}, true, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xA5A5A5A5}),
    ByName());

} // namespace
