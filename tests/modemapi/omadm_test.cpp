// OMA-DM and vendor OMA-DM messages: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "modemapi/qaomadm.h"
#include "modemapi/qaomadmvendor.h"
#include "qmtest.hpp"
#include "resultonly.hpp"

using namespace qmtest;

namespace {


// Checks the OMA-DM and vendor OMA-DM packers and unpackers against exact byte sequences. Request
// rows pair a packer call with its message id, expected return code and expected body, and
// expectRequest checks each row. Result-only rows give each unpacker a response built with message
// and result, then run it through unpack. setSettings builds the vendor settings request from two
// values so table rows stay on one line, and the two globals give those rows fixed addresses to
// point at. They are not const because setSettings takes a plain BYTE pointer.
BYTE kAutosdmOff = 0, kAutosdmOn = 1;

// Packs a zeroed settings request. In the expected bodies the download value appears in both TLV
// 0x11 and TLV 0x12, and TLV 0x13 is present only when pAutosdm is non-null; it carries the
// pointed-to byte.
eQCWWANError setSettings(WORD *l, BYTE *b, BYTE fotaDownload, BYTE *pAutosdm) {
    QmiNuvOmaDmSetSettingsReq req{};
    req.fotaDownload = fotaDownload;
    req.pAutosdm = pAutosdm;
    return PkQmiNuvOmaDmSetSettings(l, b, &req);
}

class OmaDmPack : public ::testing::TestWithParam<RequestCase> {};

// Worked row: StartSession(1) is expected as type 0x10, a little-endian length 0x0001, then the
// value 0x01. With 0x1FE only the low byte 0xFE is written.
TEST_P(OmaDmPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Every argument goes as its low 8 bits; no request TLV lies below 0x10.
INSTANTIATE_TEST_SUITE_P(
    Messages, OmaDmPack,
    ::testing::Values(
        RequestCase{"StartSession", [](WORD *l, BYTE *b) { return PkQmiOmaDmStartSession(l, b, 1); }, 0x20,
                    eQCWWAN_ERR_NONE, Bytes{0x10, 0x01, 0x00, 0x01}},
        RequestCase{"StartSessionLow8Bits", [](WORD *l, BYTE *b) { return PkQmiOmaDmStartSession(l, b, 0x1FE); },
                    0x20, eQCWWAN_ERR_NONE, tlv(0x10, {0xFE})},
        RequestCase{"CancelSession", [](WORD *l, BYTE *b) { return PkQmiOmaDmCancelSession(l, b); }, 0x21,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"VendorSessionStartLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSessionStart(l, b, 0x104); }, 0x01, eQCWWAN_ERR_NONE,
                    tlv(0x10, {0x04})},
        RequestCase{"VendorSessionCancel", [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSessionCancel(l, b, 2); }, 0x02,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x02})},
        RequestCase{"VendorSessionCancelLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSessionCancel(l, b, 0xFFFFFF00); }, 0x02,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x00})},
        RequestCase{"VendorSelection", [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSelection(l, b, 1); }, 0x05,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01})},
        RequestCase{"VendorSelectionLow8Bits", [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSelection(l, b, 0x280); },
                    0x05, eQCWWAN_ERR_NONE, tlv(0x10, {0x80})},
        // Set settings: the FOTA update TLV carries the download setting.
        RequestCase{"VendorSetSettingsWithoutAutosdm",
                    [](WORD *l, BYTE *b) { return setSettings(l, b, 1, nullptr); }, 0x07, eQCWWAN_ERR_NONE,
                    tlv(0x11, {0x01}) + tlv(0x12, {0x01})},
        RequestCase{"VendorSetSettingsAutosdmOff",
                    [](WORD *l, BYTE *b) { return setSettings(l, b, 1, &kAutosdmOff); }, 0x07, eQCWWAN_ERR_NONE,
                    tlv(0x11, {0x01}) + tlv(0x12, {0x01}) + tlv(0x13, {0x00})},
        RequestCase{"VendorSetSettingsFotaOffAutosdmOn",
                    [](WORD *l, BYTE *b) { return setSettings(l, b, 0, &kAutosdmOn); }, 0x07, eQCWWAN_ERR_NONE,
                    tlv(0x11, {0x00}) + tlv(0x12, {0x00}) + tlv(0x13, {0x01})},
        RequestCase{"VendorSetSettingsNullRequest",
                    [](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSetSettings(l, b, nullptr); }, 0x07,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// A null settings structure is refused before anything is written: the body area and the length
// keep what they held.
TEST(OmaDmVendorSetSettings, NullRequestPacksNothing) {
    LentBuffer buf;
    // Sentinel contents, so any byte the refused call wrote would show up in the comparison below.
    const Bytes before(64, 0xEE);
    std::copy(before.begin(), before.end(), buf.body());
    // A length the packer would never produce, so the check below proves the length was not
    // touched.
    WORD mlength = 0x1234;
    EXPECT_EQ(PkQmiNuvOmaDmSetSettings(&mlength, buf.body(), nullptr), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(mlength, 0x1234);
    EXPECT_EQ(Bytes(buf.body(), buf.body() + before.size()), before);
}

// The caller's structure is read, never written.
TEST(OmaDmVendorSetSettings, LeavesTheCallersStructureAlone) {
    QmiNuvOmaDmSetSettingsReq req{};
    req.fotaDownload = 1;
    req.pAutosdm = &kAutosdmOn;
    // Packed carries the return code of the packer run inside a lent buffer.
    Packed p = pack([&](WORD *l, BYTE *b) { return PkQmiNuvOmaDmSetSettings(l, b, &req); });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    EXPECT_EQ(req.fotaDownload, 1);
    // Both the pointer and the byte it points at must be unchanged, so the packer only reads
    // through pAutosdm.
    EXPECT_EQ(req.pAutosdm, &kAutosdmOn);
    EXPECT_EQ(kAutosdmOn, 1);
}

// Every response carries the result only: each unpacker takes its own message id and reports the
// device's failure.
using ResultOnlyCase = resultonly::Case;
using resultonly::PrintTo;
// Binds a response type and its unpacker into one function that the case table can store;
// resultonly::unpackInto supplies the body.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
constexpr auto resultOnly = resultonly::unpackInto<Resp, Upk>;

class OmaDmResultOnly : public ::testing::TestWithParam<ResultOnlyCase> {};

// Runs three messages: a bare success result, a failure result after an unknown TLV 0x10, and the
// neighbouring message id. The unknown TLV sits before the result, so the unpacker must skip it
// and still find the result.
TEST_P(OmaDmResultOnly, ReportsSuccessFailureAndAnotherMessage) {
    const ResultOnlyCase &c = GetParam();
    qmTlvResult results{};
    // result() with no arguments is expected to read back as DeviceResult 0 and to give no error.
    EXPECT_EQ(unpack(message(c.id, {result()}), [&](BYTE *m) { return c.run(m, &results); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(results.DeviceResult, 0);
    // Device error 0x1A with result 1 is expected to come back as eQCWWAN_ERR_QMI_NO_EFFECT, and
    // both fields are recorded in results.
    EXPECT_EQ(unpack(message(c.id, {tlv(0x10, {1}), result(1, 0x1A)}), [&](BYTE *m) { return c.run(m, &results); }),
              eQCWWAN_ERR_QMI_NO_EFFECT);
    EXPECT_EQ(results.DeviceResult, 1);
    EXPECT_EQ(results.DeviceError, 0x1A);
    // id + 1 is often a real sibling, for example StartSession 0x20 gives 0x21, which is
    // CancelSession. The unpacker must reject a well-formed response that belongs to another
    // message.
    EXPECT_EQ(unpack(message(static_cast<WORD>(c.id + 1), {result()}), [&](BYTE *m) { return c.run(m, &results); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

// Ids here match the request table above, so each message is checked in both directions.
INSTANTIATE_TEST_SUITE_P(
    Messages, OmaDmResultOnly,
    ::testing::Values(
        ResultOnlyCase{"StartSession", 0x20, resultOnly<QmiOmaDmStartSessionResp, UpkQmiOmaDmStartSession>},
        ResultOnlyCase{"CancelSession", 0x21, resultOnly<QmiOmaDmCancelSessionResp, UpkQmiOmaDmCancelSession>},
        ResultOnlyCase{"VendorSessionStart", 0x01,
                       resultOnly<QmiNuvOmaDmSessionStartResp, UpkQmiNuvOmaDmSessionStart>},
        ResultOnlyCase{"VendorSessionCancel", 0x02,
                       resultOnly<QmiNuvOmaDmSessionCancelResp, UpkQmiNuvOmaDmSessionCancel>},
        ResultOnlyCase{"VendorSelection", 0x05, resultOnly<QmiNuvOmaDmSelectionResp, UpkQmiNuvOmaDmSelection>},
        ResultOnlyCase{"VendorSetSettings", 0x07,
                       resultOnly<QmiNuvOmaDmSetSettingsResp, UpkQmiNuvOmaDmSetSettings>}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
