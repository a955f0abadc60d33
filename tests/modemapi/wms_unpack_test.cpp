// WMS responses: bytes in, the caller's destinations out. Every destination starts filled with 0xA5,
// so a byte that should not have been written shows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "modemapi/qawms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// U is the fill byte for untouched destinations, and UL is the same pattern across 32 bits, used
// for ULONG destinations.
constexpr std::uint8_t U = 0xA5; // untouched
constexpr ULONG UL = 0xA5A5A5A5;


// chars gives the string's characters without a terminating NUL, which is how values carry text on
// the wire.
Bytes chars(const std::string &s) { return Bytes(s.begin(), s.end()); }
Bytes untouched(std::size_t n) { return Bytes(n, U); }

// A case unpacks `received` into fresh destinations and returns them, as bytes, through `out`.
using Run = std::function<eQCWWANError(BYTE *, Bytes &)>;

// name labels the case, run unpacks into fresh destinations and reports them in out, received is
// the whole message, rc is the expected result, and out is the expected destination bytes.
struct UnpackCase {
    const char *name;
    Run run;
    Bytes received;
    eQCWWANError rc;
    Bytes out;
};

// PrintTo makes gtest print a failing parameter by its name instead of dumping the structure's
// bytes.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class WmsUnpack : public ::testing::TestWithParam<UnpackCase> {};

// out starts empty, and runs that give no destination never assign it, so their cases expect {}.
TEST_P(WmsUnpack, FillsTheDestinations) {
    const UnpackCase &c = GetParam();
    Bytes out;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, out); }), c.rc);
    EXPECT_EQ(out, c.out);
}

// The case name becomes the test name suffix, so every name in one instantiation must be unique
// and made of letters, digits or underscores.
auto caseName = [](const auto &p) { return std::string(p.param.name); };

const eQCWWANError kMalformed = eQCWWAN_ERR_MALFORMED_QMI_RSP;

// ---- raw write: the stored message's index, exactly 4 bytes -------------------------------------

eQCWWANError rawWrite(BYTE *m, Bytes &out) {
    // The index starts at UL, so a failed unpack is expected to report le32(UL).
    ULONG index = UL;
    QmiSmsRawWriteResp r{};
    r.pMessageIndex = &index;
    eQCWWANError rc = UpkQmiSmsRawWrite(m, &r);
    out = le32(index);
    return rc;
}

// With no index pointer the value is not checked at all: a 3-byte index still returns NONE, as
// IndexNotWanted shows.
eQCWWANError rawWriteNoIndex(BYTE *m, Bytes &) {
    QmiSmsRawWriteResp r{};
    return UpkQmiSmsRawWrite(m, &r);
}

// Only a 4-byte index is accepted; 3 or 5 bytes are malformed and leave the index untouched. A
// device error returns the code plus eQCWWAN_ERR_QMI_OFFSET, and a message id other than 0x21
// returns INVALID_QMI_RSP.
INSTANTIATE_TEST_SUITE_P(
    RawWrite, WmsUnpack,
    ::testing::Values(
        UnpackCase{"Index", rawWrite, message(0x21, {result(), tlv(0x01, le32(0x11223344))}), eQCWWAN_ERR_NONE,
                   le32(0x11223344)},
        UnpackCase{"IndexOf3Bytes", rawWrite, message(0x21, {result(), tlv(0x01, {1, 2, 3})}), kMalformed, le32(UL)},
        UnpackCase{"IndexOf5Bytes", rawWrite, message(0x21, {result(), tlv(0x01, {1, 2, 3, 4, 5})}), kMalformed,
                   le32(UL)},
        UnpackCase{"IndexNotWanted", rawWriteNoIndex, message(0x21, {result(), tlv(0x01, {1, 2, 3})}),
                   eQCWWAN_ERR_NONE, {}},
        UnpackCase{"StorageFull", rawWrite,
                   message(0x21, {result(1, eQCWWAN_ERR_QMI_DEVICE_STORAGE_FULL - eQCWWAN_ERR_QMI_OFFSET)}),
                   eQCWWAN_ERR_QMI_DEVICE_STORAGE_FULL, le32(UL)},
        UnpackCase{"OtherMessageId", rawWrite, message(0x22, {result(), tlv(0x01, le32(7))}),
                   eQCWWAN_ERR_INVALID_QMI_RSP, le32(UL)}),
    caseName);

