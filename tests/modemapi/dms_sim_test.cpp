// DMS card security messages: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "modemapi/qadmssim.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// 255 is the longest code a count byte can describe; every packer here refuses the 256-character
// code with eQCWWAN_ERR_INVALID_ARG.
const std::string kCode255(255, '7');
const std::string kCode256(256, '7');


// A code as it goes on the wire: length byte, then the characters without the NUL.
Bytes counted(const std::string &s) {
    // The count is cut to eight bits, so this is only right for strings of at most 255 characters;
    // kCode256 would get a count of 0.
    return Bytes{static_cast<std::uint8_t>(s.size())} + Bytes(s.begin(), s.end());
}

// Same RequestCase layout as in the identity tests: name, packer call, message id, expected return
// code and expected TLV bytes.
class DmsSimPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(DmsSimPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Selectors and ids go out as their low byte only (0x102 becomes 0x02, 0x104 becomes 0x04),
// followed by each code as counted(). VerifyPin with 1234 is one id byte, one count byte and four
// characters, a TLV length of 6. UnblockPin sends the PUK and then the new PIN, 1 + 9 + 5 = 15
// bytes. Any null code pointer leaves the TLV out and still returns eQCWWAN_ERR_NONE, and card
// state has no TLV at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsSimPack,
    ::testing::Values(
        RequestCase{"SetPinProtection",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetPINProtection(l, b, 1, 1, cstr("1234")); }, 0x27,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x01, 0x01} + counted("1234"))},
        RequestCase{"SetPinProtectionSelectorsLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetPINProtection(l, b, 0x102, 0x100, cstr("12")); },
                    0x27, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x02, 0x00} + counted("12"))},
        RequestCase{"SetPinProtectionWithoutPin",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetPINProtection(l, b, 1, 0, nullptr); }, 0x27,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetPinProtectionPin256",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetPINProtection(l, b, 1, 0, cstr(kCode256)); }, 0x27,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"VerifyPin", [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 1, cstr("1234")); }, 0x28,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x06, 0x00, 0x01, 0x04, '1', '2', '3', '4'}},
        RequestCase{"VerifyPinIdLow8Bits",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 0x102, cstr("0000")); },
                    0x28, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x02} + counted("0000"))},
        RequestCase{"VerifyEmptyPin", [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 1, cstr("")); }, 0x28,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x00})},
        RequestCase{"VerifyWithoutPin", [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 1, nullptr); }, 0x28,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"VerifyPin255", [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 1, cstr(kCode255)); },
                    0x28, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x01} + counted(kCode255))},
        RequestCase{"VerifyPin256", [](WORD *l, BYTE *b) { return PkQmiDmsUIMVerifyPIN(l, b, 1, cstr(kCode256)); },
                    0x28, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"UnblockPin",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 1, cstr("12345678"), cstr("4321")); },
                    0x29, eQCWWAN_ERR_NONE,
                    Bytes{0x01, 0x0F, 0x00, 0x01, 0x08, '1', '2', '3', '4', '5', '6', '7', '8', 0x04, '4', '3', '2',
                          '1'}},
        RequestCase{"UnblockPinWithoutNewPin",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 1, cstr("12345678"), nullptr); }, 0x29,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"UnblockPinWithoutPuk",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 1, nullptr, cstr("4321")); }, 0x29,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"UnblockPinBoth255", // a value of 513 bytes: the TLV length takes both bytes
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 2, cstr(kCode255), cstr(kCode255)); },
                    0x29, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x02} + counted(kCode255) + counted(kCode255))},
        RequestCase{"UnblockPinPuk256",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 1, cstr(kCode256), cstr("4321")); }, 0x29,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"UnblockPinNewPin256",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockPIN(l, b, 1, cstr("12345678"), cstr(kCode256)); },
                    0x29, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"CkStatusFacility3", [](WORD *l, BYTE *b) { return PkQmiDmsUIMGetCkStatus(l, b, 3); }, 0x40,
                    eQCWWAN_ERR_NONE, Bytes{0x01, 0x01, 0x00, 0x03}},
        RequestCase{"CkStatusFacilityLow8Bits", [](WORD *l, BYTE *b) { return PkQmiDmsUIMGetCkStatus(l, b, 0x104); },
                    0x40, eQCWWAN_ERR_NONE, tlv(0x01, {0x04})},
        RequestCase{"SetCkProtection",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetCkProtection(l, b, 1, 0, cstr("ck")); }, 0x41,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x01, 0x00} + counted("ck"))},
        RequestCase{"SetCkProtectionWithoutKey",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetCkProtection(l, b, 1, 0, nullptr); }, 0x41,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetCkProtectionKey256",
                    [](WORD *l, BYTE *b) { return PkQmiDmsUIMSetCkProtection(l, b, 1, 0, cstr(kCode256)); }, 0x41,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"UnblockCk", [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockCk(l, b, 2, cstr("abcd")); }, 0x42,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x02} + counted("abcd"))},
        RequestCase{"UnblockCkWithoutKey", [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockCk(l, b, 2, nullptr); },
                    0x42, eQCWWAN_ERR_NONE, {}},
        RequestCase{"UnblockCkKey256", [](WORD *l, BYTE *b) { return PkQmiDmsUIMUnblockCk(l, b, 2, cstr(kCode256)); },
                    0x42, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"CardState", [](WORD *l, BYTE *b) { return PkQmiDmsUIMGetState(l, b); }, 0x44, eQCWWAN_ERR_NONE,
                    {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Up to three ULONG destinations per message, in the order of its response structure; a slot left
// null is a destination the caller does not want.
using Slots = std::array<ULONG *, 3>;
using Run = eQCWWANError (*)(BYTE *, const Slots &);

// The three PIN responses share the member names for their two retry counters, so one template
// fills slots 0 and 1 and ignores slot 2.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError retriesPair(BYTE *m, const Slots &s) {
    // Value-initialised, so any destination the slots do not set stays null.
    Resp r{};
    r.pVerifyRetriesLeft = s[0];
    r.pUnblockRetriesLeft = s[1];
    return Upk(m, &r);
}
// Function pointers to the instantiations, so cases can hold them as Run values beside the
// hand-written wrappers.
constexpr Run kSetPinProt = retriesPair<QmiDmsUIMSetPINProtectionResp, UpkQmiDmsUIMSetPINProtection>;
constexpr Run kVerifyPin = retriesPair<QmiDmsUIMVerifyPINResp, UpkQmiDmsUIMVerifyPIN>;
constexpr Run kUnblockPin = retriesPair<QmiDmsUIMUnblockPINResp, UpkQmiDmsUIMUnblockPIN>;

// Slots follow the order of the response structure: facility status, verify retries, unblock
// retries.
eQCWWANError ckStatus(BYTE *m, const Slots &s) {
    QmiDmsUIMGetCkStatusResp r{};
    r.pFacilityStatus = s[0];
    r.pVerifyRetriesLeft = s[1];
    r.pUnblockRetriesLeft = s[2];
    return UpkQmiDmsUIMGetCkStatus(m, &r);
}
// Only verify retries go in slot 0 here.
eQCWWANError setCk(BYTE *m, const Slots &s) {
    QmiDmsUIMSetCkProtectionResp r{};
    r.pVerifyRetriesLeft = s[0];
    return UpkQmiDmsUIMSetCkProtection(m, &r);
}
// Slot 0 here is the unblock counter, not verify retries.
eQCWWANError unblockCk(BYTE *m, const Slots &s) {
    QmiDmsUIMUnblockCkResp r{};
    r.pUnblockRetriesLeft = s[0];
    return UpkQmiDmsUIMUnblockCk(m, &r);
}
// Slot 0 receives the card state.
eQCWWANError cardState(BYTE *m, const Slots &s) {
    QmiDmsUIMGetStateResp r{};
    r.pUIMState = s[0];
    return UpkQmiDmsUIMGetState(m, &r);
}

constexpr ULONG U = 0xA5A5A5A5; // a destination that must keep what the caller put there
// Masks for UnpackCase::given; kFirst | kSecond gives two of the three slots.
constexpr unsigned kAll = 0b111, kFirst = 0b001, kSecond = 0b010, kNone = 0;

struct UnpackCase {
    const char *name;
    // One of the wrappers above; it sets the slots and unpacks the message.
    Run run;
    Bytes received;
    unsigned given; // bit i: slot i is given
    eQCWWANError rc;
    // The three slot values expected afterwards, with U where a slot must keep its preset.
    std::array<ULONG, 3> values;
};

// Lets GoogleTest print a failing case by its name instead of dumping the structure's bytes.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class DmsSimUnpack : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(DmsSimUnpack, FillsTheGivenDestinations) {
    const UnpackCase &c = GetParam();
    // Every slot starts at U, given or not, so any unexpected write shows in the comparison.
    std::array<ULONG, 3> values{U, U, U};
    Slots slots{};
    // Bit i of given decides whether slot i points at values[i] or is null; 0b101 would give slots
    // 0 and 2.
    for (unsigned i = 0; i < 3; ++i) slots[i] = ((c.given >> i) & 1u) ? &values[i] : nullptr;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, slots); }), c.rc);
    // Compares all three values, so a write to a slot that was not given, or that the message does
    // not use, fails the case too.
    EXPECT_EQ(values, c.values);
}

