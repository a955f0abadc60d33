// DMS device identity and state: request bodies, bytes out.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/qadms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// One request TLV of type 0x01 holding the given characters.
Bytes tlv01(const std::string &chars) { return tlv(0x01, Bytes(chars.begin(), chars.end())); }

// 255 characters is the longest activation code that goes out, because its length travels in one
// byte. ActivationCode255 therefore expects the value 0xFF followed by the code, while a code of
// 256 has no count that fits and is refused.
const std::string kCode255(255, 'A');
const std::string kCode256(256, 'A');

// Service programming codes in arrays of exactly their size, so that AddressSanitizer sees a read
// past them: six characters without a terminator, and a NUL-terminated code of five.
CHAR kSpcUnterminated[6] = {'9', '8', '7', '6', '5', '4'};
CHAR kSpcFive[6] = "12345";

// Each RequestCase gives, in order: a test name, a call to one packer with the length and buffer
// it is handed, the expected message id, the expected return code and the TLV bytes expected after
// the header. An empty byte list means the body carries no TLV.
class DmsIdentityPack : public ::testing::TestWithParam<RequestCase> {};

// All checking happens in expectRequest, one case at a time; the suites below only supply cases.
TEST_P(DmsIdentityPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Requests without TLVs: the message header alone.
#define QUERY(packer, id)                                                                                              \
    RequestCase {                                                                                                      \
#packer, [](WORD * l, BYTE * b) { return packer(l, b); }, id, eQCWWAN_ERR_NONE, {}                             \
    }

// These packers take nothing beyond the length and buffer and write the message header alone. Ids
// run past one byte (0x5563, 0x5567), and each NUVSDKLITE_ packer is expected to produce the same
// id as its plain counterpart. The test name is the packer's name, stringized by QUERY.
INSTANTIATE_TEST_SUITE_P(Queries, DmsIdentityPack,
                         ::testing::Values(QUERY(PkQmiDmsGetDeviceMfr, 0x21), QUERY(PkQmiDmsGetDeviceModelID, 0x22),
                                           QUERY(PkQmiDmsGetDeviceRevID, 0x23), QUERY(PkQmiDmsGetMSISDN, 0x24),
                                           QUERY(PkQmiDmsGetDeviceSerialNumbers, 0x25),
                                           QUERY(PkQmiDmsGetDeviceHardwareRev, 0x2C),
                                           QUERY(PkQmiDmsGetOperatingMode, 0x2D), QUERY(PkQmiDmsGetTime, 0x2F),
                                           QUERY(PkQmiDmsGetPRLVersion, 0x30), QUERY(PkQmiDmsGetActivationState, 0x31),
                                           QUERY(PkQmiDmsZEKAGetERIFile, 0x39), QUERY(PkQmiDmsUIMGetICCID, 0x3C),
                                           QUERY(PkQmiDmsUIMGetIMSI, 0x43), QUERY(PkQmiDmsZEKAGetCurrentPRLInfo, 0x53),
                                           QUERY(PkQmiDmsZEKANuvGetCurrFw, 0x5563),
                                           QUERY(PkQmiDmsZEKANuvGetFSN, 0x5567),
                                           QUERY(NUVSDKLITE_PkQmiDmsZEKANuvGetCurrFw, 0x5563),
                                           QUERY(NUVSDKLITE_PkQmiDmsZEKANuvGetFSN, 0x5567)),
                         [](const auto &p) { return std::string(p.param.name); });

// SetOperatingMode sends only the low byte of its argument: 0x105 gives 0x05 and 0xFFFFFFFF gives
// 0xFF. ActivateAutomatic writes a count byte and then the characters, so an empty code is the
// single byte 0x00. Both service-code packers send exactly six characters, dropping the rest of a
// longer code. Five characters are refused with eQCWWAN_ERR_INVALID_ARG, and so is an empty code
// for validation. A null code pointer leaves the TLV out and still returns eQCWWAN_ERR_NONE.
INSTANTIATE_TEST_SUITE_P(
    Requests, DmsIdentityPack,
    ::testing::Values(
        RequestCase{"SetOperatingMode4", [](WORD *l, BYTE *b) { return PkQmiDmsSetOperatingMode(l, b, 4); }, 0x2E,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x01, 0x00, 0x04}},
        RequestCase{"SetOperatingModeSendsLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiDmsSetOperatingMode(l, b, 0x105); }, 0x2E, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0x05})},
        RequestCase{"SetOperatingModeAllOnes",
                    [](WORD *l, BYTE *b) { return PkQmiDmsSetOperatingMode(l, b, 0xFFFFFFFFu); }, 0x2E,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0xFF})},
        RequestCase{"ActivationCode", [](WORD *l, BYTE *b) { return PkQmiDmsActivateAutomatic(l, b, cstr("12345")); },
                    0x32, eQCWWAN_ERR_NONE, tlv(0x01, {0x05, '1', '2', '3', '4', '5'})},
        RequestCase{"ActivationCodeEmpty", [](WORD *l, BYTE *b) { return PkQmiDmsActivateAutomatic(l, b, cstr("")); },
                    0x32, eQCWWAN_ERR_NONE, Bytes{0x01, 0x01, 0x00, 0x00}},
        RequestCase{"ActivationCodeNullLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiDmsActivateAutomatic(l, b, nullptr); },
                    0x32,
                    eQCWWAN_ERR_NONE,
                    {}},
        RequestCase{"ActivationCode255",
                    [](WORD *l, BYTE *b) { return PkQmiDmsActivateAutomatic(l, b, cstr(kCode255)); }, 0x32,
                    eQCWWAN_ERR_NONE, tlv01(std::string(1, '\xFF') + kCode255)},
        RequestCase{"ActivationCode256IsRefused",
                    [](WORD *l, BYTE *b) { return PkQmiDmsActivateAutomatic(l, b, cstr(kCode256)); },
                    0x32,
                    eQCWWAN_ERR_INVALID_ARG,
                    {}},
        RequestCase{"ValidateSpcSixCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, cstr("000000")); }, 0x3B,
                    eQCWWAN_ERR_NONE, tlv01("000000")},
        RequestCase{"ValidateSpcSendsOnlyTheFirstSix",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, cstr("123456789")); }, 0x3B,
                    eQCWWAN_ERR_NONE, tlv01("123456")},
        RequestCase{"ValidateSpcUnterminatedSix",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, kSpcUnterminated); }, 0x3B,
                    eQCWWAN_ERR_NONE, tlv01("987654")},
        RequestCase{"ValidateSpcFiveIsRefused",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, kSpcFive); },
                    0x3B,
                    eQCWWAN_ERR_INVALID_ARG,
                    {}},
        RequestCase{"ValidateSpcEmptyIsRefused",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, cstr("")); },
                    0x3B,
                    eQCWWAN_ERR_INVALID_ARG,
                    {}},
        RequestCase{"ValidateSpcNullLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiDmsValSerProgramCode(l, b, nullptr); },
                    0x3B,
                    eQCWWAN_ERR_NONE,
                    {}},
        RequestCase{"FactoryDefaultsSixCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiDmsRestoreFactoryDefaults(l, b, cstr("246801")); }, 0x3A,
                    eQCWWAN_ERR_NONE, tlv01("246801")},
        RequestCase{"FactoryDefaultsSendsOnlyTheFirstSix",
                    [](WORD *l, BYTE *b) { return PkQmiDmsRestoreFactoryDefaults(l, b, cstr("2468013579")); }, 0x3A,
                    eQCWWAN_ERR_NONE, tlv01("246801")},
        RequestCase{"FactoryDefaultsUnterminatedSix",
                    [](WORD *l, BYTE *b) { return PkQmiDmsRestoreFactoryDefaults(l, b, kSpcUnterminated); }, 0x3A,
                    eQCWWAN_ERR_NONE, tlv01("987654")},
        RequestCase{"FactoryDefaultsFiveIsRefused",
                    [](WORD *l, BYTE *b) { return PkQmiDmsRestoreFactoryDefaults(l, b, kSpcFive); },
                    0x3A,
                    eQCWWAN_ERR_INVALID_ARG,
                    {}},
        RequestCase{"FactoryDefaultsNullLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiDmsRestoreFactoryDefaults(l, b, nullptr); },
                    0x3A,
                    eQCWWAN_ERR_NONE,
                    {}}),
    [](const auto &p) { return std::string(p.param.name); });