// ---- get SMSC address: type (3 characters) + NUL, address (n characters) + NUL -----------------

// Buffers one byte larger than the module may use, so that a write past the room shows.
template <BYTE AddressSize>
eQCWWANError smsc(BYTE *m, Bytes &out) {
    // The type buffer has 3 characters, a NUL and one guard byte. The address buffer has
    // AddressSize characters, a NUL and one guard byte, so the expected output always ends in at
    // least one U.
    std::array<CHAR, 4 + 1> type;
    std::array<CHAR, AddressSize + 1 + 1> address;
    type.fill(static_cast<CHAR>(U));
    address.fill(static_cast<CHAR>(U));
    QmiSmsGetSMSCAddressResp r{};
    // addressSize counts characters only, and the NUL takes one byte beyond it, as addressOut(…,
    // room) shows.
    r.addressSize = AddressSize;
    r.pSMSCType = type.data();
    r.pSMSCAddress = address.data();
    eQCWWANError rc = UpkQmiSmsGetSMSCAddress(m, &r);
    out = Bytes(type.begin(), type.end()) + Bytes(address.begin(), address.end());
    return rc;
}

// Only one of the two pointers is given; the expected untouched(10) shows that the unpacker then
// writes neither buffer.
template <bool GiveType>
eQCWWANError smscHalfGiven(BYTE *m, Bytes &out) {
    std::array<CHAR, 5> type, address;
    type.fill(static_cast<CHAR>(U));
    address.fill(static_cast<CHAR>(U));
    QmiSmsGetSMSCAddressResp r{};
    r.addressSize = 3;
    r.pSMSCType = GiveType ? type.data() : nullptr;
    r.pSMSCAddress = GiveType ? nullptr : address.data();
    eQCWWANError rc = UpkQmiSmsGetSMSCAddress(m, &r);
    out = Bytes(type.begin(), type.end()) + Bytes(address.begin(), address.end());
    return rc;
}

Bytes smscValue(const std::string &type, const std::string &address) {
    // smscValue builds three type characters, a one-byte address length and the address
    // characters.
    return chars(type) + Bytes{static_cast<std::uint8_t>(address.size())} + chars(address);
}

// The destinations as the unpacker must leave them: text, NUL, then untouched bytes.
Bytes typeOut(const std::string &t) { return chars(t) + Bytes{0} + untouched(4 - t.size()); }
// addressOut covers the whole room + 2 buffer. For example, "+4477" in room 20 gives 5 characters,
// a NUL and 16 U bytes, 22 in all.
Bytes addressOut(const std::string &a, std::size_t room) { return chars(a) + Bytes{0} + untouched(room + 1 - a.size()); }

// 20 characters exactly fill a room of 20; 255 is the longest length a one-byte count can give.
const std::string kAddress20 = "+4477850160051234567";
const std::string kAddress255(255, '9');

