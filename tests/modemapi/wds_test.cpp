// WDS messages: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modemapi/qawds.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// The mask for the runtime-settings request, passed by address. It is a named object so that the
// test can take its address.
ULONG kRequestedSettings = 0x00002310;

// Each RequestCase bundles a name, a packing call on a length and a buffer, and the expected
// message id, return code and body bytes. These are all handed to expectRequest.
class WdsPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(WdsPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// The handle goes out as four little-endian bytes, so 258 (0x0102) becomes 02 01 00 00 and
// 0xFEDCBA98 becomes 98 BA DC FE. The kRequestedSettings mask 0x2310 becomes 10 23 00 00.
// DeleteProfile writes its TLV out by hand: type 01, length 02 00, then the type and index bytes
// 01 05. That is the same as tlv(0x01, {0x01, 0x05}). SetMipMode keeps only the low byte, so 0x102
// sends 02. Zero auto-connect values are still sent as their TLVs.
INSTANTIATE_TEST_SUITE_P(
    Cases, WdsPack,
    ::testing::Values(
        // Stop: the handle unless 0; the flag only for exactly 1, and then as four bytes.
        RequestCase{"StopHandleAndDisable", [](WORD *l, BYTE *b) { return PkQmiWdsStopNetworkInterface(l, b, 258, 1); },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x02, 0x01, 0x00, 0x00}) + tlv(0x10, {0x01, 0x00, 0x00, 0x00})},
        RequestCase{"StopDisableTwoIsNotDisable",
                    [](WORD *l, BYTE *b) { return PkQmiWdsStopNetworkInterface(l, b, 258, 2); }, 0x21,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x02, 0x01, 0x00, 0x00})},
        RequestCase{"StopHandleZeroDisable", [](WORD *l, BYTE *b) { return PkQmiWdsStopNetworkInterface(l, b, 0, 1); },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x10, {0x01, 0x00, 0x00, 0x00})},
        RequestCase{"StopHandleZeroNothingElse",
                    [](WORD *l, BYTE *b) { return PkQmiWdsStopNetworkInterface(l, b, 0, 0xFF); }, 0x21,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"StopWidestHandle",
                    [](WORD *l, BYTE *b) { return PkQmiWdsStopNetworkInterface(l, b, 0xFEDCBA98, 0); }, 0x21,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x98, 0xBA, 0xDC, 0xFE})},

        // Delete profile: type and index, one byte each.
        RequestCase{"DeleteProfile", [](WORD *l, BYTE *b) { return PkQmiWdsZekaDeleteProfile(l, b, 1, 5); }, 0x29,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x02, 0x00, 0x01, 0x05}},
        RequestCase{"DeleteProfileTypeZero", [](WORD *l, BYTE *b) { return PkQmiWdsZekaDeleteProfile(l, b, 0, 3); },
                    0x29, eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0x03})},

        // Runtime settings: the mask when given.
        RequestCase{"RuntimeSettingsMask",
                    [](WORD *l, BYTE *b) { return PkQmiWdsGetRuntimeSettings(l, b, &kRequestedSettings); }, 0x2D,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x10, 0x23, 0x00, 0x00})},
        RequestCase{"RuntimeSettingsWithoutMask",
                    [](WORD *l, BYTE *b) { return PkQmiWdsGetRuntimeSettings(l, b, nullptr); }, 0x2D,
                    eQCWWAN_ERR_NONE, {}},

        // One-byte settings.
        RequestCase{"SetMipModeLow8Bits", [](WORD *l, BYTE *b) { return PkQmiWdsSetMipMode(l, b, 0x102); }, 0x2E,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x02})},
        RequestCase{"SetIPFamily", [](WORD *l, BYTE *b) { return PkQmiWdsZEKASetIPFamilyPreference(l, b, 6); },
                    0x4D, eQCWWAN_ERR_NONE, tlv(0x01, {0x06})},
        RequestCase{"SetAutoConnect", [](WORD *l, BYTE *b) { return PkQmiWdsZEKASetAutoConnect(l, b, 1, 2); }, 0x51,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x10, {0x02})},
        RequestCase{"SetAutoConnectZerosStillSent",
                    [](WORD *l, BYTE *b) { return PkQmiWdsZEKASetAutoConnect(l, b, 0, 0); }, 0x51, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0x00}) + tlv(0x10, {0x00})},

        // Requests without TLVs; both automatic connection gets ask 0x34.
        RequestCase{"PktStatus", [](WORD *l, BYTE *b) { return PkQmiWdsGetPktSrvcStatus(l, b); }, 0x22,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"Dormancy", [](WORD *l, BYTE *b) { return PkQmiWdsGetDormancyState(l, b); }, 0x30,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"AutoconnectSetting", [](WORD *l, BYTE *b) { return PkQmiWdsGetAutoconnectSetting(l, b); }, 0x34,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetAutoConnect", [](WORD *l, BYTE *b) { return PkQmiWdsZEKAGetAutoConnect(l, b); }, 0x34,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DataBearer", [](WORD *l, BYTE *b) { return PkQmiWdsGetDataBearerTechnology(l, b); }, 0x37,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"LastMipStatus", [](WORD *l, BYTE *b) { return PkQmiWdsGetLastMipStatus(l, b); }, 0x42,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"CurDataBearer", [](WORD *l, BYTE *b) { return PkQmiWdsGetCurDataBearerTechnology(l, b); }, 0x44,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Single-value responses ----
// The message's one destination, reported zero-extended; U: the destination kept what the caller
// put there.
constexpr ULONG U = 0xA5A5A5A5;
// The WORD-sized untouched marker. extendedError reports it as U, so that every Run reports
// untouched the same way.
constexpr WORD U16 = 0xA5A5;
using Run = eQCWWANError (*)(BYTE *, bool, ULONG &);

// Adapts an unpacker whose response has one optional ULONG destination to the common Run
// signature. Member selects which ULONG pointer of Resp receives the caller's value.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *), ULONG *Resp::*Member>
eQCWWANError oneULong(BYTE *m, bool given, ULONG &value) {
    // Value-initialising the response leaves every other optional pointer null. The unpacker can
    // then write only the member under test.
    Resp r{};
    // A null member is how a caller declines the value. The cases expect the unpacker to skip that
    // TLV, and even to skip its length check.
    r.*Member = given ? &value : nullptr;
    return Upk(m, &r);
}

// The delete-profile extended error code is a WORD, so it is unpacked into a local preset to U16.
// The result is then widened for the ULONG-based Run.
eQCWWANError extendedError(BYTE *m, bool given, ULONG &value) {
    WORD code = U16;
    QmiWdsZekaDeleteProfileResp r{};
    r.pExtendedErrorCode = given ? &code : nullptr;
    eQCWWANError rc = UpkQmiWdsZekaDeleteProfile(m, &r);
    // If the code still holds U16, nothing was written and U is reported. Otherwise the code is
    // zero-extended: bytes 12 34 give 0x3412.
    value = code == U16 ? U : code;
    return rc;
}

// pIPAddressV4 is a ULONG pointer, so the address lands straight in the caller's value. No adapter
// is needed.
eQCWWANError ipv4(BYTE *m, bool given, ULONG &value) {
    QmiWdsGetRuntimeSettingsResp r{};
    r.pIPAddressV4 = given ? &value : nullptr;
    return UpkQmiWdsGetRuntimeSettings(m, &r);
}

// Each Run binds one response type, its unpacker, and the member to fill. The test table can then
// treat all of these responses alike.
constexpr Run kPktStatus = oneULong<QmiWdsGetPktSrvcStatusResp, UpkQmiWdsGetPktSrvcStatus,
                                    &QmiWdsGetPktSrvcStatusResp::pConnectionStatus>;
constexpr Run kDormancy = oneULong<QmiWdsGetDormancyStateResp, UpkQmiWdsGetDormancyState,
                                   &QmiWdsGetDormancyStateResp::pDormancyState>;
// This uses the 0x34 unpacker that fills only pSetting. In the "Setting" case, a TLV 0x10 is
// present but has no effect on value.
constexpr Run kSetting = oneULong<QmiWdsGetAutoconnectSettingResp, UpkQmiWdsGetAutoconnectSetting,
                                  &QmiWdsGetAutoconnectSettingResp::pSetting>;
constexpr Run kDataBearer = oneULong<QmiWdsGetDataBearerTechnologyResp, UpkQmiWdsGetDataBearerTechnology,
                                     &QmiWdsGetDataBearerTechnologyResp::pDataBearer>;
constexpr Run kMipError = oneULong<QmiWdsGetLastMipStatusResp, UpkQmiWdsGetLastMipStatus,
                                   &QmiWdsGetLastMipStatusResp::pMipError>;

// For responses checked only by their result. The given flag and the value are ignored, so value
// must stay U.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m, bool, ULONG &) {
    Resp r{};
    return Upk(m, &r);
}

