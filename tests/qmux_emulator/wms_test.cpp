// The emulator's WMS over its pseudo-terminal: the SMS centre set and read back, the message
// protocol, the stores' sizes, the indication registration of each client, and what it refuses;
// then the library's own packers and unpackers against it.
#include <cstring>

#include "conversation.hpp"
#include "modemapi/qawms.h"

namespace {

using namespace conversation;
using qmuxhost::text;
namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;

constexpr std::uint8_t kWms = 0x05;
constexpr std::uint16_t kProtocol = 0x30, kGetSmsc = 0x34, kSetSmsc = 0x35, kStoreSize = 0x36, kSetInd = 0x47,
                        kGetInd = 0x4D;

// The get SMSC address value: 3 type characters, a length, the address.
Bytes smscValue(const std::string &type, const std::string &address) {
    return text(type) + Bytes{static_cast<std::uint8_t>(address.size())} + text(address);
}

const Step kInitialSmsc = {
    kGetSmsc, {}, err::kNone, {{0x01, smscValue(profile::kInitialSmscType, profile::kInitialSmscAddress)}}};
const Step kNoIndications = {kGetInd, {}, err::kNone, {{0x10, {0}}, {0x11, {0}}, {0x12, {0}}}};

const Case kCases[] = {
    {"initial_values", kWms,
     {kInitialSmsc, {kProtocol, {}, err::kNone, {{0x01, {profile::kMessageProtocolWcdma}}}}, kNoIndications}},
    {"store_sizes", kWms,
     {{kStoreSize, {{0x01, {profile::kStorageUim}}}, err::kNone,
       {{0x01, le32(profile::kStores[0].maximum)}, {0x10, le32(profile::kStores[0].freeSlots)}}},
      {kStoreSize, {{0x01, {profile::kStorageNv}}, {0x10, {1}}}, err::kNone,
       {{0x01, le32(profile::kStores[1].maximum)}, {0x10, le32(profile::kStores[1].freeSlots)}}}}},
    {"smsc_set_with_type", kWms,
     {{kSetSmsc, {{0x01, text("0612345678")}, {0x10, text("129")}}, err::kNone, {}},
      {kGetSmsc, {}, err::kNone, {{0x01, smscValue("129", "0612345678")}}}}},
    // Without a type the type stays; the longest address fits.
    {"smsc_set_without_type", kWms,
     {{kSetSmsc, {{0x01, text("+12345678901234567890")}}, err::kNone, {}},
      {kGetSmsc, {}, err::kNone, {{0x01, smscValue(profile::kInitialSmscType, "+12345678901234567890")}}}}},
    {"indications_registered", kWms,
     {{kSetInd, {{0x11, {1}}}, err::kNone, {}},
      {kGetInd, {}, err::kNone, {{0x10, {0}}, {0x11, {1}}, {0x12, {0}}}},
      {kSetInd, {{0x10, {1}}, {0x11, {0}}, {0x12, {1}}}, err::kNone, {}},
      {kGetInd, {}, err::kNone, {{0x10, {1}}, {0x11, {0}}, {0x12, {1}}}}}},
    // Refusals leave everything as it was, also the TLVs of a request that were good.
    {"smsc_refused", kWms,
     {{kSetSmsc, {}, err::kMissingArgument, {}},
      {kSetSmsc, {{0x10, text("145")}}, err::kMissingArgument, {}},
      {kSetSmsc, {{0x01, {}}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("+")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("+1234567890123456789012")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("12a4")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("14")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("1451")}}, err::kInvalidArgument, {}},
      {kSetSmsc, {{0x01, text("1234")}, {0x10, text("1x5")}}, err::kInvalidArgument, {}},
      kInitialSmsc}},
    {"store_size_refused", kWms,
     {{kStoreSize, {}, err::kMissingArgument, {}},
      {kStoreSize, {{0x01, {0, 0}}}, err::kMalformedMessage, {}},
      {kStoreSize, {{0x01, {2}}}, err::kInvalidArgument, {}},
      {kStoreSize, {{0x01, {0}}, {0x10, {0, 0}}}, err::kMalformedMessage, {}},
      {kStoreSize, {{0x01, {0}}, {0x10, {2}}}, err::kInvalidArgument, {}}}},
    {"indications_refused", kWms,
     {{kSetInd, {}, err::kMissingArgument, {}},
      {kSetInd, {{0x13, {1}}}, err::kMissingArgument, {}},
      {kSetInd, {{0x10, {1}}, {0x11, {1, 0}}}, err::kMalformedMessage, {}},
      {kSetInd, {{0x10, {1}}, {0x12, {2}}}, err::kInvalidArgument, {}},
      kNoIndications}},
    {"unknown_message", kWms, {{0x0033, {}, err::kInvalidQmiCommand, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Wms, Conversation, ::testing::ValuesIn(kCases), conversationName);

// Each client has its own registration: one client's setting is not another's.
TEST(WmsEmulator, IndicationRegistrationIsPerClient) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t a = line.allocate(kWms), b = line.allocate(kWms);
    EXPECT_EQ(line.ask(kWms, a, qmuxhost::message(kSetInd, {{0x12, {1}}})).error(), 0);
    EXPECT_EQ(line.ask(kWms, a, qmuxhost::message(kGetInd)).tlv(0x12), Bytes{1});
    EXPECT_EQ(line.ask(kWms, b, qmuxhost::message(kGetInd)).tlv(0x12), Bytes{0});
}

template <class Resp, class Upk>
eQCWWANError unpackInto(const Bytes &answer, Upk upk, Resp *resp) {
    return qmtest::unpack(answer, [&](BYTE *m) { return upk(m, resp); });
}

TEST(WmsLibraryExchange, SettingsWrittenAndReadBack) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kWms);

