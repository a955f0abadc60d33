// DMS device identity and state: text and scalar responses, bytes in and what the caller gets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>

#include "modemapi/qadms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

static_assert(offsetof(QmiDmsGetDeviceModelIDResp, pString) < offsetof(QmiDmsGetDeviceModelIDResp, stringSize),
              "the model response puts the buffer before its size");

// The characters of s with no terminator, as they sit in a TLV value.
Bytes chars(const std::string &s) { return Bytes(s.begin(), s.end()); }

// ---- Texts ----

// One text destination of a response: unpacks `message` with only this destination given.
struct TextField {
    const char *name;
    WORD id;
    // The TLV type that carries this text inside the response to id; several fields share an id
    // and differ only here.
    BYTE type;
    // Unpacks the whole message with buf and room as the only destination set.
    eQCWWANError (*unpack)(BYTE *message, CHAR *buf, BYTE room);
};

// Unpacks with only the destination at Buf (room at Size) given.
template <class Resp, BYTE Resp::*Size, CHAR *Resp::*Buf, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError textOnly(BYTE *m, CHAR *buf, BYTE room) {
    // Value-initialised, so every other destination pointer is null and its size zero. Only the
    // field under test can be written, even in a response that holds several texts.
    Resp r{};
    // room is all the space the unpacker may use, terminator included, as the CutToTheRoom
    // scenario shows.
    r.*Size = room;
    r.*Buf = buf;
    return Upk(m, &r);
}

// Turns member names into member pointers, so each row picks its size and buffer members without a
// hand-written wrapper.
#define TEXT_FIELD(name, id, type, Resp, size, buf, upk)                                                               \
    { name, id, type, textOnly<Resp, &Resp::size, &Resp::buf, upk> }

// Thirteen destinations. Ids 0x23, 0x24 and 0x25 each appear more than once, told apart by TLV
// type, and every row is run against every scenario.
const TextField kTextFields[] = {
    TEXT_FIELD("Manufacturer", 0x21, 0x01, QmiDmsGetDeviceMfrResp, stringSize, pString, UpkQmiDmsGetDeviceMfr),
    TEXT_FIELD("Model", 0x22, 0x01, QmiDmsGetDeviceModelIDResp, stringSize, pString, UpkQmiDmsGetDeviceModelID),
    TEXT_FIELD("AmssRevision", 0x23, 0x01, QmiDmsGetDeviceRevIDResp, amssSize, pAMSSString, UpkQmiDmsGetDeviceRevID),
    TEXT_FIELD("BootRevision", 0x23, 0x10, QmiDmsGetDeviceRevIDResp, bootSize, pBootString, UpkQmiDmsGetDeviceRevID),
    TEXT_FIELD("PriRevision", 0x23, 0x11, QmiDmsGetDeviceRevIDResp, priSize, pPRIString, UpkQmiDmsGetDeviceRevID),
    TEXT_FIELD("VoiceNumber", 0x24, 0x01, QmiDmsGetMSISDNResp, voiceNumberSize, pVoiceNumber, UpkQmiDmsGetMSISDN),
    TEXT_FIELD("Min", 0x24, 0x10, QmiDmsGetMSISDNResp, minSize, pMIN, UpkQmiDmsGetMSISDN),
    TEXT_FIELD("Esn", 0x25, 0x10, QmiDmsGetDeviceSerialNumbersResp, esnSize, pESNString,
               UpkQmiDmsGetDeviceSerialNumbers),
    TEXT_FIELD("Imei", 0x25, 0x11, QmiDmsGetDeviceSerialNumbersResp, imeiSize, pIMEIString,
               UpkQmiDmsGetDeviceSerialNumbers),
    TEXT_FIELD("Meid", 0x25, 0x12, QmiDmsGetDeviceSerialNumbersResp, meidSize, pMEIDString,
               UpkQmiDmsGetDeviceSerialNumbers),
    TEXT_FIELD("HardwareRevision", 0x2C, 0x01, QmiDmsGetDeviceHardwareRevResp, stringSize, pString,
               UpkQmiDmsGetDeviceHardwareRev),
    TEXT_FIELD("Iccid", 0x3C, 0x01, QmiDmsUIMGetICCIDResp, stringSize, pString, UpkQmiDmsUIMGetICCID),
    TEXT_FIELD("Imsi", 0x43, 0x01, QmiDmsUIMGetIMSIResp, stringSize, pString, UpkQmiDmsUIMGetIMSI),
};

struct TextScenario {
    const char *name;
    bool present;     // the response carries the TLV
    Bytes value;      // its value
    BYTE room;        // the size member
    bool nullBuffer;  // the buffer pointer left null
    const char *text; // what the buffer holds afterwards; null: untouched
};