// One row of the single-value unpack table.
struct UnpackCase {
    const char *name;
    Run run;
    // The whole received message, built with message() and result().
    Bytes received;
    // Whether the destination pointer is set or left null.
    bool given;
    eQCWWANError rc;
    // The value expected afterwards. U means the unpacker did not write it.
    ULONG value;
};

// Lets gtest name a failing case instead of dumping its fields.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class WdsUnpack : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(WdsUnpack, FillsTheGivenDestination) {
    const UnpackCase &c = GetParam();
    // Starting at U makes an unwanted write visible, because every "untouched" expectation
    // compares against U.
    ULONG value = U;
    // The lambda receives the message pointer from unpack and runs the case's adapter on it. The
    // return code is compared with the expected rc.
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, c.given, value); }), c.rc);
    EXPECT_EQ(value, c.value);
}

// An empty TLV 0x01 is malformed only when its destination is wanted. With a null pointer, the
// same message succeeds and value stays U. The value is read only from TLV 0x01, never from 0x10.
// A message id of 0x43 given to the 0x42 unpacker is rejected as an invalid response. A failure
// result, such as result(1, 0x1C), still lets TLV 0xE0 be read. A one-byte 0xE0 is malformed. The
// IPv4 bytes 01 00 A8 C0 read as the little-endian number 0xC0A80001, and three bytes are
// malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WdsUnpack,
    ::testing::Values(
        // One byte, zero-extended into a ULONG.
        UnpackCase{"PktStatus", kPktStatus, message(0x22, {result(), tlv(0x01, {2})}), true, eQCWWAN_ERR_NONE, 2},
        UnpackCase{"PktStatusZeroExtended", kPktStatus, message(0x22, {result(), tlv(0x01, {0xFF})}), true,
                   eQCWWAN_ERR_NONE, 0xFF},
        UnpackCase{"PktStatusEmpty", kPktStatus, message(0x22, {result(), tlv(0x01, {})}), true,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"PktStatusNullSkips", kPktStatus, message(0x22, {result(), tlv(0x01, {})}), false,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"PktStatusNotInTlv10", kPktStatus, message(0x22, {result(), tlv(0x10, {2})}), true,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"Dormancy", kDormancy, message(0x30, {result(), tlv(0x01, {1})}), true, eQCWWAN_ERR_NONE, 1},
        UnpackCase{"DormancyEmpty", kDormancy, message(0x30, {result(), tlv(0x01, {})}), true,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"Setting", kSetting, message(0x34, {result(), tlv(0x01, {1}), tlv(0x10, {2})}), true,
                   eQCWWAN_ERR_NONE, 1},
        UnpackCase{"DataBearer", kDataBearer, message(0x37, {result(), tlv(0x01, {0x80})}), true, eQCWWAN_ERR_NONE,
                   0x80},
        UnpackCase{"DataBearerNullSkips", kDataBearer, message(0x37, {result(), tlv(0x01, {0x80})}), false,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"MipError", kMipError, message(0x42, {result(), tlv(0x01, {0x43})}), true, eQCWWAN_ERR_NONE, 0x43},
        UnpackCase{"MipErrorAnotherMessage", kMipError, message(0x43, {result(), tlv(0x01, {0x43})}), true,
                   eQCWWAN_ERR_INVALID_QMI_RSP, U},

        // Extended error code: two bytes in TLV 0xe0, delivered with the failure.
        UnpackCase{"DeleteProfileExtendedError", extendedError,
                   message(0x29, {result(1, 0x1C), tlv(0xE0, {0x12, 0x34})}), true,
                   eQCWWAN_ERR_QMI_INVALID_PDP_TYPE, 0x3412},
        UnpackCase{"DeleteProfileExtendedErrorOneByte", extendedError,
                   message(0x29, {result(1, 0x1C), tlv(0xE0, {0x12})}), true, eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"DeleteProfileExtendedErrorNullSkips", extendedError,
                   message(0x29, {result(1, 0x1C), tlv(0xE0, {0x12, 0x34})}), false,
                   eQCWWAN_ERR_QMI_INVALID_PDP_TYPE, U},
        UnpackCase{"DeleteProfileSuccess", extendedError, message(0x29, {result()}), true, eQCWWAN_ERR_NONE, U},

        // IPv4 address: four bytes as one little-endian host number.
        UnpackCase{"IPv4HostNumber", ipv4, message(0x2D, {result(), tlv(0x1E, {0x01, 0x00, 0xA8, 0xC0})}), true,
                   eQCWWAN_ERR_NONE, 0xC0A80001},
        UnpackCase{"IPv4ThreeBytes", ipv4, message(0x2D, {result(), tlv(0x1E, {0x01, 0x00, 0xA8})}), true,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"IPv4NullSkips", ipv4, message(0x2D, {result(), tlv(0x1E, {0x01, 0x00, 0xA8, 0xC0})}), false,
                   eQCWWAN_ERR_NONE, U},

        // Result-only responses.
        UnpackCase{"StopFailure", resultOnly<QmiWdsStopNetworkInterfaceResp, UpkQmiWdsStopNetworkInterface>,
                   message(0x21, {result(1, 0x0F)}), false, eQCWWAN_ERR_QMI_OUT_OF_CALL, U},
        UnpackCase{"SetMipMode", resultOnly<QmiWdsSetMipModeResp, UpkQmiWdsSetMipMode>, message(0x2E, {result()}),
                   false, eQCWWAN_ERR_NONE, U},
        UnpackCase{"SetIPFamily",
                   resultOnly<QmiWdsZEKASetIPFamilyPreferenceResp, UpkQmiWdsZEKASetIPFamilyPreference>,
                   message(0x4D, {result(1, 0x40)}), false, eQCWWAN_ERR_QMI_INVALID_IP_FAMILY_PREF, U},
        UnpackCase{"SetAutoConnect", resultOnly<QmiWdsZEKASetAutoConnectResp, UpkQmiWdsZEKASetAutoConnect>,
                   message(0x51, {result()}), false, eQCWWAN_ERR_NONE, U}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- The two unpackers of id 0x34 ----
struct AutoConnectCase {
    // Unlike the other tables, this unpacker writes into members of the response itself, not
    // through pointers.
    const char *name;
    Bytes received;
    eQCWWANError rc;
    BYTE acSetting, acRoamSetting; // into the response's own members (0xA5: untouched)
};

// Prints the case by name in gtest output.
void PrintTo(const AutoConnectCase &c, std::ostream *os) { *os << c.name; }

class WdsGetAutoConnect : public ::testing::TestWithParam<AutoConnectCase> {};

// reserved is preset to U and must still hold U afterwards, so the unpacker must not write it.
// Both settings start at 0xA5 so that an absent TLV shows as untouched.
TEST_P(WdsGetAutoConnect, FillsTheResponseMembers) {
    const AutoConnectCase &c = GetParam();
    QmiWdsZEKAGetAutoConnectResp r{};
    r.reserved = U;
    r.acSetting = 0xA5;
    r.acRoamSetting = 0xA5;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiWdsZEKAGetAutoConnect(m, &r); }), c.rc);
    EXPECT_EQ(r.acSetting, c.acSetting);
    EXPECT_EQ(r.acRoamSetting, c.acRoamSetting);
    EXPECT_EQ(r.reserved, U);
}

