// PDS messages: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modemapi/qapds.h"
#include "qmtest.hpp"
#include "resultonly.hpp"

using namespace qmtest;

namespace {


// Checks the PDS packers and unpackers byte for byte. Request tables list each packer call with
// its message id, return code and expected body. The optional-value table covers requests whose
// TLVs depend on which pointers are non-null. Each get-style unpacker runs through a small adapter
// that points up to four response fields at slots of a Values array and picks the non-null ones
// from a bit mask. One table can then check both the values written and the slots left at sentinel
// U. le64 writes a 64-bit value as its low 32-bit half, then its high half, both little-endian.
Bytes le64(std::uint64_t v) { return le32(static_cast<std::uint32_t>(v)) + le32(static_cast<std::uint32_t>(v >> 32)); }

// Values the optional-pointer requests point at.
ULONG kOne = 1, kEnable = 0x101, kNetwork = 0x203, kAddress = 0xC0A80001, kPort = 0x1234;
// Each mask has distinct bytes, so byte order is visible. kCellMask is expected as 03 02 01 00 in
// TLV 0x11, and kGpsMask as 01 00 00 80 in TLV 0x10. A null mask pointer drops only its own TLV.
ULONG kGpsMask = 0x80000001, kCellMask = 0x00010203;
// Worked Xtra row: enable 0x101 keeps only its low byte 0x01, then the interval 0x0102 follows
// little-endian as 02 01, giving TLV 0x10 = 01 02 01. Network 0x203 becomes TLV 0x12 = 03. TLV
// 0x10 is written only when both enable and interval are given.
WORD kInterval = 0x0102;
// kUrlLength matches the six bytes of kUrl. kShortLength sends a prefix. kMaxLength is the largest
// length a single byte can hold.
BYTE kMode = 1, kUrlLength = 6, kShortLength = 3, kZeroLength = 0, kMaxLength = 255;
// The URL as the caller may hold it: no terminator, exactly the bytes the length counts.
BYTE kUrl[6] = {'s', 'u', 'p', 'l', '.', 'x'};
// 255 letters cycling a to z, so no byte is zero and the whole buffer must be copied by length
// rather than by terminator.
std::array<BYTE, 255> kUrl255 = [] {
    std::array<BYTE, 255> a{};
    for (unsigned i = 0; i < a.size(); ++i) a[i] = static_cast<BYTE>('a' + i % 26);
    return a;
}();

// The port also takes four bytes here: 0x1234 becomes 34 12 00 00 after the address.
const Bytes kServer = tlv(0x10, le32(0xC0A80001) + le32(0x1234)); // address as a little-endian host number

class PdsPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PdsPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Single-value requests use TLV type 0x01 here, for example SetServiceState(1) becomes 01 01 00
// 01. Values wider than a byte keep only the low 8 bits: 0x100 becomes 00, and 0x102 becomes 02 in
// the default-session operation.
INSTANTIATE_TEST_SUITE_P(
    Messages, PdsPack,
    ::testing::Values(
        RequestCase{"GetServiceState", [](WORD *l, BYTE *b) { return PkQmiPdsGetServiceState(l, b); }, 0x20,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetServiceStateEnable", [](WORD *l, BYTE *b) { return PkQmiPdsSetServiceState(l, b, 1); }, 0x21,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x01, 0x00, 0x01}},
        RequestCase{"SetServiceStateLow8Bits", [](WORD *l, BYTE *b) { return PkQmiPdsSetServiceState(l, b, 0x100); },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x00})},
        RequestCase{"StartTrackingSessionIntervalBeforeCount",
                    [](WORD *l, BYTE *b) { return PkQmiPdsStartTrackingSession(l, b, 1, 2, 3, 4, 5, 1, 1000, 50); },
                    0x22, eQCWWAN_ERR_NONE,
                    tlv(0x01, Bytes{1, 2, 3, 4, 5} + Bytes{0xE8, 0x03, 0x00, 0x00} + Bytes{0x01, 0x00, 0x00, 0x00} +
                                  Bytes{0x32, 0x00, 0x00, 0x00})},
        RequestCase{"StartTrackingSessionFullWidths",
                    [](WORD *l, BYTE *b) {
                        // Expected order: the five byte values (FF 00 00 00 FE), then 0xAABBCCDD,
                        // then 0x11223344, then 0x01020304. The second 32-bit argument goes before
                        // the first, and all three keep full 32-bit width.
                        return PkQmiPdsStartTrackingSession(l, b, 0xFF, 0, 0, 0, 0xFE, 0x11223344, 0xAABBCCDD,
                                                            0x01020304);
                    },
                    0x22, eQCWWAN_ERR_NONE,
                    tlv(0x01, Bytes{0xFF, 0, 0, 0, 0xFE} + le32(0xAABBCCDD) + le32(0x11223344) + le32(0x01020304))},
        RequestCase{"DeterminePosition", [](WORD *l, BYTE *b) { return PkQmiPdsDeterminePosition(l, b); }, 0x24,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DeterminePositionPrefixed",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiPdsDeterminePosition(l, b); }, 0x24,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"EndTrackingSession", [](WORD *l, BYTE *b) { return PkQmiPdsEndTrackingSession(l, b); }, 0x25,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"InjectRelativeTime",
                    [](WORD *l, BYTE *b) { return PkQmiPdsInjectRelativeTimeRef(l, b, 0x0102030405060708, 0x0A0B); },
                    0x28, eQCWWAN_ERR_NONE, tlv(0x01, le64(0x0102030405060708) + le16(0x0A0B))},
        RequestCase{"InjectRelativeTimeZero",
                    [](WORD *l, BYTE *b) { return PkQmiPdsInjectRelativeTimeRef(l, b, 0, 0); }, 0x28,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes(10, 0))},
        RequestCase{"GetDefaultTrackingSession",
                    [](WORD *l, BYTE *b) { return PkQmiPdsGetDefaultTrackingSession(l, b); }, 0x29, eQCWWAN_ERR_NONE,
                    {}},
        RequestCase{"SetDefaultTrackingSessionOperationLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetDefaultTrackingSession(l, b, 0x102, 30, 1000, 50); },
                    0x2A, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x02, 30} + le32(1000) + le32(50))},
        RequestCase{"ForceXtraDownload", [](WORD *l, BYTE *b) { return PkQmiPdsForceXtraDownload(l, b); }, 0x2D,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetAutoTrackingState", [](WORD *l, BYTE *b) { return PkQmiPdsGetAutoTrackingState(l, b); },
                    0x30, eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetAutoTrackingStateLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetAutoTrackingState(l, b, 0x101); }, 0x31,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
        RequestCase{"GetComPortConfig", [](WORD *l, BYTE *b) { return PkQmiPdsGetComPortConfig(l, b); }, 0x32,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetComPortConfigLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetComPortConfig(l, b, 0x1FF); }, 0x33, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0xFF})},
        RequestCase{"InjectAbsoluteTime",
                    [](WORD *l, BYTE *b) {
                        // Body is 8 bytes of time, 4 bytes of the next value, then the last two
                        // arguments as one byte each: 14 bytes, which matches the all-zero row.
                        // The relative-time body is 8 + 2 = 10 bytes.
                        return PkQmiPdsInjectAbsoluteTimeRef(l, b, 0x1122334455667788, 0xAABBCCDD, 1, 0);
                    },
                    0x3D, eQCWWAN_ERR_NONE,
                    tlv(0x01, le64(0x1122334455667788) + le32(0xAABBCCDD) + Bytes{0x01, 0x00})},
        RequestCase{"InjectAbsoluteTimeZero",
                    [](WORD *l, BYTE *b) { return PkQmiPdsInjectAbsoluteTimeRef(l, b, 0, 0, 0, 0); }, 0x3D,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes(14, 0))}),
    [](const auto &p) { return std::string(p.param.name); });

