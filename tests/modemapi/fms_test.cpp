// FMS: image path, KEX package and MBN information, firmware preference and delete stored image,
// bytes in and bytes out.
#include <gtest/gtest.h>

#include <cstring>

#include "modemapi/qafms.h"
#include "qmtest.hpp"
#include "sdksvc_test_support.hpp"

using namespace qmtest;
using namespace sdksvctest;

namespace {

// Every packer case shares this path; it is packed character for character into TLV 0x01.
const std::string kPath = "/fw/9x15/image.mbn";
// 511 characters is the longest path the cases expect to be packed; the 512-character one below is
// expected to be refused with eQCWWAN_ERR_INVALID_ARG by both SetImagePath and GetMbnInfo.
const std::string kLongestPath(511, 'p');
const std::string kPathTooLong(512, 'p');

// An image entry with a build id of `length` (its characters 'A', 'B', ... repeating).
ImageInfoEntry entry(BYTE length) {
    // Value-initialised, so any field not set below starts at zero.
    ImageInfoEntry e{};
    e.imageType = 0x07;
    // Id bytes run 0xE0, 0xE1, ...; imageHead pushes the same sixteen values, so the expected TLV
    // matches the entry when imageId holds sixteen bytes.
    for (BYTE i = 0; i < sizeof e.imageId; ++i) e.imageId[i] = static_cast<BYTE>(0xE0 + i);
    e.buildIdLength = length;
    // The whole buildId array is filled, not just `length` characters, so a matching expectation
    // shows the packer copies only buildIdLength of them.
    for (std::size_t i = 0; i < sizeof e.buildId; ++i) e.buildId[i] = static_cast<CHAR>('A' + i % 26);
    return e;
}
// Kept at namespace scope because the case table's lambdas capture nothing and must reach the
// entries by name when they run later.
ImageInfoEntry kBuildId0 = entry(0), kBuildId100 = entry(100), kBuildId101 = entry(101);

// The 18 leading bytes of the image entry's TLV value, with the build id length.
Bytes imageHead(BYTE length) {
    // 0x07 matches the imageType that entry() sets.
    Bytes b{0x07};
    for (BYTE i = 0; i < 16; ++i) b.push_back(static_cast<BYTE>(0xE0 + i));
    // Type byte, sixteen id bytes and this length byte make the 18 bytes: 1 + 16 + 1.
    b.push_back(length);
    return b;
}
// Same 'A' to 'Z' cycle as entry(), so buildId(100) equals the entry's first 100 build id
// characters.
Bytes buildId(std::size_t n) {
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<BYTE>('A' + i % 26));
    return b;
}

// Each RequestCase gives a name, the packer, the message id it should use, the expected result and
// the expected TLV bytes.
class FmsRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(FmsRequest, PacksItsArgumentsInTheirTlvs) { expectRequest(GetParam()); }