// A missing TLV leaves its member at 0xA5. In EmptyRoaming, acSetting is already 1 when the empty
// 0x10 makes the message malformed. The earlier TLV is kept, not rolled back. In Failure,
// result(1, 0x03) gives the internal error, yet TLV 0x01 is still stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, WdsGetAutoConnect,
    ::testing::Values(
        AutoConnectCase{"Both", message(0x34, {result(), tlv(0x01, {1}), tlv(0x10, {2})}), eQCWWAN_ERR_NONE, 1, 2},
        AutoConnectCase{"SettingOnly", message(0x34, {result(), tlv(0x01, {0})}), eQCWWAN_ERR_NONE, 0, 0xA5},
        AutoConnectCase{"RoamingOnly", message(0x34, {result(), tlv(0x10, {1})}), eQCWWAN_ERR_NONE, 0xA5, 1},
        AutoConnectCase{"EmptyRoaming", message(0x34, {result(), tlv(0x01, {1}), tlv(0x10, {})}),
                        eQCWWAN_ERR_MALFORMED_QMI_RSP, 1, 0xA5},
        AutoConnectCase{"Failure", message(0x34, {result(1, 0x03), tlv(0x01, {1})}), eQCWWAN_ERR_QMI_INTERNAL, 1,
                        0xA5}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- The IPv6 address: big-endian words, then the prefix length ----
const Bytes kDocumentationAddress{0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01};
// Every byte pair has distinct high and low bytes, such as 80 00 against 00 80. A word stored in
// the wrong byte order would not match.
const Bytes kWideWords{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x80, 0x01, 0x02};

using Words = std::array<WORD, 8>;
// Eight U16 markers. A word still equal to U16 after unpacking was not written.
constexpr Words kUntouched{U16, U16, U16, U16, U16, U16, U16, U16};

// One row of the IPv6 table.
struct IPv6Case {
    const char *name;
    Bytes value; // of TLV 0x25
    // Whether the address and prefix-length pointers are set.
    bool wordsGiven, prefixGiven;
    eQCWWANError rc;
    // The eight host-order words expected afterwards.
    Words words;
    BYTE prefix; // 0xA5: untouched
};

void PrintTo(const IPv6Case &c, std::ostream *os) { *os << c.name; }

class WdsIPv6 : public ::testing::TestWithParam<IPv6Case> {};

// TLV 0x25 holds sixteen address bytes and then one prefix-length byte. Each byte pair is stored
// most significant byte first, as one host WORD.
TEST_P(WdsIPv6, StoresHostWords) {
    const IPv6Case &c = GetParam();
    Words words = kUntouched;
    BYTE prefix = 0xA5;
    QmiWdsGetRuntimeSettingsResp r{};
    // A WORD pointer to the array's eight words.
    r.pIPAddressV6 = c.wordsGiven ? words.data() : nullptr;
    r.pIPv6PrefixLen = c.prefixGiven ? &prefix : nullptr;
    // The message always carries TLV 0x25, with the case's bytes as its value.
    EXPECT_EQ(unpack(message(0x2D, {result(), tlv(0x25, c.value)}),
                     [&](BYTE *m) { return UpkQmiWdsGetRuntimeSettings(m, &r); }),
              c.rc);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(prefix, c.prefix);
}

// Bytes 20 01 0D B8 give the words 0x2001 and 0x0DB8, and the seventeenth byte, 64, is the prefix.
// A null address pointer skips the whole TLV, so the prefix stays 0xA5 even when its pointer is
// set. With only sixteen bytes, the words are stored first. A missing prefix is then malformed
// only when it is wanted. Fifteen bytes store seven words and leave the eighth at U16.
INSTANTIATE_TEST_SUITE_P(
    Cases, WdsIPv6,
    ::testing::Values(
        IPv6Case{"DocumentationAddress", kDocumentationAddress + Bytes{64}, true, true, eQCWWAN_ERR_NONE,
                 {0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0001}, 64},
        IPv6Case{"EveryWordMostSignificantByteFirst", kWideWords + Bytes{128}, true, true, eQCWWAN_ERR_NONE,
                 {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0xFFFE, 0x8000, 0x0080, 0x0102}, 128},
        IPv6Case{"WithoutPrefixDestination", kDocumentationAddress + Bytes{64}, true, false, eQCWWAN_ERR_NONE,
                 {0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0001}, 0xA5},
        IPv6Case{"WithoutAddressTheWholeTlvIsSkipped", kDocumentationAddress + Bytes{64}, false, true,
                 eQCWWAN_ERR_NONE, kUntouched, 0xA5},
        IPv6Case{"PrefixMissing", kDocumentationAddress, true, true, eQCWWAN_ERR_MALFORMED_QMI_RSP,
                 {0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0001}, 0xA5},
        IPv6Case{"PrefixMissingNotWanted", kDocumentationAddress, true, false, eQCWWAN_ERR_NONE,
                 {0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0001}, 0xA5},
        IPv6Case{"LastWordCutShort", Bytes(kWideWords.begin(), kWideWords.begin() + 15), true, true,
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0xFFFE, 0x8000, 0x0080, U16}, 0xA5}),
    [](const auto &p) { return std::string(p.param.name); });

