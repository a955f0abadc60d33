// IMS settings service: requests, and the configuration bundles filled from the responses, bytes in
// and bytes out.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/qaims.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// Returns the characters of s without a terminator.
Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// These are not const because the request structures hold plain BYTE pointers.
BYTE kOne = 1, kZero = 0;
// Every member is null, so no TLV is packed.
imsCfgIndRegisterInfo kNoEvents{};
// Only the fifth member is set, and it goes alone in TLV 0x14.
imsCfgIndRegisterInfo kVoIPOnly{nullptr, nullptr, nullptr, nullptr, &kOne};
// All five members are set, giving TLVs 0x10 to 0x14, one byte each, in member order.
imsCfgIndRegisterInfo kAllEvents{&kOne, &kZero, &kOne, &kZero, &kOne};

// The array is 13 bytes, so the trailing X and Y show that only the given count is copied.
BYTE kDomain[] = {'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 'c', 'o', 'm', 'X', 'Y'}; // no terminator
BYTE kLen11 = 11, kLen3 = 3, kLen0 = 0;
SetIMSUserConfigReq kDomain11{&kLen11, kDomain};
SetIMSUserConfigReq kDomain3{&kLen3, kDomain};
// Length 0, a null length and a null name each leave TLV 0x10 out rather than fail.
SetIMSUserConfigReq kDomain0{&kLen0, kDomain};
SetIMSUserConfigReq kDomainNoLength{nullptr, kDomain};
SetIMSUserConfigReq kDomainNoName{&kLen11, nullptr};
// The inner NUL goes out as an ordinary byte within length 3.
BYTE kWithNul[] = {'a', 0, 'b'};
SetIMSUserConfigReq kDomainWithNul{&kLen3, kWithNul};

// Each RequestCase names a packer, the message id, the expected return and the expected TLV bytes,
// and expectRequest checks them.
class ImsRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(ImsRequest, PacksEveryMemberInItsTlv) { expectRequest(GetParam()); }

// The three Get requests carry no TLV at all. Plain and prefixed packers are mixed so that both
// entry points are covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImsRequest,
    ::testing::Values(
        RequestCase{"GetRegMgrConfigEmpty", [](WORD *l, BYTE *b) { return PkQmiImsZEKAGetRegMgrConfig(l, b); }, 0x26,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetIMSSMSConfigEmpty", [](WORD *l, BYTE *b) { return PkQmiImsZEKAGetIMSSMSConfig(l, b); }, 0x27,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetIMSUserConfigEmpty",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiImsZEKAGetIMSUserConfig(l, b); }, 0x28,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"IndRegisterNoEvents",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKAImsCfgIndRegister(l, b, &kNoEvents); }, 0x2A,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"IndRegisterVoIPAlone",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKAImsCfgIndRegister(l, b, &kVoIPOnly); }, 0x2A,
                    eQCWWAN_ERR_NONE, tlv(0x14, {1})},
        RequestCase{"IndRegisterAllFiveInOrder",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiImsZEKAImsCfgIndRegister(l, b, &kAllEvents); },
                    0x2A, eQCWWAN_ERR_NONE,
                    tlv(0x10, {1}) + tlv(0x11, {0}) + tlv(0x12, {1}) + tlv(0x13, {0}) + tlv(0x14, {1})},
        // The domain name: exactly the given count of characters, no length byte, no terminator.
        RequestCase{"DomainElevenCharacters",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, &kDomain11); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x10, text("example.com"))},
        RequestCase{"DomainCountShorterThanTheName",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, &kDomain3); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x10, text("exa"))},
        RequestCase{"DomainLengthZeroLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, &kDomain0); }, 0x23,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DomainWithoutLengthLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, &kDomainNoLength); }, 0x23,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DomainWithoutNameLeavesTheTlvOut",
                    [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, &kDomainNoName); }, 0x23,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DomainCharactersGoAsTheyAre",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiImsZEKASetIMSUserConfig(l, b, &kDomainWithNul); },
                    0x23, eQCWWAN_ERR_NONE, tlv(0x10, {'a', 0, 'b'})}),
    [](const auto &p) { return std::string(p.param.name); });

