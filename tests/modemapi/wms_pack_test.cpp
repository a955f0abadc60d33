// WMS requests: the bodies the packers write, bytes out, and the arguments they refuse.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/qawms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// The string's characters without a terminator, as they appear in a TLV value.
Bytes chars(const std::string &s) { return Bytes(s.begin(), s.end()); }

// n bytes counting up from `first` (so a misplaced byte shows).
Bytes run(std::size_t n, std::uint8_t first = 0) {
    Bytes out(n);
    // The count wraps modulo 256. For kMessage300 starting at 0x40, byte 192 is 0x00 again.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

// Three hundred bytes need a length above 255: 300 = 0x012C is written as 2C 01.
Bytes kMessage300 = run(300, 0x40);
// One array serves both size cases. The 65531 case reads only its first 65531 bytes.
Bytes kMessage65532 = run(65532);

// Packed little-endian as 78 56 34 12 in TLV 0x10.
ULONG kIndex = 0x12345678;
ULONG kTag = 0x1FF; // only the low byte goes out
// Named objects, because the packers take these optional values by address.
BYTE kModeCdma = 0, kModeGw = 1, kOn = 1;

// All ten routeList slots are filled whatever n is. Slot i holds 0x10*i+1 to 0x10*i+4, so slot 1
// is 11 12 13 14. n may exceed ten to test the refusal.
smsSetRoutesReq routes(WORD n, BYTE *transferStatusReport = nullptr) {
    smsSetRoutesReq req{};
    req.numOfRoutes = n;
    for (unsigned i = 0; i < 10; ++i) {
        const auto b = static_cast<BYTE>(0x10 * i);
        req.routeList[i] = smsRouteEntry{static_cast<BYTE>(b + 1), static_cast<BYTE>(b + 2), static_cast<BYTE>(b + 3),
                                         static_cast<BYTE>(b + 4)};
    }
    // A null pointer is expected to leave TLV 0x10 out.
    req.pTransferStatusReport = transferStatusReport;
    return req;
}

// The route list TLV value of routes(n): the count, then each entry's 4 bytes.
Bytes routeListValue(WORD n) {
    // The route count comes first, as two little-endian bytes, followed by each route's four bytes
    // in slot order.
    Bytes out = le16(n);
    // Used only for n up to ten, where it matches the slots routes() filled.
    for (unsigned i = 0; i < n; ++i) {
        const auto b = static_cast<std::uint8_t>(0x10 * i);
        out = out + Bytes{static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(b + 2),
                          static_cast<std::uint8_t>(b + 3), static_cast<std::uint8_t>(b + 4)};
    }
    return out;
}

// kRoutes2 also asks for the transfer status report, with flag 1.
smsSetRoutesReq kRoutes0 = routes(0), kRoutes2 = routes(2, &kOn), kRoutes10 = routes(10), kRoutes11 = routes(11),
                kRoutesMax = routes(0xFFFF);

BYTE kRegTransLayer = 1, kRegNwReg = 0, kRegCallStatus = 1;
// Each set pointer adds its own TLV: transport layer 0x10, network registration 0x11, call status
// 0x12.
smsIndicationRegInfo kRegAll{&kRegTransLayer, &kRegNwReg, &kRegCallStatus};
smsIndicationRegInfo kRegNwOnly{nullptr, &kRegNwReg, nullptr};
smsIndicationRegInfo kRegNone{nullptr, nullptr, nullptr};

// Storage type 0 with no mode, so only TLV 0x01 is sent.
smsMaxStorageSizeReq kStorageUim{0x00, nullptr};
smsMaxStorageSizeReq kStorageNvGw{0x01, &kModeGw};

class WmsPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(WmsPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// TLV 0x01 carries the storage byte, the format byte, a two-byte little-endian size and the
// message. Only the low bytes of storage and format go out, so 0x101 and 0x208 give 01 and 08. A
// zero size sends the head alone, and 0xEE is never copied. A null message drops the TLV and still
// succeeds. A size of 65532 is refused outright, while 65531 fails only for buffer space.
INSTANTIATE_TEST_SUITE_P(
    RawWrite, WmsPack,
    ::testing::Values(
        RequestCase{"ThreeBytes",
                    [](WORD *l, BYTE *b) {
                        // Static storage gives the captureless lambda a non-const array to pass.
                        static BYTE pdu[] = {0xAA, 0xBB, 0xCC};
                        return PkQmiSmsRawWrite(l, b, 1, 6, 3, pdu);
                    },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x06, 0x03, 0x00, 0xAA, 0xBB, 0xCC})},
        RequestCase{"StorageAndFormatLowBytes",
                    [](WORD *l, BYTE *b) {
                        static BYTE pdu[] = {0x5A};
                        return PkQmiSmsRawWrite(l, b, 0x101, 0x208, 1, pdu);
                    },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x08, 0x01, 0x00, 0x5A})},
        RequestCase{"EmptyMessageIsTheHeadAlone",
                    [](WORD *l, BYTE *b) {
                        static BYTE pdu[] = {0xEE};
                        return PkQmiSmsRawWrite(l, b, 0, 6, 0, pdu);
                    },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0x06, 0x00, 0x00})},
        RequestCase{"NullMessageLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiSmsRawWrite(l, b, 1, 6, 3, nullptr); }, 0x21,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"MessageOf300BytesTwoByteLengths",
                    [](WORD *l, BYTE *b) { return PkQmiSmsRawWrite(l, b, 1, 6, 300, kMessage300.data()); }, 0x21,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x01, 0x06, 0x2C, 0x01} + kMessage300)},
        // 65531 passes the argument check; it is only the request buffer that cannot hold it.
        RequestCase{"Size65531OutgrowsTheRequestBuffer",
                    [](WORD *l, BYTE *b) { return PkQmiSmsRawWrite(l, b, 1, 6, 65531, kMessage65532.data()); }, 0x21,
                    eQCWWAN_ERR_BUFFER_SZ, {}},
        RequestCase{"Size65532CannotBeFramed",
                    [](WORD *l, BYTE *b) { return PkQmiSmsRawWrite(l, b, 1, 6, 65532, kMessage65532.data()); }, 0x21,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        // Its length word would read 3 while 65539 bytes follow; nothing of the message is read.
        RequestCase{"Size65539WouldWrapTheLengthWord",
                    [](WORD *l, BYTE *b) {
                        static BYTE pdu[] = {0x01, 0x02, 0x03};
                        // 0x10003 is 65539. Cut to sixteen bits, it would read 0x0003.
                        return PkQmiSmsRawWrite(l, b, 1, 6, 0x10003, pdu);
                    },
                    0x21, eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Delete always sends the storage low byte. Index (four bytes), tag (low byte only) and mode are
// each added as TLV 0x10, 0x11 and 0x12 only when their pointer is set. ModifyTag packs storage,
// the four-byte little-endian index and the tag low byte into six bytes: 0x0A0B0C0D and 0x203 give
// 0D 0C 0B 0A and 03. A mode is added as TLV 0x10.
INSTANTIATE_TEST_SUITE_P(
    DeleteAndModifyTag, WmsPack,
    ::testing::Values(
        RequestCase{"DeleteStorageOnly",
                    [](WORD *l, BYTE *b) { return PkQmiSmsDelete(l, b, 0x101, nullptr, nullptr, nullptr); }, 0x24,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
        RequestCase{"DeleteEverything",
                    [](WORD *l, BYTE *b) { return PkQmiSmsDelete(l, b, 1, &kIndex, &kTag, &kModeGw); }, 0x24,
                    eQCWWAN_ERR_NONE,
                    tlv(0x01, {0x01}) + tlv(0x10, {0x78, 0x56, 0x34, 0x12}) + tlv(0x11, {0xFF}) + tlv(0x12, {0x01})},
        RequestCase{"DeleteByTagInMode",
                    [](WORD *l, BYTE *b) { return PkQmiSmsDelete(l, b, 0, nullptr, &kTag, &kModeCdma); }, 0x24,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00}) + tlv(0x11, {0xFF}) + tlv(0x12, {0x00})},
        RequestCase{"ModifyTagSixBytes",
                    [](WORD *l, BYTE *b) { return PkQmiSmsModifyTag(l, b, 0x101, 0x0A0B0C0D, 0x203, nullptr); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x03})},
        RequestCase{"ModifyTagWithMode",
                    [](WORD *l, BYTE *b) { return PkQmiSmsModifyTag(l, b, 1, 7, 0, &kModeGw); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x07, 0x00, 0x00, 0x00, 0x00}) + tlv(0x10, {0x01})}),
    [](const auto &p) { return std::string(p.param.name); });

