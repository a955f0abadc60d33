// Voice call control and DTMF: request bodies and response unpacking, bytes in and bytes out.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/qavoice.h"
#include "qmtest.hpp"
#include "voice_test_support.hpp"

using namespace qmtest;

namespace {


// Gives the 255-digit burst case a readable way to build its run of '#' bytes.
Bytes repeated(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

// ---- Requests ----

// Send flash with a call id, an optional payload (absent when null) and an optional type.
eQCWWANError sendFlash(WORD *l, BYTE *b, bool withCallId, const char *payload, bool withType) {
    // The info pointers refer to these locals, so they are valid only during the builder call
    // below.
    BYTE callId = 0x01, type = 0x02;
    // Copying into a std::string gives a writable buffer that ends in a NUL, so the builder can
    // find the payload's end.
    std::string text = payload ? payload : "";
    voiceFlashInfo info{};
    info.pCallID = withCallId ? &callId : nullptr;
    // A null payload leaves pFlashPayLd null. An empty string instead passes a pointer to an
    // immediate NUL, which EmptyPayloadSendsNoPayloadTlv expects to produce no TLV 0x10.
    info.pFlashPayLd = payload ? reinterpret_cast<BYTE *>(text.data()) : nullptr;
    info.pFlashType = withType ? &type : nullptr;
    return PkQmiVoiceZekaSendFlash(l, b, &info);
}

// A payload buffer of exactly n characters and no NUL: the builder must refuse it without reading
// past the buffer (the sanitizer sees a read beyond it).
eQCWWANError sendFlashUnterminated(WORD *l, BYTE *b, std::size_t n) {
    BYTE callId = 0x01;
    // Holds exactly n bytes of 'A' with no terminator, so any scan for a NUL beyond n reads
    // outside the vector.
    Bytes payload(n, 'A');
    // The aggregate order is call id, payload, then type; sendFlash sets the same fields by name.
    // The type is left null here.
    voiceFlashInfo info{&callId, payload.data(), nullptr};
    return PkQmiVoiceZekaSendFlash(l, b, &info);
}

// Burst DTMF of the given digits (count as given, which may be shorter than the digits stored).
eQCWWANError burst(WORD *l, BYTE *b, bool withCallId, const Bytes &digits, std::size_t count, bool withLengths) {
    // These values, call id 0x03 and lengths 04 05, are what the expected burst bodies contain.
    BYTE callId = 0x03;
    DTMFLengths lengths{0x04, 0x05};
    voiceBurstDTMFInfo info{};
    info.BurstDTMFInfo.pCallID = withCallId ? &callId : nullptr;
    // The count is narrowed to BYTE; every case passes at most 255.
    info.BurstDTMFInfo.digitCnt = static_cast<BYTE>(count);
    // All supplied digits are stored whatever the count. In BurstSendsOnlyTheCountedDigits, three
    // digits are stored but only two are counted and expected on the wire.
    for (std::size_t i = 0; i < digits.size(); ++i) info.BurstDTMFInfo.pDigitBuff[i] = digits[i];
    info.pBurstDTMFLengths = withLengths ? &lengths : nullptr;
    return PkQmiVoiceZekaBurstDTMF(l, b, &info);
}

// Indication registration: bit 0 DTMF, bit 1 privacy, bit 2 supplementary service notifications.
eQCWWANError registerFor(WORD *l, BYTE *b, unsigned which) {
    // Each flag value is fixed so its TLV is recognisable: DTMF 1 in 0x10, privacy 0 in 0x11,
    // supplementary services 1 in 0x12.
    BYTE dtmf = 1, privacy = 0, sups = 1;
    // Each bit of which independently chooses whether a pointer is set. For example, which 2 sends
    // only TLV 0x11, and which 0 sends an empty body that still succeeds.
    voiceIndicationRegisterInfo info{(which & 1u) ? &dtmf : nullptr, (which & 2u) ? &privacy : nullptr,
                                     (which & 4u) ? &sups : nullptr};
    return PkQmiVoiceZEKAIndicationRegister(l, b, &info);
}

// k255 is the longest payload a NUL can end within the limit. k256 is one character over and must
// be refused.
const std::string k255(255, 'F');
const std::string k256(256, 'F');

class VoiceCallPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(VoiceCallPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Answer refuses a missing call id inside its request. End takes the call id pointer directly.
// Manage sends the action in TLV 0x01 and the call id, when given, in TLV 0x10.
INSTANTIATE_TEST_SUITE_P(
    AnswerEndManage, VoiceCallPack,
    ::testing::Values(RequestCase{"Answer",
                                  [](WORD *l, BYTE *b) {
                                      BYTE id = 0x05;
                                      voiceAnswerCall req{&id};
                                      return PkQmiVoiceZekaAnswerCall(l, b, &req);
                                  },
                                  0x22, eQCWWAN_ERR_NONE, tlv(0x01, {0x05})},
                      RequestCase{"AnswerWithoutCallId",
                                  [](WORD *l, BYTE *b) {
                                      voiceAnswerCall req{nullptr};
                                      return PkQmiVoiceZekaAnswerCall(l, b, &req);
                                  },
                                  0x22,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"AnswerNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaAnswerCall(l, b, nullptr); },
                                  0x22,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"End",
                                  [](WORD *l, BYTE *b) {
                                      BYTE id = 0xFE;
                                      return PkQmiVoiceZekaEndCall(l, b, &id);
                                  },
                                  0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0xFE})},
                      RequestCase{"EndUnderThePrefixedName",
                                  [](WORD *l, BYTE *b) {
                                      BYTE id = 0x03;
                                      return NUVSDKLITE_PkQmiVoiceZekaEndCall(l, b, &id);
                                  },
                                  0x21, eQCWWAN_ERR_NONE, tlv(0x01, {0x03})},
                      RequestCase{"EndNullCallId",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaEndCall(l, b, nullptr); },
                                  0x21,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"ManageOnCall",
                                  [](WORD *l, BYTE *b) {
                                      BYTE id = 0x02;
                                      // The aggregate order is action then call id pointer. The
                                      // body is action 0x07 in TLV 0x01 and call id 0x02 in TLV
                                      // 0x10.
                                      voiceManageCallsReq req{0x07, &id};
                                      return PkQmiVoiceManageCalls(l, b, &req);
                                  },
                                  0x31, eQCWWAN_ERR_NONE, tlv(0x01, {0x07}) + tlv(0x10, {0x02})},
                      RequestCase{"ManageWithoutCallIdSendsTheActionOnly",
                                  [](WORD *l, BYTE *b) {
                                      // Unlike answer and end, manage accepts a null call id and
                                      // just leaves out TLV 0x10.
                                      voiceManageCallsReq req{0x01, nullptr};
                                      return PkQmiVoiceManageCalls(l, b, &req);
                                  },
                                  0x31, eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
                      RequestCase{"ManageNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceManageCalls(l, b, nullptr); },
                                  0x31,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}}),
    [](const auto &p) { return std::string(p.param.name); });