// 15 digits into a room of 8 leave 7 digits and a NUL, and 7 characters fit a room of 8 exactly.
// The copy stops at an embedded zero byte, giving AB. A room of zero, a null buffer or a missing
// TLV each leave the buffer as it was and still return success.
const TextScenario kTextScenarios[] = {
    {"Whole", true, chars("MC7455"), 16, false, "MC7455"},
    {"CutToTheRoom", true, chars("351234567890123"), 8, false, "3512345"},
    {"ExactlyTheRoom", true, chars("1234567"), 8, false, "1234567"},
    {"EmptyValue", true, {}, 16, false, ""},
    {"StopsAtAnEmbeddedNul", true, {'A', 'B', 0, 'C'}, 16, false, "AB"},
    {"RoomZeroSkips", true, chars("MC7455"), 0, false, nullptr},
    {"NullBufferSkips", true, chars("MC7455"), 16, true, nullptr},
    {"AbsentLeavesTheBuffer", false, {}, 16, false, nullptr},
};

// Fills the buffer before unpacking, so every byte the unpacker writes, including one past the
// terminator, shows up as a change.
constexpr CHAR kCanary = '\x5A';

class DmsIdentityText : public ::testing::TestWithParam<std::tuple<TextField, TextScenario>> {};

TEST_P(DmsIdentityText, CopiesWithinTheRoom) {
    const auto &[field, sc] = GetParam();
    CHAR buf[32];
    std::memset(buf, kCanary, sizeof buf);
    Bytes m = sc.present ? message(field.id, {result(), tlv(field.type, sc.value)}) : message(field.id, {result()});
    // A null buffer is passed together with a non-zero room, so the skip must come from the
    // pointer check alone.
    eQCWWANError rc = unpack(m, [&](BYTE *b) { return field.unpack(b, sc.nullBuffer ? nullptr : buf, sc.room); });
    EXPECT_EQ(rc, eQCWWAN_ERR_NONE);
    // The expected image is the canary in all 32 bytes, overwritten only by the text and its
    // terminator. For AB that is 'A', 'B', 0 and then 29 canary bytes.
    std::string expected(sizeof buf, kCanary);
    if (sc.text)
        expected.replace(0, std::strlen(sc.text) + 1, sc.text, std::strlen(sc.text) + 1);
    // Compared as 32 raw bytes rather than as a C string, so a write past the terminator still
    // fails the test.
    EXPECT_EQ(std::string(buf, sizeof buf), expected);
}