// A 20-character address in room 19 is BUFFER_SZ with the type already written and all 21 address
// bytes untouched. Room 0 still takes the NUL of an empty address. When the value ends before or
// inside the type nothing is written, but when only the length byte is missing the type is already
// written.
INSTANTIATE_TEST_SUITE_P(
    SmscAddress, WmsUnpack,
    ::testing::Values(
        UnpackCase{"TypeAndAddress", smsc<20>, message(0x34, {result(), tlv(0x01, smscValue("145", "+4477"))}),
                   eQCWWAN_ERR_NONE, typeOut("145") + addressOut("+4477", 20)},
        UnpackCase{"EmptyAddress", smsc<20>, message(0x34, {result(), tlv(0x01, smscValue("129", ""))}),
                   eQCWWAN_ERR_NONE, typeOut("129") + addressOut("", 20)},
        UnpackCase{"AddressFillsTheRoom", smsc<20>, message(0x34, {result(), tlv(0x01, smscValue("145", kAddress20))}),
                   eQCWWAN_ERR_NONE, typeOut("145") + addressOut(kAddress20, 20)},
        UnpackCase{"AddressOf255", smsc<255>, message(0x34, {result(), tlv(0x01, smscValue("145", kAddress255))}),
                   eQCWWAN_ERR_NONE, typeOut("145") + addressOut(kAddress255, 255)},
        UnpackCase{"AddressOneOverTheRoom", smsc<19>,
                   message(0x34, {result(), tlv(0x01, smscValue("145", kAddress20))}), eQCWWAN_ERR_BUFFER_SZ,
                   typeOut("145") + untouched(21)},
        UnpackCase{"NoRoomButAnEmptyAddress", smsc<0>, message(0x34, {result(), tlv(0x01, smscValue("145", ""))}),
                   eQCWWAN_ERR_NONE, typeOut("145") + Bytes{0, U}},
        UnpackCase{"EmptyValue", smsc<20>, message(0x34, {result(), tlv(0x01, {})}), kMalformed,
                   untouched(5) + untouched(22)},
        UnpackCase{"TypeCutShort", smsc<20>, message(0x34, {result(), tlv(0x01, chars("14"))}), kMalformed,
                   untouched(5) + untouched(22)},
        UnpackCase{"LengthMissing", smsc<20>, message(0x34, {result(), tlv(0x01, chars("145"))}), kMalformed,
                   typeOut("145") + untouched(22)},
        // The characters that arrived are kept and terminated.
        UnpackCase{"AddressRunsPastTheValue", smsc<20>,
                   message(0x34, {result(), tlv(0x01, chars("145") + Bytes{5} + chars("+44"))}), kMalformed,
                   typeOut("145") + addressOut("+44", 20)},
        UnpackCase{"OnlyTypeGivenSkips", smscHalfGiven<true>,
                   message(0x34, {result(), tlv(0x01, smscValue("145", "+44"))}), eQCWWAN_ERR_NONE, untouched(10)},
        UnpackCase{"OnlyAddressGivenSkips", smscHalfGiven<false>,
                   message(0x34, {result(), tlv(0x01, smscValue("145", "+44"))}), eQCWWAN_ERR_NONE, untouched(10)}),
    caseName);

// Unpacking twice into one structure writes the same bytes to the same buffers, and the structure's
// pointers stay where the caller put them.
TEST(WmsSmscAddress, SecondUnpackIntoTheSameStructureWritesTheSamePlace) {
    // The CHAR arrays sit back to back, so a write past the 6-byte address (5 characters and a
    // NUL) lands in guard.
    struct Guarded {
        CHAR type[4];
        CHAR address[6];
        CHAR guard[16];
    } mem;
    std::memset(&mem, U, sizeof mem);
    QmiSmsGetSMSCAddressResp r{};
    r.addressSize = 5;
    r.pSMSCType = mem.type;
    r.pSMSCAddress = mem.address;
    const Bytes m = message(0x34, {result(), tlv(0x01, smscValue("145", "12345"))});
    // Both passes must succeed and leave both pointers as set. The guard check after the loop
    // shows that neither pass wrote past the room.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiSmsGetSMSCAddress(b, &r); }), eQCWWAN_ERR_NONE);
        EXPECT_EQ(r.pSMSCType, mem.type);
        EXPECT_EQ(r.pSMSCAddress, mem.address);
    }
    EXPECT_STREQ(mem.type, "145");
    EXPECT_STREQ(mem.address, "12345");
    EXPECT_EQ(Bytes(mem.guard, mem.guard + sizeof mem.guard), untouched(sizeof mem.guard));
}

// ---- get message waiting: count k, then k instances of 3 bytes ----------------------------------

// The whole record as bytes: count, then 255 instances.
Bytes waitingRecord(std::uint8_t count, const Bytes &instances) {
    // The count and the given instances are padded with U to the record's full size, since
    // instances beyond the count are expected to stay untouched.
    Bytes out = Bytes{count} + instances;
    out.resize(sizeof(getMsgWaitingInfo), U);
    return out;
}