// The payload has no length byte and no terminator on the wire; 255 characters is the most a NUL
// can end, and a payload without a NUL within them is refused rather than resent from its start.
INSTANTIATE_TEST_SUITE_P(
    SendFlash, VoiceCallPack,
    ::testing::Values(RequestCase{"All", [](WORD *l, BYTE *b) { return sendFlash(l, b, true, "*72", true); }, 0x27,
                                  eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x10, {'*', '7', '2'}) + tlv(0x11, {0x02})},
                      RequestCase{"CallIdOnly", [](WORD *l, BYTE *b) { return sendFlash(l, b, true, nullptr, false); },
                                  0x27, eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
                      RequestCase{"EmptyPayloadSendsNoPayloadTlv",
                                  [](WORD *l, BYTE *b) { return sendFlash(l, b, true, "", true); }, 0x27,
                                  eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x11, {0x02})},
                      RequestCase{"Payload255",
                                  [](WORD *l, BYTE *b) { return sendFlash(l, b, true, k255.c_str(), false); }, 0x27,
                                  eQCWWAN_ERR_NONE, tlv(0x01, {0x01}) + tlv(0x10, Bytes(k255.begin(), k255.end()))},
                      RequestCase{"Payload256",
                                  [](WORD *l, BYTE *b) { return sendFlash(l, b, true, k256.c_str(), false); },
                                  0x27,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"Payload256WithoutTerminator",
                                  [](WORD *l, BYTE *b) { return sendFlashUnterminated(l, b, 256); },
                                  0x27,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"WithoutCallId",
                                  [](WORD *l, BYTE *b) { return sendFlash(l, b, false, "1", true); },
                                  0x27,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"NullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaSendFlash(l, b, nullptr); },
                                  0x27,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Burst packs call id, count and digits together in TLV 0x01, with the tone lengths optional in
// 0x10. Start packs call id and digit in 0x01. Stop takes the call id by value, so only a null
// request can be refused.
INSTANTIATE_TEST_SUITE_P(
    Dtmf, VoiceCallPack,
    ::testing::Values(
        RequestCase{"BurstNoDigits", [](WORD *l, BYTE *b) { return burst(l, b, true, {}, 0, false); }, 0x28,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x03, 0x00})},
        RequestCase{"BurstDigitsInOrderWithLengths",
                    [](WORD *l, BYTE *b) { return burst(l, b, true, {'1', '2', '3'}, 3, true); }, 0x28,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x03, 0x03, '1', '2', '3'}) + tlv(0x10, {0x04, 0x05})},
        RequestCase{"BurstSendsOnlyTheCountedDigits",
                    [](WORD *l, BYTE *b) { return burst(l, b, true, {'9', '8', '7'}, 2, false); }, 0x28,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x03, 0x02, '9', '8'})},
        RequestCase{"Burst255Digits", [](WORD *l, BYTE *b) { return burst(l, b, true, repeated(255, '#'), 255, false); },
                    0x28, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x03, 0xFF} + repeated(255, '#'))},
        RequestCase{"BurstWithoutCallId", [](WORD *l, BYTE *b) { return burst(l, b, false, {'1'}, 1, true); }, 0x28,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"BurstNullRequest", [](WORD *l, BYTE *b) { return PkQmiVoiceZekaBurstDTMF(l, b, nullptr); }, 0x28,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"StartContinuous",
                    [](WORD *l, BYTE *b) {
                        BYTE id = 0x04;
                        // The aggregate order is call id pointer then digit. Both bytes share TLV
                        // 0x01 as 04 then '5'.
                        voiceContDTMFinfo req{&id, '5'};
                        return PkQmiVoiceZekaStartContDTMF(l, b, &req);
                    },
                    0x29, eQCWWAN_ERR_NONE, tlv(0x01, {0x04, '5'})},
        RequestCase{"StartContinuousWithoutCallId",
                    [](WORD *l, BYTE *b) {
                        voiceContDTMFinfo req{nullptr, '5'};
                        return PkQmiVoiceZekaStartContDTMF(l, b, &req);
                    },
                    0x29, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"StartContinuousNullRequest",
                    [](WORD *l, BYTE *b) { return PkQmiVoiceZekaStartContDTMF(l, b, nullptr); }, 0x29,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"StopContinuousCallIdByValue",
                    [](WORD *l, BYTE *b) {
                        // The call id is held by value, so no case can leave it null.
                        voiceStopContDTMFinfo req{0x09};
                        return PkQmiVoiceZekaStopContDTMF(l, b, &req);
                    },
                    0x2A, eQCWWAN_ERR_NONE, tlv(0x01, {0x09})},
        RequestCase{"StopContinuousNullRequest",
                    [](WORD *l, BYTE *b) { return PkQmiVoiceZekaStopContDTMF(l, b, nullptr); }, 0x2A,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Each setting sends its single byte in TLV 0x01. Registration has only optional TLVs, so an empty
// request is still valid.
INSTANTIATE_TEST_SUITE_P(
    SettingsAndRegistration, VoiceCallPack,
    ::testing::Values(RequestCase{"PrivacyEnhanced",
                                  [](WORD *l, BYTE *b) {
                                      voiceSetPrefPrivacy req{0x01};
                                      return PkQmiVoiceZekaSetPrefPrivacy(l, b, &req);
                                  },
                                  0x2C, eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
                      RequestCase{"PrivacyNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaSetPrefPrivacy(l, b, nullptr); },
                                  0x2C,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"LineSwitchingAllowed",
                                  [](WORD *l, BYTE *b) {
                                      voiceALSSetLineSwitchInfo req{0x01};
                                      return PkQmiVoiceZekaALSSetLineSwitching(l, b, &req);
                                  },
                                  0x45, eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
                      RequestCase{"LineSwitchingNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaALSSetLineSwitching(l, b, nullptr); },
                                  0x45,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"SelectLine2",
                                  [](WORD *l, BYTE *b) {
                                      voiceALSSelectLineInfo req{0x01};
                                      return PkQmiVoiceZekaALSSelectLine(l, b, &req);
                                  },
                                  0x46, eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
                      RequestCase{"SelectLineNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaALSSelectLine(l, b, nullptr); },
                                  0x46,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"BindSecondarySubscription",
                                  [](WORD *l, BYTE *b) {
                                      voiceBindSubscriptionInfo req{0x02};
                                      return PkQmiVoiceZekaBindSubscription(l, b, &req);
                                  },
                                  0x44, eQCWWAN_ERR_NONE, tlv(0x01, {0x02})},
                      RequestCase{"BindNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZekaBindSubscription(l, b, nullptr); },
                                  0x44,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}},
                      RequestCase{"RegisterAllThree", [](WORD *l, BYTE *b) { return registerFor(l, b, 7); }, 0x03,
                                  eQCWWAN_ERR_NONE, tlv(0x10, {0x01}) + tlv(0x11, {0x00}) + tlv(0x12, {0x01})},
                      RequestCase{"RegisterPrivacyOnly", [](WORD *l, BYTE *b) { return registerFor(l, b, 2); }, 0x03,
                                  eQCWWAN_ERR_NONE, tlv(0x11, {0x00})},
                      RequestCase{"RegisterSupsOnly", [](WORD *l, BYTE *b) { return registerFor(l, b, 4); }, 0x03,
                                  eQCWWAN_ERR_NONE, tlv(0x12, {0x01})},
                      RequestCase{"RegisterNothingIsAnEmptyBody",
                                  [](WORD *l, BYTE *b) { return registerFor(l, b, 0); },
                                  0x03,
                                  eQCWWAN_ERR_NONE,
                                  {}},
                      RequestCase{"RegisterNullRequest",
                                  [](WORD *l, BYTE *b) { return PkQmiVoiceZEKAIndicationRegister(l, b, nullptr); },
                                  0x03,
                                  eQCWWAN_ERR_INVALID_ARG,
                                  {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Responses ----

// How the caller sets up the one value of a response.
enum Given {
    kDest,       // the destination is given
    kNoDest,     // the destination pointer is null
    kNoContainer // the structure that holds the destination pointer is itself null
};

// U is as wide as a WORD so it can preset the manage cause. Byte destinations start at its low
// byte 0xA5 and are widened back to U when untouched.
constexpr unsigned U = 0xA5A5; // what the destination held before: untouched when it still does

// Unpacks into a destination preset to U (as wide as the message's value) and reports it widened.
using Run = eQCWWANError (*)(BYTE *message, Given given, unsigned *value);

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError callId(BYTE *m, Given given, unsigned *value) {
    // Starts at 0xA5. Whether unchanged or not, it is reported through value, so one expected U
    // covers both byte and word destinations.
    BYTE id = static_cast<BYTE>(U);
    Resp r{};
    // These responses have no container, so kNoDest and kNoContainer both leave the call id
    // pointer null.
    r.pCallId = given == kDest ? &id : nullptr;
    eQCWWANError rc = Upk(m, &r);
    *value = id == static_cast<BYTE>(U) ? U : id;
    return rc;
}
// Each alias fixes a response type and its unpack routine, so cases refer to them by a short name.
// kBurst and kStart bind the ZEKA-spelled routines.
constexpr Run kAnswer = callId<QmiVoiceZEKAAnswerCallResp, UpkQmiVoiceZekaAnswerCall>;
constexpr Run kEnd = callId<QmiVoiceZEKAEndCallResp, UpkQmiVoiceZekaEndCall>;
constexpr Run kFlash = callId<QmiVoiceZEKASendFlashResp, UpkQmiVoiceZekaSendFlash>;
constexpr Run kBurst = callId<QmiVoiceZEKABurstDTMFResp, UpkQmiVoiceZEKABurstDTMF>;
constexpr Run kStart = callId<QmiVoiceZEKAStartContDTMFResp, UpkQmiVoiceZEKAStartContDTMF>;

eQCWWANError manage(BYTE *m, Given given, unsigned *value) {
    // This destination is a full word, so the preset already equals U and value needs no mapping
    // back.
    WORD cause = static_cast<WORD>(U);
    // Only kDest gives inner a cause pointer.
    voiceManageCallsResp inner{given == kDest ? &cause : nullptr};
    QmiVoiceManageCallsResp r{};
    // kNoContainer leaves the response's container pointer itself null.
    r.pVoiceManageCallsResp = given == kNoContainer ? nullptr : &inner;
    eQCWWANError rc = UpkQmiVoiceManageCalls(m, &r);
    *value = cause;
    return rc;
}

// The call id lands in the response structure itself: there is no pointer to leave null.
eQCWWANError stop(BYTE *m, Given, unsigned *value) {
    QmiVoiceZEKAStopContDTMFResp r{};
    // The field inside the structure starts at 0xA5. The Given parameter is ignored because there
    // is no pointer to vary.
    r.callId = static_cast<BYTE>(U);
    eQCWWANError rc = UpkQmiVoiceZEKAStopContDTMF(m, &r);
    *value = r.callId == static_cast<BYTE>(U) ? U : r.callId;
    return rc;
}

// given decides how the destination is offered to the unpacker, and value is the expected
// destination after the call, widened to unsigned.
struct UnpackCase {
    const char *name;
    Run run;
    Bytes received;
    Given given;
    eQCWWANError rc;
    unsigned value;
};

void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class VoiceCallUnpack : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(VoiceCallUnpack, FillsTheGivenDestination) {
    const UnpackCase &c = GetParam();
    // Every run writes value, so this starting 0 never survives into a comparison.
    unsigned value = 0;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, c.given, &value); }), c.rc);
    EXPECT_EQ(value, c.value);
}

// AnswerRefusedStillGivesTheCallId expects the call id stored even though the result (error 0x0F)
// returns eQCWWAN_ERR_QMI_OUT_OF_CALL. AnswerOtherMessageId expects eQCWWAN_ERR_INVALID_QMI_RSP
// with nothing stored. A longer value is read from its first byte, while an empty one is
// malformed. BurstNullCallIdSkips shows that with no destination, even an empty TLV 0x10 goes
// unchecked.
INSTANTIATE_TEST_SUITE_P(
    CallIds, VoiceCallUnpack,
    ::testing::Values(
        UnpackCase{"Answer", kAnswer, message(0x22, {result(), tlv(0x10, {0x05})}), kDest, eQCWWAN_ERR_NONE, 0x05},
        UnpackCase{"AnswerNullCallIdSkips", kAnswer, message(0x22, {result(), tlv(0x10, {0x05})}), kNoDest,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"AnswerResultOnlyLeavesTheCallId", kAnswer, message(0x22, {result()}), kDest, eQCWWAN_ERR_NONE, U},
        UnpackCase{"AnswerEmptyCallId", kAnswer, message(0x22, {result(), tlv(0x10, {})}), kDest,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"AnswerLongerValueReadFromItsStart", kAnswer, message(0x22, {result(), tlv(0x10, {0x05, 0x06})}),
                   kDest, eQCWWAN_ERR_NONE, 0x05},
        UnpackCase{"AnswerRefusedStillGivesTheCallId", kAnswer, message(0x22, {result(1, 0x0F), tlv(0x10, {0x05})}),
                   kDest, eQCWWAN_ERR_QMI_OUT_OF_CALL, 0x05},
        UnpackCase{"AnswerOtherMessageId", kAnswer, message(0x21, {result(), tlv(0x10, {0x05})}), kDest,
                   eQCWWAN_ERR_INVALID_QMI_RSP, U},
        UnpackCase{"End", kEnd, message(0x21, {result(), tlv(0x10, {0x01})}), kDest, eQCWWAN_ERR_NONE, 0x01},
        UnpackCase{"EndUnderThePrefixedName", callId<QmiVoiceZEKAEndCallResp, NUVSDKLITE_UpkQmiVoiceZekaEndCall>,
                   message(0x21, {result(), tlv(0x10, {0x02})}), kDest, eQCWWAN_ERR_NONE, 0x02},
        UnpackCase{"EndNullCallIdSkips", kEnd, message(0x21, {result(), tlv(0x10, {0x01})}), kNoDest, eQCWWAN_ERR_NONE,
                   U},
        UnpackCase{"EndCallIdInTlv0x10Only", kEnd, message(0x21, {result(), tlv(0x01, {0x01})}), kDest,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"Flash", kFlash, message(0x27, {result(), tlv(0x10, {0x02})}), kDest, eQCWWAN_ERR_NONE, 0x02},
        UnpackCase{"FlashNullCallIdSkips", kFlash, message(0x27, {result(), tlv(0x10, {0x02})}), kNoDest,
                   eQCWWAN_ERR_NONE, U},
        UnpackCase{"Burst", kBurst, message(0x28, {result(), tlv(0x10, {0x03})}), kDest, eQCWWAN_ERR_NONE, 0x03},
        UnpackCase{"BurstNullCallIdSkips", kBurst, message(0x28, {result(), tlv(0x10, {})}), kNoDest, eQCWWAN_ERR_NONE,
                   U},
        UnpackCase{"StartContinuous", kStart, message(0x29, {result(), tlv(0x10, {0x04})}), kDest, eQCWWAN_ERR_NONE,
                   0x04},
        UnpackCase{"StartContinuousEmptyCallId", kStart, message(0x29, {result(), tlv(0x10, {})}), kDest,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        UnpackCase{"StopContinuousIntoTheStructure", stop, message(0x2A, {result(), tlv(0x10, {0x09})}), kDest,
                   eQCWWAN_ERR_NONE, 0x09},
        UnpackCase{"StopContinuousResultOnlyLeavesIt", stop, message(0x2A, {result()}), kDest, eQCWWAN_ERR_NONE, U},
        UnpackCase{"StopContinuousEmptyCallId", stop, message(0x2A, {result(), tlv(0x10, {})}), kDest,
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U}),
    [](const auto &p) { return std::string(p.param.name); });

// The failure cause is a little-endian word; the supplementary-service failure that carries it.
INSTANTIATE_TEST_SUITE_P(
    ManageCallsFailureCause, VoiceCallUnpack,
    ::testing::Values(UnpackCase{"Cause", manage, message(0x31, {result(1, 0x5C), tlv(0x10, {0x34, 0x12})}), kDest,
                                 eQCWWAN_ERR_QMI_SUPS_FAILURE_CAUSE, 0x1234},
                      UnpackCase{"SuccessWithoutCauseLeavesIt", manage, message(0x31, {result()}), kDest,
                                 eQCWWAN_ERR_NONE, U},
                      UnpackCase{"NullCauseSkips", manage, message(0x31, {result(), tlv(0x10, {0x34, 0x12})}), kNoDest,
                                 eQCWWAN_ERR_NONE, U},
                      UnpackCase{"NullContainerSkips", manage, message(0x31, {result(), tlv(0x10, {0x34, 0x12})}),
                                 kNoContainer, eQCWWAN_ERR_NONE, U},
                      UnpackCase{"TruncatedCause", manage, message(0x31, {result(), tlv(0x10, {0x34})}), kDest,
                                 eQCWWAN_ERR_MALFORMED_QMI_RSP, U}),
    [](const auto &p) { return std::string(p.param.name); });

// The first message adds a TLV 0x10 and an empty TLV 0x01 to a success result. Expecting success
// shows result-only unpackers ignore other TLVs, even an empty one that a reading row refuses. The
// second message expects a failure with wire error 0x5E to come back as
// eQCWWAN_ERR_QMI_NOT_SUPPORTED.
TEST_P(VoiceResultOnly, ReportsTheResultAndSkipsTheRest) {
    const ResultOnlyCase &c = GetParam();
    EXPECT_EQ(unpack(message(c.id, {result(), tlv(0x10, {0x01}), tlv(0x01, {})}), c.run), eQCWWAN_ERR_NONE);
    EXPECT_EQ(unpack(message(c.id, {result(1, 0x5E)}), c.run), eQCWWAN_ERR_QMI_NOT_SUPPORTED);
}

// Each case names a result-only unpacker and the message id its test messages are built with; the
// id must match what that unpacker checks.
INSTANTIATE_TEST_SUITE_P(
    CallControl, VoiceResultOnly,
    ::testing::Values(
        ResultOnlyCase{"Privacy", resultOnly<QmiVoiceZEKASetPrefPrivacyResp, UpkQmiVoiceZekaSetPrefPrivacy>, 0x2C},
        ResultOnlyCase{"LineSwitching",
                       resultOnly<QmiVoiceZEKAALSSetLineSwitchingResp, UpkQmiVoiceZekaALSSetLineSwitching>, 0x45},
        ResultOnlyCase{"SelectLine", resultOnly<QmiVoiceZEKAALSSelectLineResp, UpkQmiVoiceZekaALSSelectLine>, 0x46},
        ResultOnlyCase{"Bind", resultOnly<QmiVoiceZEKABindSubscriptionResp, UpkQmiVoiceZekaBindSubscription>, 0x44},
        ResultOnlyCase{"Register", resultOnly<QmiVoiceZEKAIndicationRegisterResp, UpkQmiVoiceZEKAIndicationRegister>,
                       0x03}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