// The last lambda names each instance after its case, so a failure reads as for example
// Cases/FmsRequest.SetImagePathEmpty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FmsRequest,
    ::testing::Values(
        RequestCase{"SetImagePath",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, cstr(kPath), 1, 0x0102); }, 0x00,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars(kPath)) + tlv(0x02, le32(1)) + tlv(0x03, {0x02, 0x01})},
        RequestCase{"SetImagePathPrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiFmsSetImagePath(l, b, cstr(kPath), 0, 0xFFFF); },
                    0x00, eQCWWAN_ERR_NONE, tlv(0x01, chars(kPath)) + tlv(0x02, le32(0)) + tlv(0x03, {0xFF, 0xFF})},
        // No characters, no path TLV (the message core leaves out a TLV that has no value).
        RequestCase{"SetImagePathEmpty",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, cstr(""), 0x12345678, 1); }, 0x00,
                    eQCWWAN_ERR_NONE, tlv(0x02, le32(0x12345678)) + tlv(0x03, {0x01, 0x00})},
        RequestCase{"SetImagePathOf511Characters",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, cstr(kLongestPath), 0, 0); }, 0x00,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars(kLongestPath)) + tlv(0x02, le32(0)) + tlv(0x03, {0, 0})},
        RequestCase{"SetImagePathOf512Characters",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, cstr(kPathTooLong), 0, 0); }, 0x00,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"KexInfoTypeAfterPath",
                    [](WORD *l, BYTE *b) { return PkQmiGetKexSpkgsInfo(l, b, kPath.c_str(), 0x80); }, 0x01,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars(kPath)) + tlv(0x02, {0x80})},
        RequestCase{"KexInfoPrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiGetKexSpkgsInfo(l, b, "k", 2); }, 0x01,
                    eQCWWAN_ERR_NONE, tlv(0x01, {'k'}) + tlv(0x02, {0x02})},
        RequestCase{"MbnInfo", [](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, kPath.c_str(), 0x05); }, 0x02,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars(kPath)) + tlv(0x02, {0x05})},
        RequestCase{"MbnInfoPathTooLong",
                    [](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, kPathTooLong.c_str(), 0x05); }, 0x02,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"SetFirmwarePreferenceUnderItsDmsId",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetFirmwarePreference(l, b); }, 0x0048, eQCWWAN_ERR_NONE,
                    {}},
        // Type, 16 id bytes and the length byte are 18 bytes; the build id follows.
        RequestCase{"DeleteStoredImageBuildIdLength0",
                    [](WORD *l, BYTE *b) { return PkQmiFmsDeleteStoredImage(l, b, &kBuildId0); }, 0x004A,
                    eQCWWAN_ERR_NONE, tlv(0x01, imageHead(0))},
        RequestCase{"DeleteStoredImageBuildIdLength100",
                    [](WORD *l, BYTE *b) { return PkQmiFmsDeleteStoredImage(l, b, &kBuildId100); }, 0x004A,
                    eQCWWAN_ERR_NONE, tlv(0x01, imageHead(100) + buildId(100))},
        RequestCase{"DeleteStoredImageBuildIdLength101",
                    [](WORD *l, BYTE *b) { return PkQmiFmsDeleteStoredImage(l, b, &kBuildId101); }, 0x004A,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// The packed length is a 3-byte TLV header, the 18 head bytes and the build id: for length 100
// that is 3 + 18 + 100 = 121. The loop stops at 100, the largest length the case table accepts.
TEST(FmsDeleteStoredImage, TheLengthsValueIsEighteenBytesPlusTheBuildId) {
    for (BYTE length : {0, 1, 99, 100}) {
        ImageInfoEntry e = entry(length);
        // Unlike the table's lambdas, this one captures the local entry by reference, so it must
        // run before e goes out of scope, which pack does here.
        Packed p = pack([&](WORD *l, BYTE *b) { return PkQmiFmsDeleteStoredImage(l, b, &e); });
        ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE) << int(length);
        EXPECT_EQ(p.mlength, 3 + 18 + length) << int(length);
    }
}

// What a packer refuses before it writes: the body area and the length stay as they were.
struct RefusedCase {
    // Shown in test output through PrintTo.
    const char *name;
    // Called with the length pointer and the body area of a LentBuffer.
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
};
// Without this, gtest would print the case's raw bytes, std::function included, instead of its
// name.
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class FmsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(FmsRefused, NothingIsPacked) {
    LentBuffer buf;
    // The 0xEE fill and the 0xBEEF length are sentinels: any byte written or any length set
    // changes them.
    std::memset(buf.body(), 0xEE, 64);
    WORD mlength = 0xBEEF;
    EXPECT_EQ(GetParam().packer(&mlength, buf.body()), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(mlength, 0xBEEF);
    // Only the first 64 bytes of the body are compared, the same span that was filled.
    EXPECT_EQ(Bytes(buf.body(), buf.body() + 64), Bytes(64, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FmsRefused,
    ::testing::Values(
        RefusedCase{"DeleteStoredImageNullEntry",
                    [](WORD *l, BYTE *b) { return PkQmiFmsDeleteStoredImage(l, b, nullptr); }},
        RefusedCase{"SetImagePathNullPath", [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, nullptr, 1, 1); }},
        RefusedCase{"SetImagePathTooLong",
                    [](WORD *l, BYTE *b) { return PkQmiFmsSetImagePath(l, b, cstr(kPathTooLong), 1, 1); }},
        RefusedCase{"KexInfoNullPath", [](WORD *l, BYTE *b) { return PkQmiGetKexSpkgsInfo(l, b, nullptr, 2); }},
        RefusedCase{"MbnInfoNullPath", [](WORD *l, BYTE *b) { return PkQmiGetMbnInfo(l, b, nullptr, 5); }}),
    [](const auto &p) { return std::string(p.param.name); });

// A device error comes back shifted by the QMI offset: result(1, 0x1A) is expected as
// eQCWWAN_ERR_QMI_OFFSET + 0x1A.
constexpr eQCWWANError qmiError(WORD code) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + code); }