    QmiSmsSetSMSCAddressResp set{};
    EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack([](WORD *n, BYTE *b) {
                             return PkQmiSmsSetSMSCAddress(n, b, qmtest::cstr("+4930123456"), qmtest::cstr("129"));
                         })),
                         UpkQmiSmsSetSMSCAddress, &set),
              eQCWWAN_ERR_NONE);
    CHAR address[32], type[4];
    std::memset(address, 'x', sizeof address);
    QmiSmsGetSMSCAddressResp get{};
    get.addressSize = sizeof address - 1;
    get.pSMSCAddress = address;
    get.pSMSCType = type;
    EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack(PkQmiSmsGetSMSCAddress)), UpkQmiSmsGetSMSCAddress, &get),
              eQCWWAN_ERR_NONE);
    EXPECT_STREQ(address, "+4930123456");
    EXPECT_STREQ(type, "129");

    BYTE protocol = 99;
    QmiSmsZEKAGetMessageProtocolResp proto{};
    proto.pMessageProtocol = &protocol;
    EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack(PkQmiSmsZEKAGetMessageProtocol)),
                         UpkQmiSmsZEKAMessageProtocol, &proto),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(protocol, profile::kMessageProtocolWcdma);

    for (const profile::Store &s : profile::kStores) {
        BYTE mode = 1;
        smsMaxStorageSizeReq req{s.storage, &mode};
        smsMaxStorageSizeResp sizes{0, 0};
        QmiSmsZEKAGetMaxStorageSizeResp resp{};
        resp.pMaxStorageSizeResp = &sizes;
        EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack([&](WORD *n, BYTE *b) {
                                 return PkQmiSmsZEKAGetMaxStorageSize(n, b, &req);
                             })),
                             UpkQmiSmsZEKAGetmaxStorageSize, &resp),
                  eQCWWAN_ERR_NONE);
        EXPECT_EQ(sizes.maxStorageSize, s.maximum);
        EXPECT_EQ(sizes.freeSlots, s.freeSlots);
    }

    // Only the kinds given are sent and changed.
    BYTE layer = 1, call = 1;
    smsIndicationRegInfo setInd{&layer, nullptr, &call};
    QmiSmsZEKASetIndicationRegResp setResp{};
    EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack([&](WORD *n, BYTE *b) {
                             return PkQmiSmsZEKASetIndicationReg(n, b, &setInd);
                         })),
                         UpkQmiSmsZEKASetIndicationReg, &setResp),
              eQCWWAN_ERR_NONE);
    BYTE got[3] = {9, 9, 9};
    smsIndicationRegInfo getInd{&got[0], &got[1], &got[2]};
    QmiSmsZEKAGetIndicationRegResp getResp{};
    getResp.pIndicationRegInfo = &getInd;
    EXPECT_EQ(unpackInto(line.exchange(kWms, c, qmtest::pack(PkQmiSmsZEKAGetIndicationReg)),
                         UpkQmiSmsZEKAGetIndicationReg, &getResp),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(got[2], 1);
}

} // namespace