// A null request is refused before anything is written: the length stays as it was.
TEST(ImsRequest, ANullRequestPacksNothing) {
    // Each packer gets a null request but a real length and buffer from pack(), so the null
    // request is the only reason to refuse.
    const std::function<eQCWWANError(WORD *, BYTE *)> packers[] = {
        [](WORD *l, BYTE *b) { return PkQmiImsZEKASetIMSUserConfig(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiImsZEKASetIMSUserConfig(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiImsZEKAImsCfgIndRegister(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiImsZEKAImsCfgIndRegister(l, b, nullptr); },
    };
    for (const auto &packer : packers) {
        Packed p = pack(packer);
        EXPECT_EQ(p.rc, eQCWWAN_ERR_INVALID_ARG);
        EXPECT_EQ(p.mlength, 0xFFFF);
    }
}

constexpr BYTE U = 0xA5;    // a destination byte the unpacker must leave alone
constexpr WORD UW = 0xA5A5; // a destination word the unpacker must leave alone
// This is the size of every text buffer, and most cases also pass it as the buffer size.
constexpr unsigned kRoom = 12;

// A text buffer of kRoom bytes as the unpacker must leave it: the text, its terminator, then bytes
// that were not touched. untouched() is a buffer not written at all.
Bytes written(const std::string &s) {
    // For example, written("abcd") is a, b, c, d, NUL and seven 0xA5 bytes.
    Bytes b = text(s);
    b.push_back(0);
    b.resize(kRoom, U);
    return b;
}
Bytes untouched() { return Bytes(kRoom, U); }

// Get registration manager configuration: the port (a WORD in 0x11) and the port name (a text in
// 0x12) are two different values.
struct RegMgrCase {
    const char *name;
    Bytes received;
    BYTE nameSize; // what pPriCSCFPortNameLen gives
    eQCWWANError rc;
    BYTE setting;
    WORD port;
    Bytes portName;
    BYTE testMode;
};
// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const RegMgrCase &c, std::ostream *os) { *os << c.name; }

class ImsRegMgrUnpack : public ::testing::TestWithParam<RegMgrCase> {};

TEST_P(ImsRegMgrUnpack, FillsOnlyTheValuesWhoseTlvsArrived) {
    const RegMgrCase &c = GetParam();
    // Every output starts at the fill so that a TLV that never arrived shows as an unwritten
    // value; size starts at the case's buffer size.
    BYTE setting = U, testMode = U, size = c.nameSize;
    WORD port = UW;
    Bytes name = untouched();
    // The member order is setting, port, name size, name buffer, test mode.
    GetRegMgrConfigParams params{&setting, &port, &size, name.data(), &testMode};
    QmiImsZEKAGetRegMgrConfigResp resp{};
    resp.pGetRegMgrConfigParams = &params;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiImsZEKAGetRegMgrConfig(m, &resp); }), c.rc);
    EXPECT_EQ(setting, c.setting);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(name, c.portName);
    EXPECT_EQ(testMode, c.testMode);
    EXPECT_EQ(size, c.nameSize); // a buffer size, not the received length
}