template <bool Prefixed = false>
eQCWWANError waiting(BYTE *m, Bytes &out) {
    // The whole record is filled with U so any byte the unpacker writes stands out against the
    // fill.
    getMsgWaitingInfo info;
    std::memset(&info, U, sizeof info);
    QmiSmsZEKAGetMessageWaitingResp r{};
    r.pGetMsgWaitingResp = &info;
    // The NUVSDKLITE_ variant is held to the same expected bytes as the unprefixed one.
    eQCWWANError rc = Prefixed ? NUVSDKLITE_UpkQmiSmsZEKAGetMessageWaiting(m, &r) : UpkQmiSmsZEKAGetMessageWaiting(m, &r);
    const auto *p = reinterpret_cast<const std::uint8_t *>(&info);
    out.assign(p, p + sizeof info);
    return rc;
}

// With no record pointer the unpacker skips it: a count of 3 with no instances still returns NONE.
eQCWWANError waitingNoRecord(BYTE *m, Bytes &) {
    QmiSmsZEKAGetMessageWaitingResp r{};
    return UpkQmiSmsZEKAGetMessageWaiting(m, &r);
}

// Each instance's bytes depend on its position, so a misplaced instance shows; for example, i = 1
// gives {1, 1, 254}.
Bytes instances(std::size_t k) {
    Bytes out;
    for (std::size_t i = 0; i < k; ++i) {
        out = out + Bytes{static_cast<std::uint8_t>(i % 4), static_cast<std::uint8_t>(i & 1),
                          static_cast<std::uint8_t>(255 - i)};
    }
    return out;
}

// 255 instances take 1 + 765 = 766 bytes, the whole record. One more byte is BUFFER_SZ even though
// the count is satisfied, whereas two spare bytes after a single instance are ignored, so the room
// test is on the value length. Every malformed case leaves all 766 bytes untouched, so the record
// is written whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    MessageWaiting, WmsUnpack,
    ::testing::Values(
        UnpackCase{"NoInstances", waiting<>, message(0x43, {result(), tlv(0x01, {0})}), eQCWWAN_ERR_NONE,
                   waitingRecord(0, {})},
        UnpackCase{"TwoInstances", waiting<true>,
                   message(0x43, {result(), tlv(0x01, {2, 0x00, 0x01, 0x05, 0x01, 0x00, 0x00})}), eQCWWAN_ERR_NONE,
                   waitingRecord(2, {0x00, 0x01, 0x05, 0x01, 0x00, 0x00})},
        UnpackCase{"255InstancesFill766Bytes", waiting<>,
                   message(0x43, {result(), tlv(0x01, Bytes{255} + instances(255))}), eQCWWAN_ERR_NONE,
                   Bytes{255} + instances(255)},
        UnpackCase{"767BytesRefused", waiting<>,
                   message(0x43, {result(), tlv(0x01, Bytes{255} + instances(255) + Bytes{0})}),
                   eQCWWAN_ERR_BUFFER_SZ, untouched(766)},
        UnpackCase{"BytesAfterTheInstancesIgnored", waiting<>,
                   message(0x43, {result(), tlv(0x01, Bytes{1} + instances(1) + Bytes{9, 9})}), eQCWWAN_ERR_NONE,
                   waitingRecord(1, instances(1))},
        UnpackCase{"CountPastTheValue", waiting<>, message(0x43, {result(), tlv(0x01, Bytes{3} + instances(2))}),
                   kMalformed, untouched(766)},
        UnpackCase{"Count255WithOneInstance", waiting<true>,
                   message(0x43, {result(), tlv(0x01, Bytes{255} + instances(1))}), kMalformed, untouched(766)},
        UnpackCase{"InstanceCutShort", waiting<>, message(0x43, {result(), tlv(0x01, {1, 0x00, 0x01})}), kMalformed,
                   untouched(766)},
        UnpackCase{"EmptyValue", waiting<>, message(0x43, {result(), tlv(0x01, {})}), kMalformed, untouched(766)},
        UnpackCase{"NoRecordSkips", waitingNoRecord, message(0x43, {result(), tlv(0x01, {3})}), eQCWWAN_ERR_NONE,
                   {}}),
    caseName);

// ---- indication registration, transport layer and network registration --------------------------

