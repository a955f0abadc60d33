// NAS messages: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "modemapi/qanas.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// A code of exactly six characters with no terminator after it.
CHAR kUnterminatedSpc[6] = {'1', '2', '3', '4', '5', '6'};
// Action byte that kDetach points at; the PsDetach cases expect it back as the single byte of TLV
// 0x10.
BYTE kDetachAction = 2;
PSDetachReq kDetach{&kDetachAction};
// Request whose only pointer is null, so packing leaves out TLV 0x10 and the body stays empty.
PSDetachReq kDetachWithoutAction{nullptr};

// Each case carries a packing lambda, the message id that the response cases below also build with
// (0x22 for registration), the expected return code and the expected request body, which the
// shared expectRequest helper checks.
class NasPack : public ::testing::TestWithParam<RequestCase> {};

// One run per RequestCase; every check lives in expectRequest, so a new packer only needs a new
// case here.
TEST_P(NasPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Multi-byte fields are written little-endian: RegisterManual packs 310 = 0x0136 as 0x36 0x01 and
// 410 = 0x019A as 0x9A 0x01, then 5 as one byte. Values are cut to the field width, so
// SetTechPref(0x12345, 0x1FF) writes 0x45 0x23 0xFF. Registration writes the action's low byte in
// TLV 0x01 but decides on TLV 0x10 from the full value, so 0x101 sends 0x01 and still carries TLV
// 0x10. The hand-written SetTechPref body equals tlv(0x01, {0x02, 0x00, 0x01}). Each generated
// test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, NasPack,
    ::testing::Values(
        // Registration: TLV 0x10 goes with every action but exactly 1.
        RequestCase{"RegisterAutomatic",
                    [](WORD *l, BYTE *b) { return PkQmiNasInitiateNetworkRegistration(l, b, 1, 310, 410, 5); }, 0x22,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
        RequestCase{"RegisterManual",
                    [](WORD *l, BYTE *b) { return PkQmiNasInitiateNetworkRegistration(l, b, 2, 310, 410, 5); }, 0x22,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x02}) + tlv(0x10, {0x36, 0x01, 0x9A, 0x01, 0x05})},
        RequestCase{"RegisterAction0x101IsNotAutomatic",
                    [](WORD *l, BYTE *b) { return PkQmiNasInitiateNetworkRegistration(l, b, 0x101, 1, 2, 0x107); },
                    0x22, eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x10, {0x01, 0x00, 0x02, 0x00, 0x07})},
        RequestCase{"RegisterManualWideCodes",
                    [](WORD *l, BYTE *b) { return PkQmiNasInitiateNetworkRegistration(l, b, 0, 0xABCD, 0x1234, 8); },
                    0x22, eQCWWAN_ERR_NONE, tlv(0x01, {0x00}) + tlv(0x10, {0xCD, 0xAB, 0x34, 0x12, 0x08})},

        // Attach: one byte in TLV 0x10, the action's low 8 bits.
        RequestCase{"Attach", [](WORD *l, BYTE *b) { return PkQmiNasInitiateAttach(l, b, 1); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01})},
        RequestCase{"AttachLow8Bits", [](WORD *l, BYTE *b) { return PkQmiNasInitiateAttach(l, b, 0x302); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x02})},

        // Technology preference: 16-bit preference, 8-bit duration.
        RequestCase{"SetTechPref", [](WORD *l, BYTE *b) { return PkQmiNasSetTechPref(l, b, 2, 1); }, 0x2A,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x03, 0x00, 0x02, 0x00, 0x01}},
        RequestCase{"SetTechPrefCutToItsWidths",
                    [](WORD *l, BYTE *b) { return PkQmiNasSetTechPref(l, b, 0x12345, 0x1FF); }, 0x2A,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x45, 0x23, 0xFF})},
        RequestCase{"GetTechPref", [](WORD *l, BYTE *b) { return PkQmiNasGetTechPref(l, b); }, 0x2B,
                    eQCWWAN_ERR_NONE, {}},

        // Access overload class: six code characters and the class, or nothing.
        RequestCase{"GetAccolc", [](WORD *l, BYTE *b) { return PkQmiNasGetACCOLC(l, b); }, 0x2C, eQCWWAN_ERR_NONE,
                    {}},
        RequestCase{"SetAccolc", [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, cstr("000000"), 7); }, 0x2D,
                    eQCWWAN_ERR_NONE, tlv(0x01, {'0', '0', '0', '0', '0', '0', 0x07})},
        RequestCase{"SetAccolcLongCodeSendsSix",
                    [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, cstr("123456789"), 9); }, 0x2D,
                    eQCWWAN_ERR_NONE, tlv(0x01, {'1', '2', '3', '4', '5', '6', 0x09})},
        RequestCase{"SetAccolcUnterminatedSixCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, kUnterminatedSpc, 1); }, 0x2D,
                    eQCWWAN_ERR_NONE, tlv(0x01, {'1', '2', '3', '4', '5', '6', 0x01})},
        RequestCase{"SetAccolcFiveCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, cstr("12345"), 1); }, 0x2D,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"SetAccolcEmptyCode", [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, cstr(""), 1); },
                    0x2D, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"SetAccolcWithoutCode", [](WORD *l, BYTE *b) { return PkQmiNasSetACCOLC(l, b, nullptr, 1); },
                    0x2D, eQCWWAN_ERR_NONE, {}},

        // Requests without TLVs.
        RequestCase{"AnAAAStatus", [](WORD *l, BYTE *b) { return PkQmiNasGetAnAAAStatus(l, b); }, 0x32,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"HdrColorCode", [](WORD *l, BYTE *b) { return PkQmiNasZekaGetHDRColorCode(l, b); }, 0x57,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"HdrPersonality", [](WORD *l, BYTE *b) { return PkQmiNasZekaNuvGetHDRPersonality(l, b); },
                    0x7558, eQCWWAN_ERR_NONE, {}},
        RequestCase{"HdrProtSubtype",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiNasZekaNuvGetHDRProtSubtype(l, b); }, 0x7559,
                    eQCWWAN_ERR_NONE, {}},

        // Packet-service detach: the action when there is one.
        RequestCase{"PsDetach", [](WORD *l, BYTE *b) { return PkQmiNasZekaNuvPSDetach(l, b, &kDetach); }, 0x655D,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x02})},
        RequestCase{"PsDetachPrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiNasZekaNuvPSDetach(l, b, &kDetach); }, 0x655D,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x02})},
        RequestCase{"PsDetachWithoutAction",
                    [](WORD *l, BYTE *b) { return PkQmiNasZekaNuvPSDetach(l, b, &kDetachWithoutAction); }, 0x655D,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"PsDetachWithoutRequest", [](WORD *l, BYTE *b) { return PkQmiNasZekaNuvPSDetach(l, b, nullptr); },
                    0x655D, eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Scalar responses ----
// Up to three destinations per message, in the order of its (nested) response structure, each
// reported zero-extended; bit 3 of `given` gives the nested container where the message has one.
constexpr BYTE U8 = 0xA5;
// Sentinel values preset in every destination, so a result that still equals one proves the
// unpacker never wrote there.
constexpr WORD U16 = 0xA5A5;
constexpr ULONG U32 = 0xA5A5A5A5;
constexpr ULONGLONG U64 = 0xA5A5A5A5A5A5A5A5ull;
// Bits of a case's `given` mask: k0, k1 and k2 pass destinations 0 to 2, kBox passes the nested
// container, and kAll passes every one.
constexpr unsigned k0 = 0b0001, k1 = 0b0010, k2 = 0b0100, kBox = 0b1000, kAll = 0b1111, kNone = 0;

using Values = std::array<ULONGLONG, 3>;
using Run = eQCWWANError (*)(BYTE *, unsigned, Values &);

// Hands the unpacker either the destination's address or null, so one case table can test present
// and absent output pointers.
template <class T>
T *given(unsigned mask, unsigned bit, T &value) {
    return (mask & bit) ? &value : nullptr;
}

// Unpacks the technology preference into three ULONGs preset to U32. Active and duration both come
// from TLV 0x01, whose cases expect them stored only when both pointers are given. Persistent
// comes from TLV 0x10.
eQCWWANError techPref(BYTE *m, unsigned g, Values &v) {
    ULONG active = U32, duration = U32, persistent = U32;
    QmiNasGetTechPrefResp r{};
    r.pActiveTechPref = given(g, k0, active);
    r.pDuration = given(g, k1, duration);
    r.pPersistentTechPref = given(g, k2, persistent);
    eQCWWANError rc = UpkQmiNasGetTechPref(m, &r);
    // Values are copied after the unpack, so each slot reports either what was written or its
    // untouched sentinel.
    v = {active, duration, persistent};
    return rc;
}

// Single one-byte destination. The unused slots are set to U64, so the cases spell them {x, U64,
// U64}.
eQCWWANError accolc(BYTE *m, unsigned g, Values &v) {
    BYTE value = U8;
    QmiNasGetACCOLCResp r{};
    r.pAccolc = given(g, k0, value);
    eQCWWANError rc = UpkQmiNasGetACCOLC(m, &r);
    // A BYTE is zero-extended into the ULONGLONG slot, so untouched shows as 0xA5 rather than U64.
    v = {value, U64, U64};
    return rc;
}

// Same shape as accolc, but with a ULONG destination preset to U32.
eQCWWANError anAAA(BYTE *m, unsigned g, Values &v) {
    ULONG value = U32;
    QmiNasGetAnAAAStatusResp r{};
    r.pAnAAAStatus = given(g, k0, value);
    eQCWWANError rc = UpkQmiNasGetAnAAAStatus(m, &r);
    v = {value, U64, U64};
    return rc;
}

// The colour code sits behind two pointers: box's member (bit k0) and the response's container
// pointer (bit kBox). A value is written only when both are given, as ColorCodeWithoutContainer
// and ColorCodeContainerWithoutDestination show.
eQCWWANError colorCode(BYTE *m, unsigned g, Values &v) {
    BYTE value = U8;
    HDRColorCodeResp box{given(g, k0, value)};
    QmiNasZekaGetHDRColorCodeResp r{};
    r.pHDRColorCodeResp = given(g, kBox, box);
    eQCWWANError rc = UpkQmiNasZekaGetHDRColorCode(m, &r);
    v = {value, U64, U64};
    return rc;
}

// The personality messages' scalars: current personality (and application subtypes); no list.
eQCWWANError personality(BYTE *m, unsigned g, Values &v) {
    WORD current = U16;
    // Box members are current personality, list length and element array, in that order. The list
    // parts stay null here because NasPersonalityList tests them separately.
    HDRPersonalityResp box{given(g, k0, current), nullptr, nullptr};
    QmiNasZekaNuvGetHDRPersonalityResp r{};
    r.pHDRPersonalityResp = given(g, kBox, box);
    // The prefixed unpacker is run here and the unprefixed one in NasPersonalityList, so both
    // names are exercised for this message.
    eQCWWANError rc = NUVSDKLITE_UpkQmiNasZekaNuvGetHDRPersonality(m, &r);
    v = {current, U64, U64};
    return rc;
}

eQCWWANError protSubtype(BYTE *m, unsigned g, Values &v) {
    WORD current = U16;
    ULONGLONG app = U64;
    // Same first three members as HDRPersonalityResp plus a fourth, the 64-bit application
    // subtypes, which is selected by bit k2.
    HDRProtSubtypResp box{given(g, k0, current), nullptr, nullptr, given(g, k2, app)};
    QmiNasZekaNuvGetHDRProtSubtypeResp r{};
    r.pHDRProtSubtypResp = given(g, kBox, box);
    eQCWWANError rc = UpkQmiNasZekaNuvGetHDRProtSubtype(m, &r);
    // Slot 1 stays U64 because this message has no second scalar, so the application value lands
    // in slot 2.
    v = {current, U64, app};
    return rc;
}

// For responses that carry only a result. The mask and Values are ignored, so Values keeps the
// test's zero fill and the cases expect {}.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m, unsigned, Values &) {
    Resp r{};
    return Upk(m, &r);
}

// One response case: the raw message bytes, which destinations to pass, the expected return code,
// and the three slot values expected afterwards.
struct UnpackCase {
    const char *name;
    Run run;
    Bytes received;
    unsigned given;
    eQCWWANError rc;
    Values values;
};

// Lets gtest print a failing parameter as its case name instead of a byte dump.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class NasUnpack : public ::testing::TestWithParam<UnpackCase> {};

// Values starts as all zero; every scalar runner overwrites all three slots, so the zeros survive
// only in resultOnly cases.
TEST_P(NasUnpack, FillsTheGivenDestinations) {
    const UnpackCase &c = GetParam();
    Values values{};
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, c.given, values); }), c.rc);
    EXPECT_EQ(values, c.values);
}