// Twenty-one characters: one more than the KEX text fields hold.
const std::string k21 = "ABCDEFGHIJKLMNOPQRSTU";

// Each SdkUnpackCase gives a name, the unpacker, the message, the expected result and a check of
// the record, or nullptr when the record is not examined.
class FmsResponse : public ::testing::TestWithParam<SdkUnpackCase> {};
TEST_P(FmsResponse, FillsTheRecordFieldByField) { expectUnpack(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FmsResponse,
    ::testing::Values(
        SdkUnpackCase{"SetImagePathSuccess", UpkQmiFmsSetImagePath, message(0x00, {result()}), eQCWWAN_ERR_NONE,
                      [](const auto &r) { expectResult(r, 0, 0); }},
        SdkUnpackCase{"SetImagePathFailure", NUVSDKLITE_UpkQmiFmsSetImagePath, message(0x00, {result(1, 0x1A)}),
                      qmiError(0x1A), [](const auto &r) { expectResult(r, 1, 0x1A); }},
        SdkUnpackCase{"SetImagePathAnswerToAnotherMessage", UpkQmiFmsSetImagePath, message(0x01, {result()}),
                      eQCWWAN_ERR_INVALID_QMI_RSP, nullptr},
        SdkUnpackCase{"SetFirmwarePreferenceUnderItsDmsId", UpkQmiFmsSetFirmwarePreference,
                      message(0x48, {result(1, 0x52)}), qmiError(0x52), [](const auto &r) { expectResult(r, 1, 0x52); }},
        SdkUnpackCase{"SetFirmwarePreferenceAnswerToFmsZero", UpkQmiFmsSetFirmwarePreference,
                      message(0x00, {result()}), eQCWWAN_ERR_INVALID_QMI_RSP, nullptr},
        SdkUnpackCase{"KexInfoAllSixTexts", UpkQmiGetKexSpkgsInfo,
                      message(0x01, {result(), tlv(0x10, chars("MC7354")), tlv(0x11, chars("SWI9X15C_05.05.58.00")),
                                     tlv(0x12, chars("1102029")), tlv(0x13, chars("007")),
                                     tlv(0x14, chars("GENERIC")), tlv(0x15, chars("005.025_000"))}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          // Result code 0 and error 0 come from the default result() TLV.
                          expectResult(r, 0, 0);
                          // TLVs 0x10 to 0x15 fill the six text fields in the order checked below.
                          const qm_fms_kex_spkgs_rsp_values &k = r.tlvvalues.qmfmstlvs.kex_spkgs_rsp;
                          EXPECT_EQ(text(k.modelid_str), "MC7354");
                          EXPECT_EQ(text(k.fwversion_str), "SWI9X15C_05.05.58.00");
                          EXPECT_EQ(text(k.sku_str), "1102029");
                          EXPECT_EQ(text(k.packageid_str), "007");
                          EXPECT_EQ(text(k.carrier_str), "GENERIC");
                          EXPECT_EQ(text(k.priversion_str), "005.025_000");
                      }},
        SdkUnpackCase{"KexInfoTextsCutToTwentyCharacters", NUVSDKLITE_UpkQmiGetKexSpkgsInfo,
                      message(0x01, {result(), tlv(0x10, chars(k21)), tlv(0x15, chars(k21 + k21))}), eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          // A KEX text field keeps 20 characters: the 21-character k21 is cut to
                          // its first 20.
                          const qm_fms_kex_spkgs_rsp_values &k = r.tlvvalues.qmfmstlvs.kex_spkgs_rsp;
                          EXPECT_EQ(text(k.modelid_str), k21.substr(0, 20));
                          // The 42-character value of TLV 0x15 is cut to the same 20, the first
                          // half of k21 + k21.
                          EXPECT_EQ(text(k.priversion_str), k21.substr(0, 20));
                          // TLV 0x12 is absent, so sku_str keeps the marker the record was
                          // prefilled with.
                          EXPECT_EQ(BYTE(k.sku_str[0]), kMarker) << "a text that did not come is not touched";
                      }},
        SdkUnpackCase{"KexInfoEmptyText", UpkQmiGetKexSpkgsInfo, message(0x01, {result(), tlv(0x12, {})}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) { EXPECT_EQ(text(r.tlvvalues.qmfmstlvs.kex_spkgs_rsp.sku_str), ""); }},
        SdkUnpackCase{"KexInfoFailureStillUnpacksTheTexts", UpkQmiGetKexSpkgsInfo,
                      message(0x01, {result(1, 0x10), tlv(0x13, chars("001"))}), qmiError(0x10),
                      [](const auto &r) {
                          // A failed result is returned as qmiError(0x10), yet the TLVs after it
                          // are still read.
                          expectResult(r, 1, 0x10);
                          // TLV 0x13 fills packageid_str even though the result reports failure.
                          EXPECT_EQ(text(r.tlvvalues.qmfmstlvs.kex_spkgs_rsp.packageid_str), "001");
                      }},
        SdkUnpackCase{"MbnInfo", UpkQmiGetMbnInfo,
                      message(0x02, {result(), tlv(0x10, le32(0x02000105)), tlv(0x11, chars("AMSS")),
                                     tlv(0x12, chars("M9615A-SCAQMAZM-3.1.00097"))}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          // TLV 0x10 carries the firmware id as four little-endian bytes, built
                          // here with le32.
                          const qm_fms_mbn_rsp_values &m = r.tlvvalues.qmfmstlvs.mbn_rsp;
                          EXPECT_EQ(m.firmwareid, 0x02000105u);
                          EXPECT_EQ(text(m.fwidstr), "AMSS");
                          EXPECT_EQ(text(m.fwversionstr), "M9615A-SCAQMAZM-3.1.00097");
                      }},
        SdkUnpackCase{"MbnInfoTextsCutToTheirFields", UpkQmiGetMbnInfo,
                      message(0x02, {result(), tlv(0x11, chars(k21)), tlv(0x12, chars(k21 + k21))}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          const qm_fms_mbn_rsp_values &m = r.tlvvalues.qmfmstlvs.mbn_rsp;
                          // fwidstr keeps 15 characters and fwversionstr 31: the 42 characters of
                          // k21 + k21 become their first 31.
                          EXPECT_EQ(text(m.fwidstr), k21.substr(0, 15));
                          EXPECT_EQ(text(m.fwversionstr), (k21 + k21).substr(0, 31));
                      }},
        SdkUnpackCase{"MbnInfoFirmwareIdOfThreeBytes", UpkQmiGetMbnInfo,
                      message(0x02, {result(), tlv(0x10, {1, 2, 3})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                      [](const auto &r) {
                          // A firmware id TLV of three bytes instead of four makes the response
                          // malformed, and firmwareid keeps the value the record was prefilled
                          // with.
                          EXPECT_EQ(r.tlvvalues.qmfmstlvs.mbn_rsp.firmwareid, 0x5A5A5A5Au) << "nothing stored";
                      }},
        SdkUnpackCase{"MbnInfoTextStopsAtAnEmbeddedNul", UpkQmiGetMbnInfo,
                      message(0x02, {tlv(0x11, {'A', 'B', 0, 'C'})}), eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          // The copy stops at the embedded nul, so 'C' after it is not kept.
                          EXPECT_EQ(text(r.tlvvalues.qmfmstlvs.mbn_rsp.fwidstr), "AB");
                          // The message has no result TLV, yet the result is eQCWWAN_ERR_NONE and
                          // validresponse keeps its prefill.
                          EXPECT_EQ(r.qmiresult.validresponse, 0x5A5A5A5Au) << "no result TLV, none read";
                      }}),
    [](const auto &p) { return std::string(p.param.name); });

// A response to delete stored image fills only the result: TLV 0x10 is ignored, and result(1,
// 0x03) comes back as qmiError(0x03).
TEST(FmsDeleteStoredImageResponse, CarriesTheResultOnly) {
    QmiFmsDeleteStoredImageResp resp{};
    EXPECT_EQ(unpack(message(0x4A, {result(1, 0x03), tlv(0x10, {1})}),
                     [&](BYTE *m) { return UpkQmiFmsDeleteStoredImage(m, &resp); }),
              qmiError(0x03));
    // TlvResultCode and DeviceError are the two fields of the result TLV.
    EXPECT_EQ(resp.results.TlvResultCode, 1u);
    EXPECT_EQ(resp.results.DeviceError, 0x03);
    // The same record is reused; message id 0x48 belongs to set firmware preference, so the
    // unpacker rejects it with eQCWWAN_ERR_INVALID_QMI_RSP.
    EXPECT_EQ(unpack(message(0x48, {result()}), [&](BYTE *m) { return UpkQmiFmsDeleteStoredImage(m, &resp); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

} // namespace