// Which members of a container are given: bit i = member i.
template <unsigned Given>
eQCWWANError indicationReg(BYTE *m, Bytes &out) {
    // Given is a bitmask over the three members. For example, 5 sets bits 0 and 2, so only the
    // first and last members get pointers.
    std::array<BYTE, 3> v{U, U, U};
    smsIndicationRegInfo info{(Given & 1) ? &v[0] : nullptr, (Given & 2) ? &v[1] : nullptr,
                              (Given & 4) ? &v[2] : nullptr};
    QmiSmsZEKAGetIndicationRegResp r{};
    r.pIndicationRegInfo = &info;
    eQCWWANError rc = UpkQmiSmsZEKAGetIndicationReg(m, &r);
    out.assign(v.begin(), v.end());
    return rc;
}

eQCWWANError indicationRegNoContainer(BYTE *m, Bytes &) {
    QmiSmsZEKAGetIndicationRegResp r{};
    return UpkQmiSmsZEKAGetIndicationReg(m, &r);
}

template <unsigned Given>
eQCWWANError transLayer(BYTE *m, Bytes &out) {
    BYTE regInd = U;
    smsTransLayerInfo info{U, U};
    // Bit 0 gives the registration byte and bit 1 gives the two-byte info.
    smsTransLayerInfoResp container{(Given & 1) ? &regInd : nullptr, (Given & 2) ? &info : nullptr};
    QmiSmsZEKAGetTransLayerInfoResp r{};
    r.pTransLayerInfoResp = &container;
    eQCWWANError rc = UpkQmiSmsZEKAGetTransLayerInfo(m, &r);
    // The output is the registration byte, then transType and transCap, each starting at U.
    out = {regInd, info.transType, info.transCap};
    return rc;
}

eQCWWANError transLayerNoContainer(BYTE *m, Bytes &) {
    QmiSmsZEKAGetTransLayerInfoResp r{};
    return UpkQmiSmsZEKAGetTransLayerInfo(m, &r);
}

template <bool Given>
eQCWWANError nwReg(BYTE *m, Bytes &out) {
    BYTE status = U;
    smsTransNWRegInfoResp container{Given ? &status : nullptr};
    QmiSmsZEKAGetTransNWRegInfoResp r{};
    r.pTransNWRegInfoResp = &container;
    eQCWWANError rc = UpkQmiSmsZEKAGetTransNWRegInfo(m, &r);
    out = {status};
    return rc;
}

eQCWWANError nwRegNoContainer(BYTE *m, Bytes &) {
    QmiSmsZEKAGetTransNWRegInfoResp r{};
    return UpkQmiSmsZEKAGetTransNWRegInfo(m, &r);
}

// TLVs 0x10, 0x11 and 0x12 fill members 0, 1 and 2, going by the expected outputs.
const Bytes kRegAllThree = message(0x4D, {result(), tlv(0x10, {1}), tlv(0x11, {0}), tlv(0x12, {1})});