// Port bytes C4 13, low byte first, give 5060. Size 5 keeps "abcd" plus the NUL. Size 0 skips the
// name, yet the later TLV 0x13 is still read. A one-byte port stops the unpack after the setting
// was already written. A longer setting keeps its first byte. A failure result returns 1000 + 0x30
// and still fills values. An answer with id 0x27 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImsRegMgrUnpack,
    ::testing::Values(
        RegMgrCase{"All",
                   message(0x26, {result(), tlv(0x10, {1}), tlv(0x11, {0xC4, 0x13}), tlv(0x12, text("pcscf0")),
                                  tlv(0x13, {0})}),
                   kRoom, eQCWWAN_ERR_NONE, 1, 5060, written("pcscf0"), 0},
        RegMgrCase{"PortWithoutName", message(0x26, {result(), tlv(0x11, {0x34, 0x12})}), kRoom, eQCWWAN_ERR_NONE, U,
                   0x1234, untouched(), U},
        RegMgrCase{"NameWithoutPort", message(0x26, {result(), tlv(0x12, text("sip"))}), kRoom, eQCWWAN_ERR_NONE, U,
                   UW, written("sip"), U},
        RegMgrCase{"ANameIsCutToTheBufferSize", message(0x26, {result(), tlv(0x12, text("abcdefgh"))}), 5,
                   eQCWWAN_ERR_NONE, U, UW, written("abcd"), U},
        RegMgrCase{"ABufferSizeOfZeroSkipsTheName", message(0x26, {result(), tlv(0x12, text("abc")), tlv(0x13, {1})}),
                   0, eQCWWAN_ERR_NONE, U, UW, untouched(), 1},
        RegMgrCase{"AnEmptyNameIsAnEmptyText", message(0x26, {result(), tlv(0x12, {})}), kRoom, eQCWWAN_ERR_NONE, U,
                   UW, written(""), U},
        RegMgrCase{"APortOfOneByteStopsTheUnpack", message(0x26, {result(), tlv(0x10, {2}), tlv(0x11, {0x34})}),
                   kRoom, eQCWWAN_ERR_MALFORMED_QMI_RSP, 2, UW, untouched(), U},
        RegMgrCase{"ALongerSettingIsReadFromItsStart", message(0x26, {result(), tlv(0x10, {3, 9})}), kRoom,
                   eQCWWAN_ERR_NONE, 3, UW, untouched(), U},
        RegMgrCase{"FailureStillFillsTheValues", message(0x26, {result(1, 0x30), tlv(0x13, {1})}), kRoom,
                   static_cast<eQCWWANError>(1000 + 0x30), U, UW, untouched(), 1},
        RegMgrCase{"TheAnswerOfAnotherMessageIsRefused", message(0x27, {result(), tlv(0x10, {1})}), kRoom,
                   eQCWWAN_ERR_INVALID_QMI_RSP, U, UW, untouched(), U}),
    [](const auto &p) { return std::string(p.param.name); });

// Get IMS SMS configuration: three bytes and the phone context URI.
struct SmsCase {
    const char *name;
    Bytes received;
    BYTE uriSize;
    eQCWWANError rc;
    Bytes values; // setting, format, SMS over IP network indication
    Bytes uri;
};
void PrintTo(const SmsCase &c, std::ostream *os) { *os << c.name; }

class ImsSmsConfigUnpack : public ::testing::TestWithParam<SmsCase> {};

TEST_P(ImsSmsConfigUnpack, FillsOnlyTheValuesWhoseTlvsArrived) {
    const SmsCase &c = GetParam();
    // The same fill is used here; size is the case's URI buffer size.
    BYTE setting = U, format = U, overIp = U, size = c.uriSize;
    Bytes uri = untouched();
    // The member order is setting, format, SMS over IP indication, URI size, URI buffer.
    GetIMSSMSConfigParams params{&setting, &format, &overIp, &size, uri.data()};
    QmiImsZEKAGetIMSSMSConfigResp resp{};
    resp.pGetIMSSMSConfigParams = &params;
    // The prefixed unpacker serves every case in this suite.
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return NUVSDKLITE_UpkQmiImsZEKAGetIMSSMSConfig(m, &resp); }), c.rc);
    EXPECT_EQ(Bytes({setting, format, overIp}), c.values);
    EXPECT_EQ(uri, c.uri);
}

// "tel:+1234567890" in 12 bytes keeps 11 characters, "tel:+123456", plus the NUL. Size 0 skips the
// URI while the TLV 0x12 after it is still read. An empty TLV 0x12 stops the unpack after 0x10 had
// already written 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImsSmsConfigUnpack,
    ::testing::Values(
        SmsCase{"All",
                message(0x27, {result(), tlv(0x10, {0}), tlv(0x11, {1}), tlv(0x12, {1}), tlv(0x13, text("ims.net"))}),
                kRoom, eQCWWAN_ERR_NONE, {0, 1, 1}, written("ims.net")},
        SmsCase{"FormatOnly", message(0x27, {result(), tlv(0x11, {2})}), kRoom, eQCWWAN_ERR_NONE, {U, 2, U},
                untouched()},
        SmsCase{"AUriIsCutToTheBufferSize", message(0x27, {result(), tlv(0x13, text("tel:+1234567890"))}), kRoom,
                eQCWWAN_ERR_NONE, {U, U, U}, written("tel:+123456")},
        SmsCase{"ABufferSizeOfZeroSkipsTheUri", message(0x27, {result(), tlv(0x13, text("x")), tlv(0x12, {1})}), 0,
                eQCWWAN_ERR_NONE, {U, U, 1}, untouched()},
        SmsCase{"AnEmptyIndicationStopsTheUnpack", message(0x27, {result(), tlv(0x10, {4}), tlv(0x12, {})}), kRoom,
                eQCWWAN_ERR_MALFORMED_QMI_RSP, {4, U, U}, untouched()}),
    [](const auto &p) { return std::string(p.param.name); });

