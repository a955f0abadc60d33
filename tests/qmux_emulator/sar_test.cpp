// The emulator's SAR over its pseudo-terminal: the RF state set and read back, what it refuses,
// and the library's packers, unpackers and API functions' codecs against it.
#include "conversation.hpp"
#include "modemapi/qasar.h"

namespace {

using namespace conversation;
namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;

constexpr std::uint8_t kSar = 0x11;
constexpr std::uint16_t kSet = 0x01, kGet = 0x02;

const Case kCases[] = {
    {"initial_value", kSar, {{kGet, {}, err::kNone, {{0x10, le32(profile::kInitialRfState)}}}}},
    {"set_and_read_back", kSar,
     {{kSet, {{0x01, le32(3)}}, err::kNone, {}},
      {kGet, {}, err::kNone, {{0x10, le32(3)}}},
      {kSet, {{0x01, le32(profile::kLargestRfState)}}, err::kNone, {}},
      {kGet, {}, err::kNone, {{0x10, le32(profile::kLargestRfState)}}}}},
    // Refusals leave the state as it was; 0x0100 (state 0 with a stray byte) is not state 0.
    {"refused", kSar,
     {{kSet, {{0x01, le32(5)}}, err::kNone, {}},
      {kSet, {}, err::kMissingArgument, {}},
      {kSet, {{0x10, le32(1)}}, err::kMissingArgument, {}},
      {kSet, {{0x01, {1}}}, err::kMalformedMessage, {}},
      {kSet, {{0x01, le32(1) + Bytes{0}}}, err::kMalformedMessage, {}},
      {kSet, {{0x01, le32(profile::kLargestRfState + 1)}}, err::kInvalidArgument, {}},
      {kSet, {{0x01, {0x00, 0x01, 0x00, 0x00}}}, err::kInvalidArgument, {}},
      {kGet, {}, err::kNone, {{0x10, le32(5)}}}}},
    {"unknown_message", kSar, {{0x0003, {}, err::kInvalidQmiCommand, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Sar, Conversation, ::testing::ValuesIn(kCases), conversationName);

TEST(SarLibraryExchange, StateWrittenAndReadBack) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kSar);
    for (const ULONG state : {ULONG{7}, ULONG{0}, ULONG{profile::kLargestRfState}}) {
        QmiSarZEKASetRFStateResp set{};
        EXPECT_EQ(qmtest::unpack(exchange(line, kSar, c, qmtest::pack([&](WORD *n, BYTE *b) {
                                     return PkQmiSarZEKASetRFState(n, b, state);
                                 })),
                                 [&](BYTE *m) { return UpkQmiSarZEKASetRFState(m, &set); }),
                  eQCWWAN_ERR_NONE);
        ULONG got = 99;
        QmiSarZEKARFGetStateResp get{};
        get.pRFSarState = &got;
        EXPECT_EQ(qmtest::unpack(exchange(line, kSar, c, qmtest::pack(PkQmiSarZEKARFGetState)),
                                 [&](BYTE *m) { return UpkQmiSarZEKARFGetState(m, &get); }),
                  eQCWWAN_ERR_NONE);
        EXPECT_EQ(got, state);
    }
    // A state the modem refuses comes back as the library's error of that QMI error.
    QmiSarZEKASetRFStateResp refused{};
    EXPECT_EQ(qmtest::unpack(exchange(line, kSar, c, qmtest::pack([](WORD *n, BYTE *b) {
                                 return PkQmiSarZEKASetRFState(n, b, 0x100);
                             })),
                             [&](BYTE *m) { return UpkQmiSarZEKASetRFState(m, &refused); }),
              static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + err::kInvalidArgument));
}

} // namespace