// TLV order does not matter (0x12 may come before 0x10), and a longer value gives its first byte.
// An empty value is malformed. A one-byte transport TLV still leaves 2 in transType before the
// unpack reports malformed. An absent optional TLV returns NONE and leaves its destination
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Registration, WmsUnpack,
    ::testing::Values(
        UnpackCase{"IndicationRegAllThree", indicationReg<7>, kRegAllThree, eQCWWAN_ERR_NONE, {1, 0, 1}},
        UnpackCase{"IndicationRegFirstAndLastWanted", indicationReg<5>, kRegAllThree, eQCWWAN_ERR_NONE, {1, U, 1}},
        UnpackCase{"IndicationRegMiddleAbsent", indicationReg<7>,
                   message(0x4D, {result(), tlv(0x12, {0}), tlv(0x10, {1})}), eQCWWAN_ERR_NONE, {1, U, 0}},
        UnpackCase{"IndicationRegLongerValueFirstByte", indicationReg<7>,
                   message(0x4D, {result(), tlv(0x11, {1, 9})}), eQCWWAN_ERR_NONE, {U, 1, U}},
        UnpackCase{"IndicationRegEmptyValue", indicationReg<7>, message(0x4D, {result(), tlv(0x11, {})}), kMalformed,
                   {U, U, U}},
        UnpackCase{"IndicationRegNoContainerSkips", indicationRegNoContainer, kRegAllThree, eQCWWAN_ERR_NONE, {}},
        UnpackCase{"TransLayerBoth", transLayer<3>, message(0x48, {result(), tlv(0x10, {1}), tlv(0x11, {0, 1})}),
                   eQCWWAN_ERR_NONE, {1, 0, 1}},
        UnpackCase{"TransLayerInfoNotWanted", transLayer<1>,
                   message(0x48, {result(), tlv(0x10, {1}), tlv(0x11, {0, 1})}), eQCWWAN_ERR_NONE, {1, U, U}},
        UnpackCase{"TransLayerInfoCutShort", transLayer<3>, message(0x48, {result(), tlv(0x11, {2})}), kMalformed,
                   {U, 2, U}},
        UnpackCase{"TransLayerNoContainerSkips", transLayerNoContainer,
                   message(0x48, {result(), tlv(0x10, {1}), tlv(0x11, {0, 1})}), eQCWWAN_ERR_NONE, {}},
        UnpackCase{"NwRegStatus", nwReg<true>, message(0x4A, {result(), tlv(0x10, {2})}), eQCWWAN_ERR_NONE, {2}},
        UnpackCase{"NwRegNotWanted", nwReg<false>, message(0x4A, {result(), tlv(0x10, {2})}), eQCWWAN_ERR_NONE, {U}},
        UnpackCase{"NwRegNoContainerSkips", nwRegNoContainer, message(0x4A, {result(), tlv(0x10, {2})}),
                   eQCWWAN_ERR_NONE, {}},
        UnpackCase{"NwRegResultOnly", nwReg<true>, message(0x4A, {result()}), eQCWWAN_ERR_NONE, {U}}),
    caseName);

// ---- maximum storage size and message protocol ---------------------------------------------------

eQCWWANError maxStorage(BYTE *m, Bytes &out) {
    // Both sizes start at UL so a field that was not written shows.
    smsMaxStorageSizeResp sizes{UL, UL};
    QmiSmsZEKAGetMaxStorageSizeResp r{};
    r.pMaxStorageSizeResp = &sizes;
    eQCWWANError rc = UpkQmiSmsZEKAGetmaxStorageSize(m, &r);
    out = le32(sizes.maxStorageSize) + le32(sizes.freeSlots);
    return rc;
}

eQCWWANError maxStorageNoContainer(BYTE *m, Bytes &) {
    QmiSmsZEKAGetMaxStorageSizeResp r{};
    return UpkQmiSmsZEKAGetmaxStorageSize(m, &r);
}

template <bool Given>
eQCWWANError protocol(BYTE *m, Bytes &out) {
    BYTE value = U;
    QmiSmsZEKAGetMessageProtocolResp r{};
    r.pMessageProtocol = Given ? &value : nullptr;
    eQCWWANError rc = UpkQmiSmsZEKAMessageProtocol(m, &r);
    out = {value};
    return rc;
}

// 0x000100FF checks that all four little-endian bytes are placed. A 3-byte free-slot TLV is
// malformed, but the maximum size, decoded before it, is already written as 50. A device error
// leaves the protocol byte untouched.
INSTANTIATE_TEST_SUITE_P(
    StorageAndProtocol, WmsUnpack,
    ::testing::Values(
        UnpackCase{"MaxStorageBoth", maxStorage,
                   message(0x36, {result(), tlv(0x01, le32(0x000100FF)), tlv(0x10, le32(23))}), eQCWWAN_ERR_NONE,
                   le32(0x000100FF) + le32(23)},
        UnpackCase{"MaxStorageFreeSlotsCutShort", maxStorage,
                   message(0x36, {result(), tlv(0x01, le32(50)), tlv(0x10, {1, 2, 3})}), kMalformed,
                   le32(50) + le32(UL)},
        UnpackCase{"MaxStorageNoContainerSkips", maxStorageNoContainer,
                   message(0x36, {result(), tlv(0x01, le32(50)), tlv(0x10, le32(3))}), eQCWWAN_ERR_NONE, {}},
        UnpackCase{"ProtocolCdma", protocol<true>, message(0x30, {result(), tlv(0x01, {0})}), eQCWWAN_ERR_NONE, {0}},
        UnpackCase{"ProtocolNotWantedSkips", protocol<false>, message(0x30, {result(), tlv(0x01, {1})}),
                   eQCWWAN_ERR_NONE, {U}},
        UnpackCase{"ProtocolEmptyValue", protocol<true>, message(0x30, {result(), tlv(0x01, {})}), kMalformed, {U}},
        UnpackCase{"ProtocolNotSupported", protocol<true>,
                   message(0x30, {result(1, eQCWWAN_ERR_QMI_NOT_SUPPORTED - eQCWWAN_ERR_QMI_OFFSET)}),
                   eQCWWAN_ERR_QMI_NOT_SUPPORTED, {U}}),
    caseName);