// Get IMS user configuration: the domain name comes back as a text, cut to the buffer size given.
struct UserCase {
    const char *name;
    Bytes received;
    BYTE domainSize;
    eQCWWANError rc;
    BYTE setting;
    Bytes domain;
};
void PrintTo(const UserCase &c, std::ostream *os) { *os << c.name; }

class ImsUserConfigUnpack : public ::testing::TestWithParam<UserCase> {};

TEST_P(ImsUserConfigUnpack, FillsOnlyTheValuesWhoseTlvsArrived) {
    const UserCase &c = GetParam();
    BYTE setting = U, size = c.domainSize;
    Bytes domain = untouched();
    // The member order is setting, domain size, domain buffer.
    GetIMSUserConfigParams params{&setting, &size, domain.data()};
    QmiImsZEKAGetIMSUserConfigResp resp{};
    resp.pGetIMSUserConfigParams = &params;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiImsZEKAGetIMSUserConfig(m, &resp); }), c.rc);
    EXPECT_EQ(setting, c.setting);
    EXPECT_EQ(domain, c.domain);
    // The size is only read, so it stays the buffer size.
    EXPECT_EQ(size, c.domainSize);
}

// Size 4 keeps "exa" and its NUL, and size 1 holds only the NUL. Size 0 skips the domain, though
// the setting after it is still read. An empty setting TLV stops the unpack as malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImsUserConfigUnpack,
    ::testing::Values(UserCase{"All", message(0x28, {result(), tlv(0x10, {0}), tlv(0x11, text("example.com"))}),
                               kRoom, eQCWWAN_ERR_NONE, 0, written("example.com")},
                      UserCase{"ADomainIsCutToTheBufferSize", message(0x28, {result(), tlv(0x11, text("example.com"))}),
                               4, eQCWWAN_ERR_NONE, U, written("exa")},
                      UserCase{"ABufferSizeOfOneHoldsTheTerminatorOnly",
                               message(0x28, {result(), tlv(0x11, text("example.com"))}), 1, eQCWWAN_ERR_NONE, U,
                               written("")},
                      UserCase{"ABufferSizeOfZeroSkipsTheDomain",
                               message(0x28, {result(), tlv(0x11, text("example.com")), tlv(0x10, {1})}), 0,
                               eQCWWAN_ERR_NONE, 1, untouched()},
                      UserCase{"AnEmptySettingStopsTheUnpack", message(0x28, {result(), tlv(0x10, {})}), kRoom,
                               eQCWWAN_ERR_MALFORMED_QMI_RSP, U, untouched()}),
    [](const auto &p) { return std::string(p.param.name); });

// A text is skipped unless both its buffer and its size are given.
TEST(ImsUnpack, ATextWithoutBufferOrSizeIsSkipped) {
    BYTE size = kRoom;
    Bytes name = untouched();
    // Only the name buffer is given, and its size pointer is null.
    GetRegMgrConfigParams noSize{nullptr, nullptr, nullptr, name.data(), nullptr};
    QmiImsZEKAGetRegMgrConfigResp regMgr{};
    regMgr.pGetRegMgrConfigParams = &noSize;
    EXPECT_EQ(unpack(message(0x26, {result(), tlv(0x12, text("abc"))}),
                     [&](BYTE *m) { return UpkQmiImsZEKAGetRegMgrConfig(m, &regMgr); }),
              eQCWWAN_ERR_NONE);
    // Without a size the name is never written.
    EXPECT_EQ(name, untouched());
    // Here the size is given but the buffer is null, and only the return is checked.
    GetIMSUserConfigParams noBuffer{nullptr, &size, nullptr};
    QmiImsZEKAGetIMSUserConfigResp user{};
    user.pGetIMSUserConfigParams = &noBuffer;
    EXPECT_EQ(unpack(message(0x28, {result(), tlv(0x11, text("abc"))}),
                     [&](BYTE *m) { return UpkQmiImsZEKAGetIMSUserConfig(m, &user); }),
              eQCWWAN_ERR_NONE);
}