// Optional values: a TLV of values that only mean something together goes only when all are given.
INSTANTIATE_TEST_SUITE_P(
    OptionalValues, PdsPack,
    ::testing::Values(
        RequestCase{"XtraAll",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetXtraParameters(l, b, &kEnable, &kInterval, &kNetwork); },
                    0x2C, eQCWWAN_ERR_NONE, tlv(0x10, {0x01, 0x02, 0x01}) + tlv(0x12, {0x03})},
        RequestCase{"XtraIntervalWithoutEnable",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetXtraParameters(l, b, nullptr, &kInterval, &kNetwork); },
                    0x2C, eQCWWAN_ERR_NONE, tlv(0x12, {0x03})},
        RequestCase{"XtraEnableWithoutInterval",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetXtraParameters(l, b, &kOne, nullptr, nullptr); }, 0x2C,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"XtraAutoDownloadOnly",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetXtraParameters(l, b, &kOne, &kInterval, nullptr); },
                    0x2C, eQCWWAN_ERR_NONE, tlv(0x10, {0x01, 0x02, 0x01})},
        RequestCase{"XtraNone",
                    [](WORD *l, BYTE *b) { return PkQmiPdsSetXtraParameters(l, b, nullptr, nullptr, nullptr); },
                    0x2C, eQCWWAN_ERR_NONE, {}},
        RequestCase{"AgpsAll",
                    [](WORD *l, BYTE *b) {
                        // Three TLVs in type order: server 0x10, URL 0x11 as a length byte then
                        // that many bytes, and mode 0x12.
                        return PkQmiPdsSetAGPSConfig(l, b, &kAddress, &kPort, kUrl, &kUrlLength, &kMode);
                    },
                    0x2F, eQCWWAN_ERR_NONE,
                    kServer + tlv(0x11, Bytes{6, 's', 'u', 'p', 'l', '.', 'x'}) + tlv(0x12, {0x01})},
        RequestCase{"AgpsAllPrefixed",
                    [](WORD *l, BYTE *b) {
                        // The prefixed name must produce byte-identical output to the plain
                        // packer.
                        return NUVSDKLITE_PkQmiPdsSetAGPSConfig(l, b, &kAddress, &kPort, kUrl, &kUrlLength, &kMode);
                    },
                    0x2F, eQCWWAN_ERR_NONE,
                    kServer + tlv(0x11, Bytes{6, 's', 'u', 'p', 'l', '.', 'x'}) + tlv(0x12, {0x01})},
        RequestCase{"AgpsNetworkModeOnly",
                    [](WORD *l, BYTE *b) {
                        // Only the mode is given, so only TLV 0x12 is written. The server and URL
                        // TLVs each need both of their pointers.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, nullptr, nullptr, &kMode);
                    },
                    0x2F, eQCWWAN_ERR_NONE, tlv(0x12, {0x01})},
        RequestCase{"AgpsAddressWithoutPort",
                    [](WORD *l, BYTE *b) {
                        // An address without a port writes no partial server TLV and no other TLV,
                        // which leaves the body empty.
                        return PkQmiPdsSetAGPSConfig(l, b, &kAddress, nullptr, nullptr, nullptr, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, {}},
        RequestCase{"AgpsPortWithoutAddress",
                    [](WORD *l, BYTE *b) {
                        // Port without address: the server TLV is dropped but the mode still goes.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, &kPort, nullptr, nullptr, &kMode);
                    },
                    0x2F, eQCWWAN_ERR_NONE, tlv(0x12, {0x01})},
        RequestCase{"AgpsServerOnly",
                    [](WORD *l, BYTE *b) {
                        return PkQmiPdsSetAGPSConfig(l, b, &kAddress, &kPort, nullptr, nullptr, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, kServer},
        RequestCase{"AgpsUrlLengthZero",
                    [](WORD *l, BYTE *b) {
                        // A zero length with a URL pointer still writes TLV 0x11, holding only the
                        // length byte 00.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, kUrl, &kZeroLength, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, tlv(0x11, {0x00})},
        RequestCase{"AgpsUrlOnlyItsFirstLengthBytes",
                    [](WORD *l, BYTE *b) {
                        // Length 3 takes s, u, p from the six-byte kUrl, so the packer reads
                        // exactly length bytes and no more.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, kUrl, &kShortLength, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, tlv(0x11, {3, 's', 'u', 'p'})},
        RequestCase{"AgpsUrl255",
                    [](WORD *l, BYTE *b) {
                        // Full-length URL: TLV value of 256 bytes, the length byte FF followed by
                        // all 255 letters.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, kUrl255.data(), &kMaxLength, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, tlv(0x11, Bytes{255} + Bytes(kUrl255.begin(), kUrl255.end()))},
        RequestCase{"AgpsUrlWithoutLength",
                    [](WORD *l, BYTE *b) {
                        // A URL with no length pointer writes nothing, since the length byte
                        // cannot be formed.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, kUrl, nullptr, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, {}},
        RequestCase{"AgpsLengthWithoutUrl",
                    [](WORD *l, BYTE *b) {
                        // A length with no URL pointer is also dropped, so no bytes are read from
                        // a null URL.
                        return PkQmiPdsSetAGPSConfig(l, b, nullptr, nullptr, nullptr, &kUrlLength, nullptr);
                    },
                    0x2F, eQCWWAN_ERR_NONE, {}},
        RequestCase{"ResetBothMasks",
                    [](WORD *l, BYTE *b) { return PkQmiPdsResetGPSServicedata(l, b, &kGpsMask, &kCellMask); }, 0x34,
                    eQCWWAN_ERR_NONE, tlv(0x10, le32(0x80000001)) + tlv(0x11, le32(0x00010203))},
        RequestCase{"ResetCellMaskOnly",
                    [](WORD *l, BYTE *b) { return PkQmiPdsResetGPSServicedata(l, b, nullptr, &kCellMask); }, 0x34,
                    eQCWWAN_ERR_NONE, tlv(0x11, le32(0x00010203))},
        RequestCase{"ResetGpsMaskOnly",
                    [](WORD *l, BYTE *b) { return PkQmiPdsResetGPSServicedata(l, b, &kGpsMask, nullptr); }, 0x34,
                    eQCWWAN_ERR_NONE, tlv(0x10, le32(0x80000001))},
        RequestCase{"ResetNone",
                    [](WORD *l, BYTE *b) { return PkQmiPdsResetGPSServicedata(l, b, nullptr, nullptr); }, 0x34,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Response values: up to four destinations, in the order of the response structure. Slot i is given
// when bit i of `given` is set. The default session's fix timeout is a BYTE destination (slot 1).
using Values = std::array<ULONG, 4>;
using Run = eQCWWANError (*)(BYTE *, Values &, unsigned given);

// Example: given 0b1101 and i = 1 gives nullptr, while i = 2 gives &value.
template <class T>
T *slot(T &value, unsigned given, unsigned i) {
    return ((given >> i) & 1u) ? &value : nullptr;
}

// Enabled goes to slot 0 and tracking to slot 1. The table expects nothing written unless both are
// non-null.
eQCWWANError serviceState(BYTE *m, Values &v, unsigned given) {
    QmiPdsGetServiceStateResp r{};
    r.pEnabledStatus = slot(v[0], given, 0);
    r.pTrackingStatus = slot(v[1], given, 1);
    return UpkQmiPdsGetServiceState(m, &r);
}

// Sentinel; an expected value of U means the unpacker left that slot alone.
constexpr ULONG U = 0xA5A5A5A5; // a ULONG destination that must keep what the caller put there
// BYTE sentinel for the fix timeout; the low byte of U is the same 0xA5.
constexpr ULONG B = 0xA5;       // the same for the BYTE destination

// The fix timeout field takes a BYTE, so a local byte preset to B stands in for slot 1 and is
// widened into v[1] afterwards. The other three fields point straight at ULONG slots.
eQCWWANError defaultSession(BYTE *m, Values &v, unsigned given) {
    BYTE fixTimeout = static_cast<BYTE>(B);
    QmiPdsGetDefaultTrackingSessionResp r{};
    r.pSessionOperation = slot(v[0], given, 0);
    r.pFixTimeout = slot(fixTimeout, given, 1);
    r.pFixInterval = slot(v[2], given, 2);
    r.pFixAccuracy = slot(v[3], given, 3);
    eQCWWANError rc = UpkQmiPdsGetDefaultTrackingSession(m, &r);
    // Copied whatever rc is, so an untouched timeout shows as B (0xA5), not U, in the expected
    // values.
    v[1] = fixTimeout;
    return rc;
}

// Single-slot adapter; the bits of given above bit 0 have no effect.
eQCWWANError autoTracking(BYTE *m, Values &v, unsigned given) {
    QmiPdsGetAutoTrackingStateResp r{};
    r.pAutoTrackingState = slot(v[0], given, 0);
    return UpkQmiPdsGetAutoTrackingState(m, &r);
}

eQCWWANError comPort(BYTE *m, Values &v, unsigned given) {
    QmiPdsGetComPortConfigResp r{};
    r.pComPortConfig = slot(v[0], given, 0);
    return UpkQmiPdsGetComPortConfig(m, &r);
}

// All four slots non-null; the adapters with fewer fields ignore the extra bits.
constexpr unsigned kAll = 0b1111;

struct UnpackCase {
    const char *name;
    Run run;
    Bytes received;
    // Bit mask of non-null destinations, read by slot().
    unsigned given;
    // Expected return code of the whole unpack.
    eQCWWANError rc;
    Values values; // after the unpack (slot 1 of the default session: B when untouched)
};

// Gives gtest the case name to print instead of the raw struct bytes.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class PdsUnpack : public ::testing::TestWithParam<UnpackCase> {};

// All slots start at U, so any slot the unpacker did not write still compares equal to U.
TEST_P(PdsUnpack, FillsTheGivenDestinations) {
    const UnpackCase &c = GetParam();
    Values values{U, U, U, U};
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, values, c.given); }), c.rc);
    EXPECT_EQ(values, c.values);
}

// Ten bytes: operation 2, timeout 30, interval 1000 (E8 03 00 00), accuracy 0x01020304. With every
// slot given they read back as {2, 30, 1000, 0x01020304}.
const Bytes kSession = Bytes{0x02, 30} + le32(1000) + le32(0x01020304);
// Device error 0x19 shifted by eQCWWAN_ERR_QMI_OFFSET, which is what a failure result carrying
// 0x19 is expected to return.
const eQCWWANError kQmiFailure = static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + 0x19);

// Points the table relies on. Bytes are zero-extended, not sign-extended (0x80 stays 0x80). A
// wrong value length is malformed and writes nothing. Values are still written when the result TLV
// reports a failure (0, 0 in the failure row). A TLV of another type is ignored. When any
// destination is null the TLV is skipped whole, including its length check, so a one-byte default
// session succeeds untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdsUnpack,
    ::testing::Values(
        // Service state: enabled then tracking, exactly two bytes, both destinations or none.
        UnpackCase{"ServiceState", serviceState, message(0x20, {result(), tlv(0x01, {1, 2})}), kAll,
                   eQCWWAN_ERR_NONE, {1, 2, U, U}},
        UnpackCase{"ServiceStateZeroExtended", serviceState, message(0x20, {result(), tlv(0x01, {0xFF, 0x80})}),
                   kAll, eQCWWAN_ERR_NONE, {0xFF, 0x80, U, U}},
        UnpackCase{"ServiceStateTrackingNullSkips", serviceState, message(0x20, {result(), tlv(0x01, {1, 2})}),
                   0b01, eQCWWAN_ERR_NONE, {U, U, U, U}},
        UnpackCase{"ServiceStateEnabledNullSkips", serviceState, message(0x20, {result(), tlv(0x01, {1, 2})}),
                   0b10, eQCWWAN_ERR_NONE, {U, U, U, U}},
        UnpackCase{"ServiceStateOneByte", serviceState, message(0x20, {result(), tlv(0x01, {1})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U, U}},
        UnpackCase{"ServiceStateThreeBytes", serviceState, message(0x20, {result(), tlv(0x01, {1, 2, 3})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U, U}},
        UnpackCase{"ServiceStateResultOnly", serviceState, message(0x20, {result()}), kAll, eQCWWAN_ERR_NONE,
                   {U, U, U, U}},
        UnpackCase{"ServiceStateWithQmiFailure", serviceState, message(0x20, {result(1, 0x19), tlv(0x01, {0, 0})}),
                   kAll, kQmiFailure, {0, 0, U, U}},
        UnpackCase{"ServiceStateOtherTlvIgnored", serviceState, message(0x20, {result(), tlv(0x10, {1, 2})}), kAll,
                   eQCWWAN_ERR_NONE, {U, U, U, U}},
        UnpackCase{"ServiceStateGivenAnotherMessage", serviceState, message(0x21, {result(), tlv(0x01, {1, 2})}),
                   kAll, eQCWWAN_ERR_INVALID_QMI_RSP, {U, U, U, U}},

        // Default session: operation, fix timeout, fix interval, fix accuracy; exactly ten bytes.
        UnpackCase{"DefaultSession", defaultSession, message(0x29, {result(), tlv(0x01, kSession)}), kAll,
                   eQCWWAN_ERR_NONE, {2, 30, 1000, 0x01020304}},
        UnpackCase{"DefaultSessionNineBytes", defaultSession,
                   message(0x29, {result(), tlv(0x01, Bytes(kSession.begin(), kSession.end() - 1))}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, B, U, U}},
        UnpackCase{"DefaultSessionElevenBytes", defaultSession,
                   message(0x29, {result(), tlv(0x01, kSession + Bytes{0})}), kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP,
                   {U, B, U, U}},
        UnpackCase{"DefaultSessionFixTimeoutNullSkipsAll", defaultSession,
                   message(0x29, {result(), tlv(0x01, kSession)}), 0b1101, eQCWWAN_ERR_NONE, {U, B, U, U}},
        UnpackCase{"DefaultSessionAccuracyNullSkipsAll", defaultSession,
                   message(0x29, {result(), tlv(0x01, kSession)}), 0b0111, eQCWWAN_ERR_NONE, {U, B, U, U}},
        UnpackCase{"DefaultSessionNullSkipsTheLengthCheck", defaultSession,
                   message(0x29, {result(), tlv(0x01, {1})}), 0b1110, eQCWWAN_ERR_NONE, {U, B, U, U}},

        // Automatic tracking state and port setting: exactly one byte, zero-extended.
        UnpackCase{"AutoTrackingState", autoTracking, message(0x30, {result(), tlv(0x01, {0xFF})}), 0b1,
                   eQCWWAN_ERR_NONE, {0xFF, U, U, U}},
        UnpackCase{"AutoTrackingStateTwoBytes", autoTracking, message(0x30, {result(), tlv(0x01, {1, 0})}), 0b1,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U, U}},
        UnpackCase{"AutoTrackingStateEmpty", autoTracking, message(0x30, {result(), tlv(0x01, {})}), 0b1,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U, U}},
        UnpackCase{"AutoTrackingStateNullSkips", autoTracking, message(0x30, {result(), tlv(0x01, {1, 0})}), 0,
                   eQCWWAN_ERR_NONE, {U, U, U, U}},
        UnpackCase{"ComPortConfig", comPort, message(0x32, {result(), tlv(0x01, {0x01})}), 0b1, eQCWWAN_ERR_NONE,
                   {1, U, U, U}},
        UnpackCase{"ComPortConfigTwoBytes", comPort, message(0x32, {result(), tlv(0x01, {1, 0})}), 0b1,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U, U}},
        UnpackCase{"ComPortConfigNullSkips", comPort, message(0x32, {result(), tlv(0x01, {1})}), 0,
                   eQCWWAN_ERR_NONE, {U, U, U, U}},
        UnpackCase{"ComPortConfigGivenTheAutoTrackingMessage", comPort, message(0x30, {result(), tlv(0x01, {1})}),
                   0b1, eQCWWAN_ERR_INVALID_QMI_RSP, {U, U, U, U}}),
    [](const auto &p) { return std::string(p.param.name); });

// The responses that carry the result only: each unpacker takes its own message id and reports the
// device's failure.
using ResultOnlyCase = resultonly::Case;
using resultonly::PrintTo;
// Same binding as in the OMA-DM tests: a response type and its unpacker become one stored
// function.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
constexpr auto resultOnly = resultonly::unpackInto<Resp, Upk>;

class PdsResultOnly : public ::testing::TestWithParam<ResultOnlyCase> {};

// For each message the checks are: success, then failure code 0x19 with the error recorded, then
// rejection of id + 1. For example, SetServiceState 0x21 + 1 is StartTrackingSession's 0x22.
TEST_P(PdsResultOnly, ReportsSuccessFailureAndAnotherMessage) {
    const ResultOnlyCase &c = GetParam();
    qmTlvResult results{};
    EXPECT_EQ(unpack(message(c.id, {result()}), [&](BYTE *m) { return c.run(m, &results); }), eQCWWAN_ERR_NONE);
    // The unknown TLV 0x10 precedes the result, so the unpacker must skip it rather than stop.
    EXPECT_EQ(unpack(message(c.id, {tlv(0x10, {1}), result(1, 0x19)}), [&](BYTE *m) { return c.run(m, &results); }),
              kQmiFailure);
    EXPECT_EQ(results.DeviceError, 0x19);
    EXPECT_EQ(unpack(message(static_cast<WORD>(c.id + 1), {result()}), [&](BYTE *m) { return c.run(m, &results); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

// The prefixed rows share ids and response types with their plain twins and must behave
// identically.
INSTANTIATE_TEST_SUITE_P(
    Messages, PdsResultOnly,
    ::testing::Values(
        ResultOnlyCase{"SetServiceState", 0x21, resultOnly<QmiPdsSetServiceStateResp, UpkQmiPdsSetServiceState>},
        ResultOnlyCase{"StartTrackingSession", 0x22,
                       resultOnly<QmiPdsStartTrackingSessionResp, UpkQmiPdsStartTrackingSession>},
        ResultOnlyCase{"DeterminePosition", 0x24,
                       resultOnly<QmiPdsDeterminePositionResp, UpkQmiPdsDeterminePosition>},
        ResultOnlyCase{"DeterminePositionPrefixed", 0x24,
                       resultOnly<QmiPdsDeterminePositionResp, NUVSDKLITE_UpkQmiPdsDeterminePosition>},
        ResultOnlyCase{"EndTrackingSession", 0x25,
                       resultOnly<QmiPdsEndTrackingSessionResp, UpkQmiPdsEndTrackingSession>},
        ResultOnlyCase{"InjectRelativeTime", 0x28,
                       resultOnly<QmiPdsInjectRelativeTimeRefResp, UpkQmiPdsInjectRelativeTimeRef>},
        ResultOnlyCase{"SetDefaultTrackingSession", 0x2A,
                       resultOnly<QmiPdsSetDefaultTrackingSessionResp, UpkQmiPdsSetDefaultTrackingSession>},
        ResultOnlyCase{"SetXtraParameters", 0x2C,
                       resultOnly<QmiPdsSetXtraParametersResp, UpkQmiPdsSetXtraParameters>},
        ResultOnlyCase{"ForceXtraDownload", 0x2D,
                       resultOnly<QmiPdsForceXtraDownloadResp, UpkQmiPdsForceXtraDownload>},
        ResultOnlyCase{"SetAGPSConfig", 0x2F, resultOnly<QmiPdsSetAGPSConfigResp, UpkQmiPdsSetAGPSConfig>},
        ResultOnlyCase{"SetAGPSConfigPrefixed", 0x2F,
                       resultOnly<QmiPdsSetAGPSConfigResp, NUVSDKLITE_UpkQmiPdsSetAGPSConfig>},
        ResultOnlyCase{"SetAutoTrackingState", 0x31,
                       resultOnly<QmiPdsSetAutoTrackingStateResp, UpkQmiPdsSetAutoTrackingState>},
        ResultOnlyCase{"SetComPortConfig", 0x33, resultOnly<QmiPdsSetComPortConfigResp, UpkQmiPdsSetComPortConfig>},
        ResultOnlyCase{"ResetGPSServicedata", 0x34,
                       resultOnly<QmiPdsResetGPSServicedataResp, UpkQmiPdsResetGPSServicedata>},
        ResultOnlyCase{"InjectAbsoluteTime", 0x3D,
                       resultOnly<QmiPdsInjectAbsoluteTimeRefResp, UpkQmiPdsInjectAbsoluteTimeRef>}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