// Address and type go out as their characters alone. An empty or null type drops TLV 0x10, and an
// empty address drops TLV 0x01. A null address, however, is refused with nothing written.
INSTANTIATE_TEST_SUITE_P(
    SmscAddress, WmsPack,
    ::testing::Values(
        RequestCase{"AddressAndTypeAsBareCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetSMSCAddress(l, b, cstr("+447785016005"), cstr("145")); },
                    0x35, eQCWWAN_ERR_NONE, tlv(0x01, chars("+447785016005")) + tlv(0x10, chars("145"))},
        RequestCase{"EmptyTypeLeavesItsTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetSMSCAddress(l, b, cstr("+4412"), cstr("")); }, 0x35,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars("+4412"))},
        RequestCase{"NullTypeLeavesItsTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetSMSCAddress(l, b, cstr("+4412"), nullptr); }, 0x35,
                    eQCWWAN_ERR_NONE, tlv(0x01, chars("+4412"))},
        RequestCase{"EmptyAddressLeavesItsTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetSMSCAddress(l, b, cstr(""), cstr("129")); }, 0x35,
                    eQCWWAN_ERR_NONE, tlv(0x10, chars("129"))},
        RequestCase{"NullAddressIsRefused",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetSMSCAddress(l, b, nullptr, cstr("145")); }, 0x35,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"GetAddressHasNoTlv", [](WORD *l, BYTE *b) { return PkQmiSmsGetSMSCAddress(l, b); }, 0x34,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// A null request packs an empty body, and zero routes send only the count. Counts of eleven and
// 0xFFFF are refused. The NUVSDKLITE_ variant is held to the same body and the same refusal.
INSTANTIATE_TEST_SUITE_P(
    Routes, WmsPack,
    ::testing::Values(
        RequestCase{"NullRequestEmptyBody",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetRoutes(l, b, nullptr); }, 0x32, eQCWWAN_ERR_NONE, {}},
        RequestCase{"NoRoutesOnlyTheCount",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetRoutes(l, b, &kRoutes0); }, 0x32, eQCWWAN_ERR_NONE,
                    tlv(0x01, {0x00, 0x00})},
        RequestCase{"TwoRoutesAndStatusReport",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiSmsZEKASetRoutes(l, b, &kRoutes2); }, 0x32,
                    eQCWWAN_ERR_NONE, tlv(0x01, routeListValue(2)) + tlv(0x10, {0x01})},
        RequestCase{"TenRoutesFillTheList",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetRoutes(l, b, &kRoutes10); }, 0x32, eQCWWAN_ERR_NONE,
                    tlv(0x01, routeListValue(10))},
        RequestCase{"ElevenRoutesRefused",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetRoutes(l, b, &kRoutes11); }, 0x32,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"CountFFFFRefused",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiSmsZEKASetRoutes(l, b, &kRoutesMax); }, 0x32,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Broadcast activation sends its two values as single bytes in one TLV. Null