// A value one byte short fills the counters it covers and then returns
// eQCWWAN_ERR_MALFORMED_QMI_RSP, and that code wins over a QMI failure in the same message.
// Failures 0x0C and 0x23 come back as eQCWWAN_ERR_QMI_INCORRECT_PIN and
// eQCWWAN_ERR_QMI_PIN_BLOCKED and still deliver the counters, whether the result TLV comes first
// or last. A longer value is read from its start, and a response under another message id is
// refused with eQCWWAN_ERR_INVALID_QMI_RSP. With a null destination, card state skips its length
// check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsSimUnpack,
    ::testing::Values(
        // PIN retries: verify then unblock, one byte each, both destinations or none.
        UnpackCase{"SetPinProtRetries", kSetPinProt, message(0x27, {result(), tlv(0x10, {3, 10})}), kAll,
                   eQCWWAN_ERR_NONE, {3, 10, U}},
        UnpackCase{"VerifyRetries", kVerifyPin, message(0x28, {result(), tlv(0x10, {3, 10})}), kAll, eQCWWAN_ERR_NONE,
                   {3, 10, U}},
        UnpackCase{"UnblockPinRetries", kUnblockPin, message(0x29, {result(), tlv(0x10, {0, 9})}), kAll,
                   eQCWWAN_ERR_NONE, {0, 9, U}},
        UnpackCase{"RetriesZeroExtended", kVerifyPin, message(0x28, {result(), tlv(0x10, {0xFF, 0x80})}), kAll,
                   eQCWWAN_ERR_NONE, {0xFF, 0x80, U}},
        UnpackCase{"VerifyOnlyVerifyGivenSkips", kVerifyPin, message(0x28, {result(), tlv(0x10, {3, 10})}), kFirst,
                   eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"UnblockPinOnlyUnblockGivenSkips", kUnblockPin, message(0x29, {result(), tlv(0x10, {3, 10})}),
                   kSecond, eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"SetPinProtOnlyVerifyGivenSkipsEvenATruncatedValue", kSetPinProt,
                   message(0x27, {result(), tlv(0x10, {3})}), kFirst, eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"VerifyTruncatedRetries", kVerifyPin, message(0x28, {result(), tlv(0x10, {3})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {3, U, U}},
        UnpackCase{"UnblockPinEmptyRetries", kUnblockPin, message(0x29, {result(), tlv(0x10, {})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U}},
        UnpackCase{"VerifyLongerRetriesReadFromTheStart", kVerifyPin,
                   message(0x28, {result(), tlv(0x10, {3, 10, 99})}), kAll, eQCWWAN_ERR_NONE, {3, 10, U}},
        UnpackCase{"VerifyIncorrectPinStillGivesRetries", kVerifyPin,
                   message(0x28, {result(1, 0x0C), tlv(0x10, {2, 10})}), kAll, eQCWWAN_ERR_QMI_INCORRECT_PIN,
                   {2, 10, U}},
        UnpackCase{"SetPinProtFailureBeforeResultTlv", kSetPinProt,
                   message(0x27, {tlv(0x10, {1, 10}), result(1, 0x0C)}), kAll, eQCWWAN_ERR_QMI_INCORRECT_PIN,
                   {1, 10, U}},
        UnpackCase{"UnblockPinBlockedStillGivesRetries", kUnblockPin,
                   message(0x29, {result(1, 0x23), tlv(0x10, {0, 4})}), kAll, eQCWWAN_ERR_QMI_PIN_BLOCKED, {0, 4, U}},
        UnpackCase{"TruncatedRetriesWinOverTheQmiFailure", kVerifyPin,
                   message(0x28, {result(1, 0x0C), tlv(0x10, {2})}), kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP, {2, U, U}},
        UnpackCase{"VerifyResultOnly", kVerifyPin, message(0x28, {result()}), kAll, eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"VerifyGivenAnotherMessage", kVerifyPin, message(0x29, {result(), tlv(0x10, {3, 10})}), kAll,
                   eQCWWAN_ERR_INVALID_QMI_RSP, {U, U, U}},

        // Control key status: status, verify, unblock in TLV 0x11 only, all three or none.
        UnpackCase{"CkStatusOnTlv11", ckStatus, message(0x40, {result(), tlv(0x11, {1, 3, 10})}), kAll,
                   eQCWWAN_ERR_NONE, {1, 3, 10}},
        UnpackCase{"CkStatusTlv01Ignored", ckStatus, message(0x40, {result(), tlv(0x01, {1, 3, 10})}), kAll,
                   eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"CkStatusTlv10Ignored", ckStatus, message(0x40, {result(), tlv(0x10, {1, 3, 10})}), kAll,
                   eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"CkStatusTwoOfThreeGivenSkips", ckStatus, message(0x40, {result(), tlv(0x11, {1, 3, 10})}),
                   kFirst | kSecond, eQCWWAN_ERR_NONE, {U, U, U}},
        UnpackCase{"CkStatusTruncated", ckStatus, message(0x40, {result(), tlv(0x11, {1, 3})}), kAll,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {1, 3, U}},

        // Control key protection and unblock: one retries byte.
        UnpackCase{"SetCkVerifyRetries", setCk, message(0x41, {result(), tlv(0x10, {5})}), kFirst, eQCWWAN_ERR_NONE,
                   {5, U, U}},
        UnpackCase{"SetCkEmptyRetries", setCk, message(0x41, {result(), tlv(0x10, {})}), kFirst,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U}},
        UnpackCase{"UnblockCkRetries", unblockCk, message(0x42, {result(), tlv(0x10, {7})}), kFirst,
                   eQCWWAN_ERR_NONE, {7, U, U}},
        UnpackCase{"UnblockCkNullSkips", unblockCk, message(0x42, {result(), tlv(0x10, {})}), kNone,
                   eQCWWAN_ERR_NONE, {U, U, U}},

        // Card state: exactly one byte in TLV 0x01.
        UnpackCase{"CardState", cardState, message(0x44, {result(), tlv(0x01, {2})}), kFirst, eQCWWAN_ERR_NONE,
                   {2, U, U}},
        UnpackCase{"CardStateTwoBytes", cardState, message(0x44, {result(), tlv(0x01, {2, 0})}), kFirst,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U}},
        UnpackCase{"CardStateEmpty", cardState, message(0x44, {result(), tlv(0x01, {})}), kFirst,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U}},
        UnpackCase{"CardStateNullSkipsTheLengthCheck", cardState, message(0x44, {result(), tlv(0x01, {2, 0})}),
                   kNone, eQCWWAN_ERR_NONE, {U, U, U}}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