// The modem decides which TLVs arrive: a caller without a configuration bundle gets them skipped,
// not a crash, and still gets the result.
TEST(ImsUnpack, WithoutABundleEveryValueIsSkipped) {
    // The response is value-initialised, so its bundle pointer is null, as with each response
    // below.
    QmiImsZEKAGetRegMgrConfigResp regMgr{};
    EXPECT_EQ(unpack(message(0x26, {result(), tlv(0x10, {1}), tlv(0x11, {1, 2}), tlv(0x12, text("a")),
                                    tlv(0x13, {1})}),
                     [&](BYTE *m) { return UpkQmiImsZEKAGetRegMgrConfig(m, &regMgr); }),
              eQCWWAN_ERR_NONE);
    // The result is still recorded: TlvResultCode reads 1.
    EXPECT_EQ(regMgr.results.TlvResultCode, 1u);
    QmiImsZEKAGetIMSSMSConfigResp sms{};
    EXPECT_EQ(unpack(message(0x27, {result(), tlv(0x10, {1}), tlv(0x11, {1}), tlv(0x12, {1}), tlv(0x13, text("a"))}),
                     [&](BYTE *m) { return UpkQmiImsZEKAGetIMSSMSConfig(m, &sms); }),
              eQCWWAN_ERR_NONE);
    QmiImsZEKAGetIMSUserConfigResp user{};
    EXPECT_EQ(unpack(message(0x28, {result(), tlv(0x10, {1}), tlv(0x11, text("a"))}),
                     [&](BYTE *m) { return UpkQmiImsZEKAGetIMSUserConfig(m, &user); }),
              eQCWWAN_ERR_NONE);
    QmiImsZEKASetIMSUserConfigResp set{};
    EXPECT_EQ(unpack(message(0x23, {result(), tlv(0x10, {1})}),
                     [&](BYTE *m) { return UpkQmiImsZEKASetIMSUserConfig(m, &set); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(set.results.TlvResultCode, 1u);
}

TEST(ImsSetUserConfigUnpack, ReadsTheSettingsResponseOfItsOwnMessage) {
    BYTE setting = U;
    // dest holds the pointer to setting, and resp is reused for both calls.
    SetIMSUserConfigResp dest{&setting};
    QmiImsZEKASetIMSUserConfigResp resp{};
    resp.pSetIMSUserConfigResp = &dest;
    // A failure result with error 0x47 still lets TLV 0x10 fill the setting, and DeviceError keeps
    // 0x47.
    EXPECT_EQ(unpack(message(0x23, {result(1, 0x47), tlv(0x10, {2})}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiImsZEKASetIMSUserConfig(m, &resp); }),
              eQCWWAN_ERR_QMI_INVALID_QMI_CMD);
    EXPECT_EQ(setting, 2);
    EXPECT_EQ(resp.results.DeviceError, 0x47);
    // setting is reset to the fill so the next call can be seen not to write it.
    setting = U;
    // An answer with id 0x28 is refused by this unpacker, which writes nothing.
    EXPECT_EQ(unpack(message(0x28, {result(), tlv(0x10, {2})}),
                     [&](BYTE *m) { return UpkQmiImsZEKASetIMSUserConfig(m, &resp); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
    EXPECT_EQ(setting, U);
}

TEST(ImsIndRegisterUnpack, CarriesTheResultOnly) {
    QmiImsZEKAImsCfgIndRegisterResp resp{};
    // TLV 0x10 has no destination in this response and is passed over without error.
    EXPECT_EQ(unpack(message(0x2A, {result(), tlv(0x10, {1})}),
                     [&](BYTE *m) { return UpkQmiImsZEKAImsCfgIndRegister(m, &resp); }),
              eQCWWAN_ERR_NONE);
    // A failure result with 0x11 returns 1000 + 0x11, and DeviceResult reads 1.
    EXPECT_EQ(unpack(message(0x2A, {result(1, 0x11)}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiImsZEKAImsCfgIndRegister(m, &resp); }),
              static_cast<eQCWWANError>(1000 + 0x11));
    EXPECT_EQ(resp.results.DeviceResult, 1);
}

} // namespace
