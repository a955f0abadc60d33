// AUDIO service: the profile and the volume table, bytes in and bytes out.
#include <gtest/gtest.h>

#include "modemapi/qaaudio.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// kGetProfile's single value is expected alone in TLV 0x13.
GetAudioProfileReq kGetProfile{7};
// Each of the five members goes into its own one-byte TLV, 0x10 to 0x14, in member order.
SetAudioProfileReq kSetProfile{1, 0, 1, 2, 5};
// The four members land in TLVs 0x10, 0x13, 0x14 and 0x20, in that order.
GetAudioVolTLBConfigReq kGetEntry{1, 2, 3, 4};
// The fifth member is a WORD, written little-endian: 0x1234 becomes 0x34, 0x12 in TLV 0x21.
SetAudioVolTLBConfigReq kSetEntry{1, 2, 3, 4, 0x1234};

class AudioRequest : public ::testing::TestWithParam<RequestCase> {};
// expectRequest runs the row's packer and checks the message id, the return code and the exact TLV
// bytes.
TEST_P(AudioRequest, PacksEveryMemberInItsTlv) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioRequest,
    ::testing::Values(
        // Get profile sends the generator alone, in 0x13 (its response has no 0x13).
        RequestCase{"GetProfileSendsOnlyTheGenerator",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetAudioProfile(l, b, &kGetProfile); }, 0x60,
                    eQCWWAN_ERR_NONE, tlv(0x13, {7})},
        RequestCase{"SetProfileFiveOneByteTlvsInOrder",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetAudioProfile(l, b, &kSetProfile); }, 0x61,
                    eQCWWAN_ERR_NONE,
                    tlv(0x10, {1}) + tlv(0x11, {0}) + tlv(0x12, {1}) + tlv(0x13, {2}) + tlv(0x14, {5})},
        RequestCase{"GetVolumeTableEntry",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetAudioVolTLBConfig(l, b, &kGetEntry); }, 0x66,
                    eQCWWAN_ERR_NONE, tlv(0x10, {1}) + tlv(0x13, {2}) + tlv(0x14, {3}) + tlv(0x20, {4})},
        RequestCase{"SetVolumeTableEntryValueAsTwoBytes",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetAudioVolTLBConfig(l, b, &kSetEntry); }, 0x67,
                    eQCWWAN_ERR_NONE,
                    tlv(0x10, {1}) + tlv(0x13, {2}) + tlv(0x14, {3}) + tlv(0x20, {4}) + tlv(0x21, {0x34, 0x12})}),
    [](const auto &p) { return std::string(p.param.name); });

// A null request is refused before anything is written: the length stays as it was.
TEST(AudioRequest, ANullRequestPacksNothing) {
    // Every request packer, including the NUVSDKLITE_ variant of set profile, is given a null
    // request.
    const std::function<eQCWWANError(WORD *, BYTE *)> packers[] = {
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetAudioProfile(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetAudioProfile(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetAudioVolTLBConfig(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetAudioVolTLBConfig(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiAudioZEKASetAudioProfile(l, b, nullptr); },
    };
    for (const auto &packer : packers) {
        Packed p = pack(packer);
        EXPECT_EQ(p.rc, eQCWWAN_ERR_INVALID_ARG);
        // The length is compared with 0xFFFF, the value a refused call is expected to leave
        // untouched.
        EXPECT_EQ(p.mlength, 0xFFFF);
    }
}

constexpr BYTE U = 0xA5; // a destination byte the unpacker must leave alone

// One unpack row: a whole received message, the expected return code, and the expected profile
// with U in every member the unpacker must not write.
struct ProfileCase {
    const char *name;
    Bytes received;
    eQCWWANError rc;
    GetAudioProfileResp expected;
};
void PrintTo(const ProfileCase &c, std::ostream *os) { *os << c.name; }

class AudioGetProfileUnpack : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(AudioGetProfileUnpack, FillsOnlyTheMembersWhoseTlvsArrived) {
    const ProfileCase &c = GetParam();
    // Every member starts as U, so any member still equal to U after unpacking was never written.
    // resp is zeroed except for the destination pointer.
    GetAudioProfileResp got{U, U, U, U};
    QmiAudioZEKAGetProfileResp resp{};
    resp.pGetAudioProfileResp = &got;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiAudioZEKAGetAudioProfile(m, &resp); }), c.rc);
    // Compared as byte lists, so a mismatch prints all four members at once.
    EXPECT_EQ(Bytes({got.Profile, got.EarMute, got.MicMute, got.Volume}),
              Bytes({c.expected.Profile, c.expected.EarMute, c.expected.MicMute, c.expected.Volume}));
}

// Order doesn't matter: 0x14 arriving before 0x10 still fills both. A failing result(1, 0x30)
// returns 1000 + 0x30 = 1072 and still stores EarMute. An empty 0x12 makes the message malformed,
// but the Profile already read from 0x10 stays. TLV 0x14 holding 4 then 9 gives Volume 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioGetProfileUnpack,
    ::testing::Values(
        ProfileCase{"All", message(0x60, {result(), tlv(0x10, {1}), tlv(0x11, {0}), tlv(0x12, {1}), tlv(0x14, {6})}),
                    eQCWWAN_ERR_NONE, {1, 0, 1, 6}},
        ProfileCase{"ProfileAndVolumeOnly", message(0x60, {result(), tlv(0x14, {6}), tlv(0x10, {2})}), eQCWWAN_ERR_NONE,
                    {2, U, U, 6}},
        ProfileCase{"AGeneratorTlvIsNotAValueOfTheResponse", message(0x60, {result(), tlv(0x13, {9})}),
                    eQCWWAN_ERR_NONE, {U, U, U, U}},
        ProfileCase{"FailureStillFillsTheValues", message(0x60, {result(1, 0x30), tlv(0x11, {1})}),
                    static_cast<eQCWWANError>(1000 + 0x30), {U, 1, U, U}},
        ProfileCase{"EmptyMicMuteStopsTheUnpack", message(0x60, {result(), tlv(0x10, {3}), tlv(0x12, {})}),
                    eQCWWAN_ERR_MALFORMED_QMI_RSP, {3, U, U, U}},
        ProfileCase{"ALongerValueIsReadFromItsStart", message(0x60, {result(), tlv(0x14, {4, 9})}), eQCWWAN_ERR_NONE,
                    {U, U, U, 4}}),
    [](const auto &p) { return std::string(p.param.name); });