// The result-only responses of the four requests that carry TLVs.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOf(BYTE *m, qmTlvResult *out) {
    // Value-initialised, so every member starts zeroed before the unpacker sees the structure.
    Resp r{};
    eQCWWANError rc = Upk(m, &r);
    *out = r.results;
    // The return code and the copied result are reported separately because the result is read
    // even when unpacking fails, as the DeviceError check below relies on.
    return rc;
}

// Each of the four result-only unpackers gets the same three messages: a success result, a failure
// carrying device error 0x03, and a well-formed message under an id it does not expect.
TEST(DmsIdentityResultOnly, PassesTheQmiResultUp) {
    struct Row {
        WORD id;
        eQCWWANError (*unpack)(BYTE *, qmTlvResult *);
    };
    const Row rows[] = {
        {0x2E, resultOf<QmiDmsSetOperatingModeResp, UpkQmiDmsSetOperatingMode>},
        {0x32, resultOf<QmiDmsActivateAutomaticResp, UpkQmiDmsActivateAutomatic>},
        {0x3A, resultOf<QmiDmsRestoreFactoryDefaultsResp, UpkQmiDmsRestoreFactoryDefaults>},
        {0x3B, resultOf<QmiDmsValSerProgramCodeResp, UpkQmiDmsValSerProgramCode>},
    };
    for (const Row &row : rows) {
        // Puts the row's message id into any failure report, since all four rows share one set of
        // checks.
        SCOPED_TRACE(row.id);
        // Reused by all three unpacks of a row, so each check reads what the latest call left
        // there.
        qmTlvResult got{};
        EXPECT_EQ(unpack(message(row.id, {result()}), [&](BYTE *m) { return row.unpack(m, &got); }), eQCWWAN_ERR_NONE);
        // A plain success result() leaves TlvResultCode at 1.
        EXPECT_EQ(got.TlvResultCode, 1u);
        // A failure with device error 0x03 comes back as eQCWWAN_ERR_QMI_INTERNAL, and the device
        // error is still copied into the result.
        EXPECT_EQ(unpack(message(row.id, {result(1, 0x03)}), [&](BYTE *m) { return row.unpack(m, &got); }),
                  eQCWWAN_ERR_QMI_INTERNAL);
        EXPECT_EQ(got.DeviceError, 0x03);
        // 0x20 matches none of the four rows' ids, so each unpacker refuses the message with
        // eQCWWAN_ERR_INVALID_QMI_RSP.
        EXPECT_EQ(unpack(message(0x20, {result()}), [&](BYTE *m) { return row.unpack(m, &got); }),
                  eQCWWAN_ERR_INVALID_QMI_RSP);
    }
}

} // namespace