// 13 fields times 8 scenarios give 104 tests, named field_scenario, such as Imei_CutToTheRoom.
INSTANTIATE_TEST_SUITE_P(Fields, DmsIdentityText,
                         ::testing::Combine(::testing::ValuesIn(kTextFields), ::testing::ValuesIn(kTextScenarios)),
                         [](const auto &p) {
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

// Each value of a several-text response reaches its own buffer.
TEST(DmsIdentityText, RevisionsGoToTheirOwnBuffers) {
    CHAR amss[40] = {}, boot[40] = {}, pri[40] = {};
    QmiDmsGetDeviceRevIDResp r{};
    r.amssSize = sizeof amss;
    r.pAMSSString = amss;
    r.bootSize = sizeof boot;
    r.pBootString = boot;
    r.priSize = sizeof pri;
    r.pPRIString = pri;
    // The TLVs are out of type order and the result TLV sits between them, so each text must reach
    // its buffer by type, not by position.
    Bytes m = message(0x23, {tlv(0x11, chars("PRI 002.001")), result(), tlv(0x10, chars("BOOT 1.0")),
                             tlv(0x01, chars("SWI9X30C_02.24"))});
    ASSERT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiDmsGetDeviceRevID(b, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_STREQ(amss, "SWI9X30C_02.24");
    EXPECT_STREQ(boot, "BOOT 1.0");
    EXPECT_STREQ(pri, "PRI 002.001");
}

TEST(DmsIdentityText, QmiFailureStillFillsWhatArrived) {
    // Sixteen bytes hold the 15-digit IMEI and its terminator exactly.
    CHAR imei[16] = {};
    QmiDmsGetDeviceSerialNumbersResp r{};
    r.imeiSize = sizeof imei;
    r.pIMEIString = imei;
    // A failure result with device error 0x0F comes first, yet the IMEI after it is still copied.
    Bytes m = message(0x25, {result(1, 0x0F), tlv(0x11, chars("356789012345678"))});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiDmsGetDeviceSerialNumbers(b, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x0F);
    EXPECT_STREQ(imei, "356789012345678");
    // The failure flag from the result TLV also reaches the caller's structure.
    EXPECT_EQ(r.results.DeviceResult, 1);
}

// ---- Scalars ----

constexpr ULONGLONG kUntouched = 0xA5A5A5A5A5A5A5A5ull;

// One scalar destination: preset to kUntouched (cut to its width), unpacked with only it given
// (or none), returned widened.
struct ScalarField {
    const char *name;
    WORD id;
    BYTE type;
    ULONGLONG untouched; // kUntouched cut to the destination's width
    // Unpacks with this destination given or null, then writes the destination's final value,
    // widened, into value.
    eQCWWANError (*unpack)(BYTE *message, ULONGLONG *value, bool given);
};

// D is the destination's type; Member is a pointer to the destination-pointer member of Resp.
template <class D, class Resp, class Member, class Upk>
eQCWWANError unpackScalar(BYTE *m, ULONGLONG *value, bool given, Member member, Upk upk) {
    // The cast keeps the low bytes of kUntouched: 0xA5A5A5A5 for a ULONG, 0xA5A5 for a WORD.
    D dest = static_cast<D>(kUntouched);
    Resp r{};
    // Resp is value-initialised, so every other destination stays null whichever one is under
    // test.
    r.*member = given ? &dest : nullptr;
    eQCWWANError rc = upk(m, &r);
    *value = dest;
    return rc;
}

// Three destinations of the same 0x2D response, told apart by TLV type. All are ULONG, so
// untouched is the low four bytes of kUntouched.
const ScalarField kOperatingMode{"OperatingMode", 0x2D, 0x01, 0xA5A5A5A5u, [](BYTE *m, ULONGLONG *v, bool g) {
                                     return unpackScalar<ULONG, QmiDmsGetOperatingModeResp>(
                                         m, v, g, &QmiDmsGetOperatingModeResp::pOperatingMode,
                                         UpkQmiDmsGetOperatingMode);
                                 }};
const ScalarField kOfflineReason{"OfflineReason", 0x2D, 0x10, 0xA5A5A5A5u, [](BYTE *m, ULONGLONG *v, bool g) {
                                     return unpackScalar<ULONG, QmiDmsGetOperatingModeResp>(
                                         m, v, g, &QmiDmsGetOperatingModeResp::pOfflineReason,
                                         UpkQmiDmsGetOperatingMode);
                                 }};
const ScalarField kHardwareControlled{
    "HardwareControlledMode", 0x2D, 0x11, 0xA5A5A5A5u, [](BYTE *m, ULONGLONG *v, bool g) {
        return unpackScalar<ULONG, QmiDmsGetOperatingModeResp>(
            m, v, g, &QmiDmsGetOperatingModeResp::pHardwareControlledMode, UpkQmiDmsGetOperatingMode);
    }};
// The only 64-bit destination, so its untouched value is kUntouched in full.
const ScalarField kDeviceTime{"DeviceTime", 0x2F, 0x01, kUntouched, [](BYTE *m, ULONGLONG *v, bool g) {
                                  return unpackScalar<ULONGLONG, QmiDmsGetTimeResp>(
                                      m, v, g, &QmiDmsGetTimeResp::pTimeStamp, UpkQmiDmsGetTime);
                              }};
// A WORD destination, so its preset is cut to 0xA5A5.
const ScalarField kPrlVersion{"PrlVersion", 0x30, 0x01, 0xA5A5u, [](BYTE *m, ULONGLONG *v, bool g) {
                                  return unpackScalar<WORD, QmiDmsGetPRLVersionResp>(
                                      m, v, g, &QmiDmsGetPRLVersionResp::pPRLVersion, UpkQmiDmsGetPRLVersion);
                              }};
const ScalarField kActivationState{"ActivationState", 0x31, 0x01, 0xA5A5A5A5u, [](BYTE *m, ULONGLONG *v, bool g) {
                                       return unpackScalar<ULONG, QmiDmsGetActivationStateResp>(
                                           m, v, g, &QmiDmsGetActivationStateResp::pActivationState,
                                           UpkQmiDmsGetActivationState);
                                   }};

struct ScalarCase {
    const char *name;
    const ScalarField *field;
    Bytes value;
    eQCWWANError rc;
    ULONGLONG expected; // kUntouched: the destination keeps its preset
};

// Lets GoogleTest print a failing case by its name instead of dumping the structure's bytes.
void PrintTo(const ScalarCase &c, std::ostream *os) { *os << c.name; }

class DmsIdentityScalar : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(DmsIdentityScalar, StoresTheValueWidened) {
    const ScalarCase &c = GetParam();
    ULONGLONG value = 0;
    eQCWWANError rc = unpack(message(c.field->id, {result(), tlv(c.field->type, c.value)}),
                             [&](BYTE *m) { return c.field->unpack(m, &value, true); });
    EXPECT_EQ(rc, c.rc);
    // kUntouched in expected stands for the field's own cut preset, since a ULONG or WORD
    // destination cannot hold the full 64-bit pattern.
    EXPECT_EQ(value, c.expected == kUntouched ? c.field->untouched : c.expected);
}

// The code returned for a value shorter than the destination's width on the wire.
constexpr eQCWWANError kShort = eQCWWAN_ERR_MALFORMED_QMI_RSP;

// Operating mode and hardware-controlled mode read one byte; offline reason, PRL version and
// activation state read two; device time reads eight. All are read low byte first and
// zero-extended, so {0xFF, 0xFF} becomes 0xFFFF, and extra bytes after the operating mode are
// ignored. A value one byte short returns kShort and leaves the destination untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsIdentityScalar,
    ::testing::Values(
        ScalarCase{"OperatingModeOneByte", &kOperatingMode, {0x04}, eQCWWAN_ERR_NONE, 4},
        ScalarCase{"OperatingModeHighByteZeroExtended", &kOperatingMode, {0xFF}, eQCWWAN_ERR_NONE, 0xFF},
        ScalarCase{"OperatingModeLongerValueReadsTheFirstByte", &kOperatingMode, {0x05, 0xEE}, eQCWWAN_ERR_NONE, 5},
        ScalarCase{"OperatingModeEmpty", &kOperatingMode, {}, kShort, kUntouched},
        ScalarCase{"OfflineReasonTwoBytes", &kOfflineReason, {0x34, 0x12}, eQCWWAN_ERR_NONE, 0x1234},
        ScalarCase{"OfflineReasonCut", &kOfflineReason, {0x34}, kShort, kUntouched},
        ScalarCase{"HardwareControlledMode", &kHardwareControlled, {0x01}, eQCWWAN_ERR_NONE, 1},
        ScalarCase{"HardwareControlledModeEmpty", &kHardwareControlled, {}, kShort, kUntouched},
        ScalarCase{"DeviceTimeOne64BitValue",
                   &kDeviceTime,
                   {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
                   eQCWWAN_ERR_NONE,
                   0x0807060504030201ull},
        ScalarCase{"DeviceTimeCut", &kDeviceTime, {1, 2, 3, 4, 5, 6, 7}, kShort, kUntouched},
        ScalarCase{"PrlVersion", &kPrlVersion, {0x34, 0x12}, eQCWWAN_ERR_NONE, 0x1234},
        ScalarCase{"PrlVersionCut", &kPrlVersion, {0x34}, kShort, kUntouched},
        ScalarCase{"ActivationStateTwoBytesZeroExtended", &kActivationState, {0xFF, 0xFF}, eQCWWAN_ERR_NONE, 0xFFFF},
        ScalarCase{"ActivationStateCut", &kActivationState, {0x02}, kShort, kUntouched}),
    [](const auto &p) { return std::string(p.param.name); });

// With the destination null, an empty value returns eQCWWAN_ERR_NONE for each field, so the length
// is only checked when there is somewhere to store the value.
TEST(DmsIdentityScalar, NullDestinationSkipsEvenACutValue) {
    for (const ScalarField *f :
         {&kOperatingMode, &kOfflineReason, &kHardwareControlled, &kDeviceTime, &kPrlVersion, &kActivationState}) {
        SCOPED_TRACE(f->name);
        ULONGLONG value = 0;
        EXPECT_EQ(
            unpack(message(f->id, {result(), tlv(f->type, {})}), [&](BYTE *m) { return f->unpack(m, &value, false); }),
            eQCWWAN_ERR_NONE);
    }
}

TEST(DmsIdentityScalar, OperatingModeResponseFillsAllThree) {
    ULONG mode = 0, reason = 0, hw = 0;
    QmiDmsGetOperatingModeResp r{};
    r.pOperatingMode = &mode;
    r.pOfflineReason = &reason;
    r.pHardwareControlledMode = &hw;
    // The three TLVs arrive in reverse type order, and each still lands in its own destination.
    Bytes m = message(0x2D, {result(), tlv(0x11, {0x01}), tlv(0x10, {0x02, 0x00}), tlv(0x01, {0x06})});
    ASSERT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiDmsGetOperatingMode(b, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(mode, 6u);
    EXPECT_EQ(reason, 2u);
    EXPECT_EQ(hw, 1u);
}

} // namespace