// indication-registration or storage requests are refused, while a request with no fields set
// sends an empty body.
INSTANTIATE_TEST_SUITE_P(
    Settings, WmsPack,
    ::testing::Values(
        RequestCase{"BroadcastActivation",
                    [](WORD *l, BYTE *b) { return PkQmiSmsSetBroadcastActivation(l, b, 1, 0); }, 0x3C,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x00})},
        RequestCase{"IndicationRegAllThree",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetIndicationReg(l, b, &kRegAll); }, 0x47,
                    eQCWWAN_ERR_NONE, tlv(0x10, {0x01}) + tlv(0x11, {0x00}) + tlv(0x12, {0x01})},
        RequestCase{"IndicationRegOneOfThree",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetIndicationReg(l, b, &kRegNwOnly); }, 0x47,
                    eQCWWAN_ERR_NONE, tlv(0x11, {0x00})},
        RequestCase{"IndicationRegNoneGiven",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetIndicationReg(l, b, &kRegNone); }, 0x47,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"IndicationRegNullRefused",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKASetIndicationReg(l, b, nullptr); }, 0x47,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"MaxStorageTypeOnly",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKAGetMaxStorageSize(l, b, &kStorageUim); }, 0x36,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00})},
        RequestCase{"MaxStorageTypeAndMode",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKAGetMaxStorageSize(l, b, &kStorageNvGw); }, 0x36,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x10, {0x01})},
        RequestCase{"MaxStorageNullRefused",
                    [](WORD *l, BYTE *b) { return PkQmiSmsZEKAGetMaxStorageSize(l, b, nullptr); }, 0x36,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Stringizes the packer's name into the case name, and expects a body with no TLVs.
#define QUERY(fn, id) RequestCase{#fn, [](WORD *l, BYTE *b) { return fn(l, b); }, id, eQCWWAN_ERR_NONE, {}}
// Both message-waiting packers are expected to use message id 0x43.
INSTANTIATE_TEST_SUITE_P(Queries, WmsPack,
                         ::testing::Values(QUERY(PkQmiSmsZEKAGetMessageWaiting, 0x43),
                                           QUERY(NUVSDKLITE_PkQmiSmsZEKAGetMessageWaiting, 0x43),
                                           QUERY(PkQmiSmsZEKAGetIndicationReg, 0x4D),
                                           QUERY(PkQmiSmsZEKAGetTransLayerInfo, 0x48),
                                           QUERY(PkQmiSmsZEKAGetTransNWRegInfo, 0x4A),
                                           QUERY(PkQmiSmsZEKAGetMessageProtocol, 0x30)),
                         [](const auto &p) { return std::string(p.param.name); });
#undef QUERY

} // namespace