// The modem decides when the TLVs arrive: a caller without a destination structure gets them
// skipped, not a crash.
TEST(AudioUnpack, WithoutADestinationStructureTheValuesAreSkipped) {
    // The destination pointer is left null, so the four values have nowhere to go. The unpack must
    // still succeed and record the result TLV, shown by TlvResultCode 1.
    QmiAudioZEKAGetProfileResp profile{};
    EXPECT_EQ(unpack(message(0x60, {result(), tlv(0x10, {1}), tlv(0x11, {1}), tlv(0x12, {1}), tlv(0x14, {1})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetAudioProfile(m, &profile); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(profile.results.TlvResultCode, 1u);
    QmiAudioZEKAGetVolTLBConfigResp get{};
    // The same holds for both volume table responses: a two-byte 0x21 with no destination struct
    // is skipped without error.
    EXPECT_EQ(unpack(message(0x66, {result(), tlv(0x21, {1, 2})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetAudioVolTLBConfig(m, &get); }),
              eQCWWAN_ERR_NONE);
    QmiAudioZEKASetVolTLBConfigResp set{};
    EXPECT_EQ(unpack(message(0x67, {result(), tlv(0x21, {1, 2})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKASetAudioVolTLBConfig(m, &set); }),
              eQCWWAN_ERR_NONE);
}

// The volume table value: a WORD in 0x21 of both responses, under each message's own id.
struct TableValueCase {
    const char *name;
    bool set; // set entry (0x67), else get entry (0x66)
    Bytes received;
    eQCWWANError rc;
    WORD expected;
};
void PrintTo(const TableValueCase &c, std::ostream *os) { *os << c.name; }
// The starting value of the table entry, distinguishable from any value the rows expect to read.
constexpr WORD UW = 0xA5A5;

class AudioTableValueUnpack : public ::testing::TestWithParam<TableValueCase> {};

TEST_P(AudioTableValueUnpack, ReadsTheWordIntoResCode) {
    const TableValueCase &c = GetParam();
    // Both destinations start from UW, so a row whose unpack doesn't write ResCode must end with
    // UW.
    WORD value = UW;
    eQCWWANError rc;
    // The set and get responses are different types with different unpackers, so each branch
    // builds its own destination and copies ResCode back into value.
    if (c.set) {
        SetAudioVolTLBConfigResp dest{value};
        QmiAudioZEKASetVolTLBConfigResp resp{};
        resp.pSetAudioVolTLBConfigResp = &dest;
        rc = unpack(c.received, [&](BYTE *m) { return UpkQmiAudioZEKASetAudioVolTLBConfig(m, &resp); });
        value = dest.ResCode;
    } else {
        GetAudioVolTLBConfigResp dest{value};
        QmiAudioZEKAGetVolTLBConfigResp resp{};
        resp.pGetAudioVolTLBConfigResp = &dest;
        rc = unpack(c.received, [&](BYTE *m) { return UpkQmiAudioZEKAGetAudioVolTLBConfig(m, &resp); });
        value = dest.ResCode;
    }
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(value, c.expected);
}

// 0x34, 0x12 reads as 0x1234, and 0xFF, 0x00 as 0x00FF, low byte first. A one-byte value is
// malformed. The set unpacker refuses message id 0x66. A failing result(1, 0x11) returns 1000 +
// 0x11 and leaves the value untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioTableValueUnpack,
    ::testing::Values(TableValueCase{"Get", false, message(0x66, {result(), tlv(0x21, {0x34, 0x12})}),
                                     eQCWWAN_ERR_NONE, 0x1234},
                      TableValueCase{"Set", true, message(0x67, {result(), tlv(0x21, {0xFF, 0x00})}), eQCWWAN_ERR_NONE,
                                     0x00FF},
                      TableValueCase{"GetOneByte", false, message(0x66, {result(), tlv(0x21, {0x34})}),
                                     eQCWWAN_ERR_MALFORMED_QMI_RSP, UW},
                      TableValueCase{"SetAnswerOfGetIsRefused", true, message(0x66, {result(), tlv(0x21, {1, 0})}),
                                     eQCWWAN_ERR_INVALID_QMI_RSP, UW},
                      TableValueCase{"SetFailure", true, message(0x67, {result(1, 0x11)}),
                                     static_cast<eQCWWANError>(1000 + 0x11), UW}),
    [](const auto &p) { return std::string(p.param.name); });

// The device error 0x47 comes back as eQCWWAN_ERR_QMI_INVALID_QMI_CMD and is also stored in
// results.DeviceError.
TEST(AudioSetProfileUnpack, CarriesTheResultOnly) {
    QmiAudioZEKASetProfileResp resp{};
    EXPECT_EQ(unpack(message(0x61, {result(1, 0x47)}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiAudioZEKASetAudioProfile(m, &resp); }),
              eQCWWAN_ERR_QMI_INVALID_QMI_CMD);
    EXPECT_EQ(resp.results.DeviceError, 0x47);
}

} // namespace