// A retry unpacks into the same structure: the same sixteen bytes are written, never the words
// after them, and the member still addresses the caller's array.
TEST(WdsIPv6Twice, WritesTheSameSixteenBytes) {
    // The array after the address holds markers. A write beyond sixteen bytes would change it.
    struct {
        Words address;
        Words after;
    } storage{kUntouched, kUntouched};
    BYTE prefix = 0;
    QmiWdsGetRuntimeSettingsResp r{};
    r.pIPAddressV6 = storage.address.data();
    r.pIPv6PrefixLen = &prefix;
    // The second message has different words and prefix 48, so a stale or partial write would
    // show.
    const Bytes first = message(0x2D, {result(), tlv(0x25, kDocumentationAddress + Bytes{64})});
    const Bytes second = message(0x2D, {result(), tlv(0x25, kWideWords + Bytes{48})});
    // ASSERT stops the test if the first unpack fails, so the later checks never run on an
    // unfilled structure.
    ASSERT_EQ(unpack(first, [&](BYTE *m) { return UpkQmiWdsGetRuntimeSettings(m, &r); }), eQCWWAN_ERR_NONE);
    // The unpacker must not move the member off the caller's array.
    EXPECT_EQ(r.pIPAddressV6, storage.address.data());
    ASSERT_EQ(unpack(second, [&](BYTE *m) { return UpkQmiWdsGetRuntimeSettings(m, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(r.pIPAddressV6, storage.address.data());
    EXPECT_EQ(storage.address, (Words{0x1234, 0x5678, 0x9ABC, 0xDEF0, 0xFFFE, 0x8000, 0x0080, 0x0102}));
    // The second write stays within the first sixteen bytes.
    EXPECT_EQ(storage.after, kUntouched);
    EXPECT_EQ(prefix, 48);
}

// ---- Current data bearer: a bit for each bearer read whole ----
const Bytes kUmtsBearer{0x02, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x80}; // network 2, rat 4, so 0x80000001
// Each value is one network byte, then a four-byte little-endian rat mask, then a four-byte
// little-endian so mask. That is nine bytes in all.
const Bytes kCdmaBearer{0x01, 0x10, 0x32, 0x54, 0x76, 0x02, 0x00, 0x00, 0x00}; // network 1, rat 0x76543210, so 2

// Mirrors the three fields of DataBearerTechnology, so that one defaulted == can compare them
// together.
struct Bearer {
    BYTE net;
    ULONG rat, so;
    bool operator==(const Bearer &) const = default;
};
// The sentinels the test preloads. A bearer equal to this was never written.
constexpr Bearer kUntouchedBearer{0xA5, U, U};
constexpr Bearer kUmts{2, 4, 0x80000001};
constexpr Bearer kCdma{1, 0x76543210, 2};

// One row of the current-data-bearer table.
struct BearerCase {
    const char *name;
    Bytes received;
    // Whether the info pointer and its current and last bearer pointers are set.
    bool infoGiven, currentGiven, lastGiven;
    // The mask the caller starts with. The unpacker only ORs bits into it.
    BYTE maskBefore;
    eQCWWANError rc;
    // Bit 0x01 marks the current bearer from TLV 0x01, and bit 0x02 the last bearer from TLV 0x10.
    BYTE maskAfter;
    Bearer current, last;
};

void PrintTo(const BearerCase &c, std::ostream *os) { *os << c.name; }

class WdsCurDataBearer : public ::testing::TestWithParam<BearerCase> {};

// A bearer's bit is set only when that bearer is wanted and all nine of its bytes were read. Its
// fields are written one by one as they are read.
TEST_P(WdsCurDataBearer, SetsABitPerBearerReadWhole) {
    const BearerCase &c = GetParam();
    // Both bearers start with sentinels so that partial writes can be seen field by field.
    DataBearerTechnology current{0xA5, U, U}, last{0xA5, U, U};
    // The mask is preset from the case, and the pointers are null where the case declines a
    // bearer.
    CurDataBearerInfo info{c.maskBefore, c.currentGiven ? &current : nullptr, c.lastGiven ? &last : nullptr};
    QmiWdsGetCurDataBearerTechnologyResp r{};
    // Without info, neither bearer TLV is stored and the mask stays as it was.
    r.pCurDataBearerInfo = c.infoGiven ? &info : nullptr;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiWdsGetCurDataBearerTechnology(m, &r); }), c.rc);
    EXPECT_EQ(info.bearerMask, c.maskAfter);
    EXPECT_EQ((Bearer{current.currentNetwork, current.ratMask, current.soMask}), c.current);
    EXPECT_EQ((Bearer{last.currentNetwork, last.ratMask, last.soMask}), c.last);
}

// With 0x80 before and the current bearer read, the mask becomes 0x81. A tenth byte is ignored.
// Five bytes store the network and rat and then fail, leaving so at U and no bit set. Eight bytes
// of the last bearer fail the same way, but keep the 0x01 bit already set. A null current pointer
// sets only 0x02.
INSTANTIATE_TEST_SUITE_P(
    Cases, WdsCurDataBearer,
    ::testing::Values(
        BearerCase{"Both", message(0x44, {result(), tlv(0x01, kUmtsBearer), tlv(0x10, kCdmaBearer)}), true, true,
                   true, 0, eQCWWAN_ERR_NONE, 0x03, kUmts, kCdma},
        BearerCase{"LastCallOnly", message(0x44, {result(), tlv(0x10, kCdmaBearer)}), true, true, true, 0,
                   eQCWWAN_ERR_NONE, 0x02, kUntouchedBearer, kCdma},
        BearerCase{"BitsOnlyAdded", message(0x44, {result(), tlv(0x01, kUmtsBearer)}), true, true, true, 0x80,
                   eQCWWAN_ERR_NONE, 0x81, kUmts, kUntouchedBearer},
        BearerCase{"LongerValueAccepted", message(0x44, {result(), tlv(0x01, kUmtsBearer + Bytes{0xEE})}), true, true,
                   true, 0, eQCWWAN_ERR_NONE, 0x01, kUmts, kUntouchedBearer},
        BearerCase{"CutAfterTheFirstMask",
                   message(0x44, {result(), tlv(0x01, Bytes(kUmtsBearer.begin(), kUmtsBearer.begin() + 5))}), true,
                   true, true, 0, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0, Bearer{2, 4, U}, kUntouchedBearer},
        BearerCase{"CutInTheLastMask",
                   message(0x44, {result(), tlv(0x01, kUmtsBearer), tlv(0x10, Bytes(kCdmaBearer.begin(),
                                                                                     kCdmaBearer.begin() + 8))}),
                   true, true, true, 0, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0x01, kUmts, Bearer{1, 0x76543210, U}},
        BearerCase{"CurrentNotWanted", message(0x44, {result(), tlv(0x01, kUmtsBearer), tlv(0x10, kCdmaBearer)}),
                   true, false, true, 0, eQCWWAN_ERR_NONE, 0x02, kUntouchedBearer, kCdma},
        BearerCase{"WithoutInfo", message(0x44, {result(), tlv(0x01, kUmtsBearer), tlv(0x10, kCdmaBearer)}), false,
                   true, true, 0, eQCWWAN_ERR_NONE, 0, kUntouchedBearer, kUntouchedBearer}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