// Read as one little-endian 64-bit value this is 0x0807060504030201, the application subtypes
// expected by ProtSubtypeCurrentAndApp.
const Bytes kEightBytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

// Worked case TechPrefBoth: TLV 0x01 {2, 0, 1} gives active 0x0002 and duration 1, and TLV 0x10
// {0x34, 0x12} gives persistent 0x1234. Length errors return MALFORMED but keep what was stored
// before the error (TechPrefDurationMissing keeps active 2). A failed result still fills TLV 0x01.
// A response for a different message id returns INVALID_QMI_RSP and writes nothing. With a null
// destination, its TLV's length is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, NasUnpack,
    ::testing::Values(
        // Technology preference: TLV 0x01 needs both destinations; the 2-byte values zero-extend.
        UnpackCase{"TechPrefBoth", techPref, message(0x2B, {result(), tlv(0x01, {2, 0, 1}), tlv(0x10, {0x34, 0x12})}),
                   kAll, eQCWWAN_ERR_NONE, {2, 1, 0x1234}},
        UnpackCase{"TechPrefWideValuesZeroExtended", techPref,
                   message(0x2B, {result(), tlv(0x01, {0xFF, 0xFF, 0x80}), tlv(0x10, {0xFE, 0xFF})}), kAll,
                   eQCWWAN_ERR_NONE, {0xFFFF, 0x80, 0xFFFE}},
        UnpackCase{"TechPrefOnlyPersistentGiven", techPref,
                   message(0x2B, {result(), tlv(0x01, {2, 0, 1}), tlv(0x10, {0x34, 0x12})}), k2, eQCWWAN_ERR_NONE,
                   {U32, U32, 0x1234}},
        UnpackCase{"TechPrefActiveWithoutDurationSkips", techPref, message(0x2B, {result(), tlv(0x01, {2, 0, 1})}),
                   k0, eQCWWAN_ERR_NONE, {U32, U32, U32}},
        UnpackCase{"TechPrefDurationMissing", techPref, message(0x2B, {result(), tlv(0x01, {2, 0})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {2, U32, U32}},
        UnpackCase{"TechPrefPersistentOneByte", techPref, message(0x2B, {result(), tlv(0x10, {0x34})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U32, U32, U32}},
        UnpackCase{"TechPrefFailureStillFills", techPref,
                   message(0x2B, {result(1, 0x1D), tlv(0x01, {4, 0, 0})}), kAll, eQCWWAN_ERR_QMI_INVALID_TECH_PREF,
                   {4, 0, U32}},
        UnpackCase{"TechPrefResultOnly", techPref, message(0x2B, {result()}), kAll, eQCWWAN_ERR_NONE,
                   {U32, U32, U32}},
        UnpackCase{"TechPrefAnotherMessage", techPref, message(0x2A, {result(), tlv(0x10, {0x34, 0x12})}), kAll,
                   eQCWWAN_ERR_INVALID_QMI_RSP, {U32, U32, U32}},

        // Access overload class: exactly one byte.
        UnpackCase{"Accolc", accolc, message(0x2C, {result(), tlv(0x01, {7})}), k0, eQCWWAN_ERR_NONE, {7, U64, U64}},
        UnpackCase{"AccolcTwoBytes", accolc, message(0x2C, {result(), tlv(0x01, {7, 0})}), k0,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U8, U64, U64}},
        UnpackCase{"AccolcEmpty", accolc, message(0x2C, {result(), tlv(0x01, {})}), k0,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U8, U64, U64}},
        UnpackCase{"AccolcNullSkipsTheLengthCheck", accolc, message(0x2C, {result(), tlv(0x01, {7, 0})}), kNone,
                   eQCWWAN_ERR_NONE, {U8, U64, U64}},

        // AN-AAA status: one byte, zero-extended.
        UnpackCase{"AnAAAStatus", anAAA, message(0x32, {result(), tlv(0x01, {0xFF})}), k0, eQCWWAN_ERR_NONE,
                   {0xFF, U64, U64}},
        UnpackCase{"AnAAAStatusEmpty", anAAA, message(0x32, {result(), tlv(0x01, {})}), k0,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U32, U64, U64}},
        UnpackCase{"AnAAAStatusNullSkips", anAAA, message(0x32, {result(), tlv(0x01, {})}), kNone, eQCWWAN_ERR_NONE,
                   {U32, U64, U64}},

        // HDR colour code: TLV 0x10 inside an optional container.
        UnpackCase{"ColorCode", colorCode, message(0x57, {result(), tlv(0x10, {9})}), kAll, eQCWWAN_ERR_NONE,
                   {9, U64, U64}},
        UnpackCase{"ColorCodeNotInTlv01", colorCode, message(0x57, {result(), tlv(0x01, {9})}), kAll,
                   eQCWWAN_ERR_NONE, {U8, U64, U64}},
        UnpackCase{"ColorCodeWithoutContainer", colorCode, message(0x57, {result(), tlv(0x10, {9})}), k0,
                   eQCWWAN_ERR_NONE, {U8, U64, U64}},
        UnpackCase{"ColorCodeContainerWithoutDestination", colorCode, message(0x57, {result(), tlv(0x10, {})}),
                   kBox, eQCWWAN_ERR_NONE, {U8, U64, U64}},
        UnpackCase{"ColorCodeEmpty", colorCode, message(0x57, {result(), tlv(0x10, {})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U8, U64, U64}},

        // HDR current personality and application subtypes (one 64-bit little-endian value).
        UnpackCase{"CurrentPersonality", personality, message(0x7558, {result(), tlv(0x10, {0x02, 0x01})}), kAll,
                   eQCWWAN_ERR_NONE, {0x0102, U64, U64}},
        UnpackCase{"CurrentPersonalityWithoutContainer", personality,
                   message(0x7558, {result(), tlv(0x10, {0x02, 0x01}), tlv(0x11, {1})}), k0, eQCWWAN_ERR_NONE,
                   {U16, U64, U64}},
        UnpackCase{"CurrentPersonalityOneByte", personality, message(0x7558, {result(), tlv(0x10, {0x02})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U16, U64, U64}},
        UnpackCase{"ProtSubtypeCurrentAndApp", protSubtype,
                   message(0x7559, {result(), tlv(0x10, {0x03, 0x00}), tlv(0x12, kEightBytes)}), kAll,
                   eQCWWAN_ERR_NONE, {3, U64, 0x0807060504030201ull}},
        UnpackCase{"ProtSubtypeAppSevenBytes", protSubtype,
                   message(0x7559, {result(), tlv(0x12, {1, 2, 3, 4, 5, 6, 7})}), kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP,
                   {U16, U64, U64}},
        UnpackCase{"ProtSubtypeAppNotWanted", protSubtype,
                   message(0x7559, {result(), tlv(0x10, {0x03, 0x00}), tlv(0x12, {1})}), k0 | kBox, eQCWWAN_ERR_NONE,
                   {3, U64, U64}},
        UnpackCase{"ProtSubtypeWithoutContainer", protSubtype,
                   message(0x7559, {result(), tlv(0x10, {0x03, 0x00}), tlv(0x11, {9}), tlv(0x12, kEightBytes)}),
                   k0 | k2, eQCWWAN_ERR_NONE, {U16, U64, U64}},

        // Result-only responses.
        UnpackCase{"RegisterFailure",
                   resultOnly<QmiNasInitiateNetworkRegistrationResp, UpkQmiNasInitiateNetworkRegistration>,
                   message(0x22, {result(1, 0x0D)}), kNone, eQCWWAN_ERR_QMI_NO_NETWORK_FOUND, {}},
        UnpackCase{"AttachFailure", resultOnly<QmiNasInitiateAttachResp, UpkQmiNasInitiateAttach>,
                   message(0x23, {result(1, 0x21)}), kNone, eQCWWAN_ERR_QMI_INVALID_PS_ATTACH_ACTION, {}},
        UnpackCase{"SetTechPref", resultOnly<QmiNasSetTechPrefResp, UpkQmiNasSetTechPref>, message(0x2A, {result()}),
                   kNone, eQCWWAN_ERR_NONE, {}},
        UnpackCase{"SetAccolc", resultOnly<QmiNasSetACCOLCResp, UpkQmiNasSetACCOLC>, message(0x2D, {result()}),
                   kNone, eQCWWAN_ERR_NONE, {}},
        UnpackCase{"PsDetach", resultOnly<QmiNasZekaNuvPSDetachResp, NUVSDKLITE_UpkQmiNasZekaNuvPSDetach>,
                   message(0x655D, {result(), tlv(0x10, {1})}), kNone, eQCWWAN_ERR_NONE, {}},
        UnpackCase{"PsDetachAnotherMessage", resultOnly<QmiNasZekaNuvPSDetachResp, UpkQmiNasZekaNuvPSDetach>,
                   message(0x655E, {result()}), kNone, eQCWWAN_ERR_INVALID_QMI_RSP, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- The HDR personality list, in both messages that carry it ----

// Element i of a list on the wire: field j holds 0x100 * i + j + 1.
WORD fieldValue(unsigned i, unsigned j) { return static_cast<WORD>(0x100 * i + j + 1); }

// Builds count wire elements of twelve little-endian WORD fields each, 24 bytes per element. For
// example, elements(2) is 48 bytes, and element 1's field 0 is 0x0101.
Bytes elements(unsigned count) {
    Bytes out;
    for (unsigned i = 0; i < count; ++i)
        for (unsigned j = 0; j < 12; ++j) out = out + le16(fieldValue(i, j));
    return out;
}

// Drops the last n bytes to make a truncated element. n must not exceed b.size(), or the size
// wraps around.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(b.size() - n);
    return b;
}

// Prepends the one-byte element count. The cast means a count can only go up to 255, the wire
// maximum.
Bytes list(unsigned k, Bytes body) { return Bytes{static_cast<std::uint8_t>(k)} + body; }

// Maps field index j to the struct member in the same order that elements() writes them.
// Reordering either one breaks every list comparison.
WORD field(const protocolSubtypeElement &e, unsigned j) {
    const WORD all[] = {e.PhysicalLayer, e.ControlMac, e.AccessMac, e.ForwardMac, e.ReverseMac, e.KeyExchange,
                        e.AuthProt,      e.EncryptProt, e.SecProt,  e.IdleState,  e.MultDisc,   e.VirtStream};
    return all[j];
}

// One list case for TLV 0x11, run against both messages that carry the list.
struct ListCase {
    const char *name;
    Bytes value;         // of TLV 0x11
    bool lengthGiven;    // pPersonalityListLength
    bool arrayGiven;     // the element array
    eQCWWANError rc;
    BYTE length;         // *pPersonalityListLength afterwards (U8: untouched)
    unsigned filled;     // elements 0..filled-1 hold the wire's values, the others are untouched
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

enum class ListMessage { Personality, ProtSubtype };

// The case table is crossed with the message kind, so every ListCase runs once per message.
class NasPersonalityList : public ::testing::TestWithParam<std::tuple<ListCase, ListMessage>> {};

TEST_P(NasPersonalityList, StoresTheElementsThatFitTheValue) {
    const auto &[c, which] = GetParam();
    BYTE length = U8;
    // Static so it is shared between runs. The memset refills it each time, and 0xA5 in every byte
    // makes each WORD field equal U16, the "untouched" value.
    static protocolSubtypeElement array[NAS_MAX_HDR_PERSONALITIES];
    std::memset(array, 0xA5, sizeof array);
    // A null length or array pointer selects the skip and INVALID_ARG paths in the cases below.
    BYTE *pLength = c.lengthGiven ? &length : nullptr;
    protocolSubtypeElement *pArray = c.arrayGiven ? array : nullptr;

    eQCWWANError rc;
    // Each branch calls the name that the scalar runners above do not use, so both unpacker names
    // of each message are covered.
    if (which == ListMessage::Personality) {
        HDRPersonalityResp box{nullptr, pLength, pArray};
        QmiNasZekaNuvGetHDRPersonalityResp r{};
        r.pHDRPersonalityResp = &box;
        rc = unpack(message(0x7558, {result(), tlv(0x11, c.value)}),
                    [&](BYTE *m) { return UpkQmiNasZekaNuvGetHDRPersonality(m, &r); });
    } else {
        HDRProtSubtypResp box{nullptr, pLength, pArray, nullptr};
        QmiNasZekaNuvGetHDRProtSubtypeResp r{};
        r.pHDRProtSubtypResp = &box;
        rc = unpack(message(0x7559, {result(), tlv(0x11, c.value)}),
                    [&](BYTE *m) { return NUVSDKLITE_UpkQmiNasZekaNuvGetHDRProtSubtype(m, &r); });
    }
    // Length and every element are checked even on failure. The failure cases expect filled 0, so
    // a rejected list must leave even its valid leading elements unwritten.
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(length, c.length);
    // ASSERT stops at the first wrong field, so one bad list reports a single line instead of
    // thousands.
    for (unsigned i = 0; i < NAS_MAX_HDR_PERSONALITIES; ++i) {
        for (unsigned j = 0; j < 12; ++j) {
            const WORD expected = i < c.filled ? fieldValue(i, j) : U16;
            ASSERT_EQ(field(array[i], j), expected) << "element " << i << " field " << j;
        }
    }
}

// CountRunsPastTheValue announces 2 elements but sends 24 bytes. LastElementOneByteShort sends 71
// of 72 bytes. Both are rejected as a whole. A trailing extra byte is accepted. An array without a
// length gives INVALID_ARG, while a length alone, or neither pointer, skips the TLV without
// checking it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NasPersonalityList,
    ::testing::Combine(
        ::testing::Values(
            ListCase{"Empty", list(0, {}), true, true, eQCWWAN_ERR_NONE, 0, 0},
            ListCase{"One", list(1, elements(1)), true, true, eQCWWAN_ERR_NONE, 1, 1},
            ListCase{"Two", list(2, elements(2)), true, true, eQCWWAN_ERR_NONE, 2, 2},
            ListCase{"TheWireMaximum", list(255, elements(255)), true, true, eQCWWAN_ERR_NONE, 255, 255},
            ListCase{"TrailingByteAccepted", list(1, elements(1) + Bytes{0xEE}), true, true, eQCWWAN_ERR_NONE, 1, 1},
            ListCase{"CountRunsPastTheValue", list(2, elements(1)), true, true, eQCWWAN_ERR_MALFORMED_QMI_RSP, U8, 0},
            ListCase{"LastElementOneByteShort", list(3, cut(elements(3), 1)), true,
                     true, eQCWWAN_ERR_MALFORMED_QMI_RSP, U8, 0},
            ListCase{"MaximumCountWithOneElement", list(255, elements(1)), true, true,
                     eQCWWAN_ERR_MALFORMED_QMI_RSP, U8, 0},
            ListCase{"NoCount", {}, true, true, eQCWWAN_ERR_MALFORMED_QMI_RSP, U8, 0},
            ListCase{"ArrayWithoutLength", list(1, elements(1)), false, true, eQCWWAN_ERR_INVALID_ARG, U8, 0},
            ListCase{"LengthWithoutArraySkips", list(1, elements(1)), true, false, eQCWWAN_ERR_NONE, U8, 0},
            ListCase{"NeitherSkipsEvenABadList", list(9, {}), false, false, eQCWWAN_ERR_NONE, U8, 0}),
        ::testing::Values(ListMessage::Personality, ListMessage::ProtSubtype)),
    [](const auto &p) {
        // The names differ only by suffix, for example One_Personality and One_ProtSubtype.
        return std::string(std::get<0>(p.param).name) +
               (std::get<1>(p.param) == ListMessage::Personality ? "_Personality" : "_ProtSubtype");
    });

// A whole personality response: every TLV into one structure.
TEST(NasHdrPersonality, UnpacksTheWholeResponse) {
    WORD current = U16;
    BYTE length = U8;
    // Zero-initialized rather than filled with sentinels, so element 2 reading 0 shows nothing was
    // written past the two listed elements.
    protocolSubtypeElement array[NAS_MAX_HDR_PERSONALITIES] = {};
    HDRPersonalityResp box{&current, &length, array};
    QmiNasZekaNuvGetHDRPersonalityResp r{};
    r.pHDRPersonalityResp = &box;
    ASSERT_EQ(unpack(message(0x7558, {result(), tlv(0x10, {0x01, 0x00}), tlv(0x11, list(2, elements(2)))}),
                     [&](BYTE *m) { return UpkQmiNasZekaNuvGetHDRPersonality(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(length, 2);
    // Element 1, field 0 is 0x100 * 1 + 0 + 1 = 0x0101, and field 11, VirtStream, is 0x100 + 11 +
    // 1 = 0x010C.
    EXPECT_EQ(array[1].PhysicalLayer, 0x0101);
    EXPECT_EQ(array[1].VirtStream, 0x010C);
    EXPECT_EQ(array[2].PhysicalLayer, 0);
}

} // namespace