// ---- responses that carry the result only ----------------------------------------------------------

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m, Bytes &out) {
    // Resp is value-initialized, so a result TLV that was never read leaves all three fields zero.
    // The output is the TLV flag byte followed by the 16-bit result and error.
    Resp r{};
    eQCWWANError rc = Upk(m, &r);
    out = Bytes{static_cast<std::uint8_t>(r.results.TlvResultCode)} + le16(r.results.DeviceResult) +
          le16(r.results.DeviceError);
    return rc;
}

// kFilled means the result TLV was read with success. kFailedNoEntry means it was read with result
// 1 and the no-entry error relative to eQCWWAN_ERR_QMI_OFFSET. kNotRead means the fields stayed
// zero.
const Bytes kFilled = Bytes{1} + le16(0) + le16(0);
const Bytes kFailedNoEntry = Bytes{1} + le16(1) + le16(eQCWWAN_ERR_QMI_NO_ENTRY - eQCWWAN_ERR_QMI_OFFSET);
const Bytes kNotRead = Bytes{0} + le16(0) + le16(0);
const Bytes kNoEntry = result(1, eQCWWAN_ERR_QMI_NO_ENTRY - eQCWWAN_ERR_QMI_OFFSET);

// A message id that does not match the response (0x4D for set indication registration) returns
// INVALID_QMI_RSP before the result TLV is read, hence kNotRead.
INSTANTIATE_TEST_SUITE_P(
    ResultOnly, WmsUnpack,
    ::testing::Values(
        UnpackCase{"Delete", resultOnly<QmiSmsDeleteResp, UpkQmiSmsDelete>, message(0x24, {result()}),
                   eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"DeleteNoEntry", resultOnly<QmiSmsDeleteResp, UpkQmiSmsDelete>, message(0x24, {kNoEntry}),
                   eQCWWAN_ERR_QMI_NO_ENTRY, kFailedNoEntry},
        UnpackCase{"ModifyTag", resultOnly<QmiSmsModifyTagResp, UpkQmiSmsModifyTag>, message(0x23, {result()}),
                   eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"SetSmscAddress", resultOnly<QmiSmsSetSMSCAddressResp, UpkQmiSmsSetSMSCAddress>,
                   message(0x35, {kNoEntry}), eQCWWAN_ERR_QMI_NO_ENTRY, kFailedNoEntry},
        UnpackCase{"SetRoutes", resultOnly<QmiSmsZEKASetRoutesResp, UpkQmiSmsZEKASetRoutes>,
                   message(0x32, {result()}), eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"SetRoutesPrefixed", resultOnly<QmiSmsZEKASetRoutesResp, NUVSDKLITE_UpkQmiSmsZEKASetRoutes>,
                   message(0x32, {kNoEntry}), eQCWWAN_ERR_QMI_NO_ENTRY, kFailedNoEntry},
        UnpackCase{"SetBroadcastActivation",
                   resultOnly<QmiSmsSetBroadcastActivationResp, UpkQmiSmsSetBroadcastActivation>,
                   message(0x3C, {result()}), eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"SetIndicationReg", resultOnly<QmiSmsZEKASetIndicationRegResp, UpkQmiSmsZEKASetIndicationReg>,
                   message(0x47, {result()}), eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"SetIndicationRegOtherId",
                   resultOnly<QmiSmsZEKASetIndicationRegResp, UpkQmiSmsZEKASetIndicationReg>,
                   message(0x4D, {result()}), eQCWWAN_ERR_INVALID_QMI_RSP, kNotRead}),
    caseName);

} // namespace
