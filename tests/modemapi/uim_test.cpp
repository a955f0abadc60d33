// UIM requests and responses, bytes out and bytes in, and the service's shared TLV routines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "modemapi/qauim.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Fill byte for destinations and buffers that a routine must not write; a case that expects U back
// shows nothing was stored there.
constexpr std::uint8_t U = 0xA5; // untouched


// n bytes counting up from `first`.
Bytes run(std::size_t n, std::uint8_t first) {
    Bytes out(n);
    // The cast wraps past 0xFF, so run(3, 0xFE) gives FE FF 00, and run(255, 0) ends at FE.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(first + i);
    return out;
}

// Arrays are filled whole, so that a byte past the count that went out would show.
UIMSessionInformation session(BYTE type, BYTE aidLength) {
    UIMSessionInformation s;
    // Any AID byte past aidLength keeps 0xEE. No expected body contains 0xEE, so a packer that
    // sent more than aidLength bytes would fail the byte compare.
    std::memset(&s, 0xEE, sizeof s);
    s.sessionType = type;
    s.aidLength = aidLength;
    // AID bytes count up from 0xA0 to match sessionValue. With aidLength 255 the cast wraps, so
    // the last byte is 0x9E.
    for (unsigned i = 0; i < aidLength; ++i) s.aid[i] = static_cast<BYTE>(0xA0 + i);
    return s;
}

// The expected session value is the type byte, the length byte, then that many AID bytes. For
// example, sessionValue(2, 16) is 02 10 A0..AF, 18 bytes in all.
Bytes sessionValue(std::uint8_t type, std::uint8_t aidLength) { return Bytes{type, aidLength} + run(aidLength, 0xA0); }

UIMDepersonalizationReq depersonalization(BYTE feature, BYTE operation, BYTE ckLen) {
    UIMDepersonalizationReq req;
    // As with sessions, key bytes past ckLen keep 0xEE, so sending more than ckLen of them would
    // show in the body.
    std::memset(&req, 0xEE, sizeof req);
    req.depersonilisationInfo.feature = feature;
    req.depersonilisationInfo.operation = operation;
    req.depersonilisationInfo.ckLen = ckLen;
    // Key bytes cycle through the digits '0' to '9', so a 255-byte key repeats them. controlKey
    // builds the same sequence for the expected body.
    for (unsigned i = 0; i < ckLen; ++i) req.depersonilisationInfo.ckVal[i] = static_cast<BYTE>('0' + i % 10);
    return req;
}

Bytes controlKey(std::uint8_t n) {
    Bytes out;
    // Produces the same digit cycle as depersonalization, so controlKey(n) equals the first n key
    // bytes of the request.
    for (unsigned i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>('0' + i % 10));
    return out;
}

// Keys of 0, 8 and 255 bytes. The body is feature, operation, ckLen, then ckLen key bytes;
// kDeperso8 packs as 03 00 08 followed by '0' to '7'.
UIMDepersonalizationReq kDeperso0 = depersonalization(0, 1, 0), kDeperso8 = depersonalization(3, 0, 8),
                        kDeperso255 = depersonalization(9, 1, 255);
// Each refresh request pairs a session with a one-byte flag. The session goes into TLV 0x01 and
// the flag into TLV 0x02, with AIDs of 0, 16 and the full 255 bytes.
UIMRefreshOKReq kRefreshOk0{session(0, 0), 1}, kRefreshOk16{session(2, 16), 0}, kRefreshOk255{session(1, 255), 1};
UIMRefreshCompleteReq kComplete0{session(0, 0), 1}, kComplete16{session(6, 16), 1},
    kComplete255{session(1, 255), 0};
// The mask is packed little-endian, so 0x80000003 goes out as 03 00 00 80, which the
// EventRegisterHighBits case expects.
UIMEventRegisterReqResp kMaskCardStatus{0x00000001}, kMaskHigh{0x80000003};
// The slot number becomes the single value byte of TLV 0x01.
UIMPowerDownReq kSlot1{1}, kSlot2{2};

class UimPack : public ::testing::TestWithParam<RequestCase> {};

// expectRequest does all the checking; the fixture only supplies the parameter.
TEST_P(UimPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// Most builders are tried under both the plain and the NUVSDKLITE_ name. A null request pointer is
// expected to return eQCWWAN_ERR_INVALID_ARG with an empty body. Reset takes no request structure
// and writes no TLV at all.
INSTANTIATE_TEST_SUITE_P(
    Requests, UimPack,
    ::testing::Values(
        RequestCase{"ResetEmptyBody", [](WORD *l, BYTE *b) { return PkQmiUimZekaReset(l, b); }, 0x00,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"ResetPrefixed", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaReset(l, b); }, 0x00,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"DepersonalizationNoKey",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaDepersonalization(l, b, &kDeperso0); }, 0x29,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0x01, 0x00})},
        RequestCase{"DepersonalizationKeyOf8",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaDepersonalization(l, b, &kDeperso8); }, 0x29,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x03, 0x00, 0x08} + controlKey(8))},
        RequestCase{"DepersonalizationKeyOf255",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaDepersonalization(l, b, &kDeperso255); },
                    0x29, eQCWWAN_ERR_NONE, tlv(0x01, Bytes{0x09, 0x01, 0xFF} + controlKey(255))},
        RequestCase{"DepersonalizationNullRefused",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaDepersonalization(l, b, nullptr); }, 0x29,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"EventRegister",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaEventRegister(l, b, &kMaskCardStatus); }, 0x2E,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x00, 0x00, 0x00})},
        RequestCase{"EventRegisterHighBits",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaEventRegister(l, b, &kMaskHigh); }, 0x2E,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x03, 0x00, 0x00, 0x80})},
        RequestCase{"EventRegisterNullRefused",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaEventRegister(l, b, nullptr); }, 0x2E,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"PowerDownSlot1", [](WORD *l, BYTE *b) { return PkQmiUimZekaPowerDown(l, b, &kSlot1); }, 0x30,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x01})},
        RequestCase{"PowerDownSlot2Prefixed",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaPowerDown(l, b, &kSlot2); }, 0x30,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x02})},
        RequestCase{"PowerDownNullRefused", [](WORD *l, BYTE *b) { return PkQmiUimZekaPowerDown(l, b, nullptr); },
                    0x30, eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// The flag rides in TLV 0x02, which only a response reserves for the result.
INSTANTIATE_TEST_SUITE_P(
    Refresh, UimPack,
    ::testing::Values(
        RequestCase{"OkEmptyAid", [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshOK(l, b, &kRefreshOk0); }, 0x2B,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0x00}) + tlv(0x02, {0x01})},
        RequestCase{"OkAidOf16", [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshOK(l, b, &kRefreshOk16); }, 0x2B,
                    eQCWWAN_ERR_NONE, tlv(0x01, sessionValue(2, 16)) + tlv(0x02, {0x00})},
        RequestCase{"OkAidOf255",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaRefreshOK(l, b, &kRefreshOk255); }, 0x2B,
                    eQCWWAN_ERR_NONE, tlv(0x01, sessionValue(1, 255)) + tlv(0x02, {0x01})},
        RequestCase{"OkNullRefused", [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshOK(l, b, nullptr); }, 0x2B,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"CompleteEmptyAid",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshComplete(l, b, &kComplete0); }, 0x2C,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0x00}) + tlv(0x02, {0x01})},
        RequestCase{"CompleteAidOf16",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshComplete(l, b, &kComplete16); }, 0x2C,
                    eQCWWAN_ERR_NONE, tlv(0x01, sessionValue(6, 16)) + tlv(0x02, {0x01})},
        RequestCase{"CompleteAidOf255",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiUimZekaRefreshComplete(l, b, &kComplete255); },
                    0x2C, eQCWWAN_ERR_NONE, tlv(0x01, sessionValue(1, 255)) + tlv(0x02, {0x00})},
        RequestCase{"CompleteNullRefused",
                    [](WORD *l, BYTE *b) { return PkQmiUimZekaRefreshComplete(l, b, nullptr); }, 0x2C,
                    eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Called outside a builder, the session routine refuses a null session before writing anything.
TEST(UimSessionInfo, NullSessionRefused) {
    // Every byte starts as U, so the final compare proves that neither refused call wrote into the
    // buffer.
    BYTE buf[4] = {U, U, U, U};
    EXPECT_EQ(PackTlvCommonSessionInfo(buf, nullptr), eQCWWAN_ERR_INVALID_ARG);
    // The NUVSDKLITE_ name must refuse the same way as the plain one.
    EXPECT_EQ(NUVSDKLITE_PackTlvCommonSessionInfo(buf, nullptr), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(Bytes(buf, buf + 4), Bytes(4, U));
}

// ---- responses: bytes in, destinations out ----------------------------------------------------------

using Run = std::function<eQCWWANError(BYTE *, Bytes &)>;

// A case carries the whole received message and the return code expected from unpacking it. It
// also gives the expected destination bytes that run serialises into out after the call.
struct UnpackCase {
    const char *name;
    Run run;
    Bytes received;
    eQCWWANError rc;
    Bytes out;
};

// gtest prints the case name instead of dumping the structure when a case fails.
void PrintTo(const UnpackCase &c, std::ostream *os) { *os << c.name; }

class UimUnpack : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UimUnpack, FillsTheDestinations) {
    const UnpackCase &c = GetParam();
    Bytes out;
    // out is filled by run whatever the return code, so a case can check what was stored before an
    // error.
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, out); }), c.rc);
    EXPECT_EQ(out, c.out);
}

const eQCWWANError kMalformed = eQCWWAN_ERR_MALFORMED_QMI_RSP;

// Both gives a container with a retries pointer, NoRetries gives a container whose retries pointer
// is null, and NoContainer leaves the response's container pointer null.
enum class Given { Both, NoRetries, NoContainer };

template <Given G, bool Prefixed = false>
eQCWWANError deperso(BYTE *m, Bytes &out) {
    // Both counters start at U, so a TLV that was absent, skipped or refused leaves U U in out.
    remainingRetries retries{U, U};
    UIMDepersonalizationResp dp{G == Given::Both ? &retries : nullptr};
    QmiUimZEKADepersonalizationResp r{};
    r.pUIMDepersonalizationResp = G == Given::NoContainer ? nullptr : &dp;
    // Prefixed is a template constant, so each instantiation exercises exactly one of the two
    // entry points.
    eQCWWANError rc =
        Prefixed ? NUVSDKLITE_UpkQmiUimZekaDepersonalization(m, &r) : UpkQmiUimZekaDepersonalization(m, &r);
    // The local retries is read in every mode. With NoRetries and NoContainer nothing points at
    // it, so those cases expect U U and test only the return code.
    out = {retries.verifyLeft, retries.unblockLeft};
    return rc;
}

eQCWWANError eventRegister(BYTE *m, Bytes &out) {
    QmiUimZEKAEventRegisterResp r{};
    // This preset reads back as A5 A5 A5 A5 through le32. Cases expecting it show the mask was
    // never written.
    r.eventMask = 0xA5A5A5A5;
    eQCWWANError rc = UpkQmiUimZekaEventRegister(m, &r);
    out = le32(r.eventMask);
    return rc;
}

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m, Bytes &out) {
    // Resp is zero-initialised, so an unread result serialises as 00 0000 0000. PowerDownOtherId
    // expects exactly that.
    Resp r{};
    eQCWWANError rc = Upk(m, &r);
    // The result flag byte is followed by DeviceResult and DeviceError as little-endian words,
    // five bytes in all.
    out = Bytes{static_cast<std::uint8_t>(r.results.TlvResultCode)} + le16(r.results.DeviceResult) +
          le16(r.results.DeviceError);
    return rc;
}

// The wire carries QMI errors as the eQCWWAN value minus eQCWWAN_ERR_QMI_OFFSET. The unpacker is
// expected to add the offset back in its return code.
const std::uint16_t kNoEffect = eQCWWAN_ERR_QMI_NO_EFFECT - eQCWWAN_ERR_QMI_OFFSET;
const std::uint16_t kAccessDenied = eQCWWAN_ERR_QMI_ACCESS_DENIED - eQCWWAN_ERR_QMI_OFFSET;
// Success result: flag 1, result 0, error 0. kDenied carries result 1 and the access-denied wire
// error.
const Bytes kFilled = Bytes{1} + le16(0) + le16(0);
const Bytes kDenied = Bytes{1} + le16(1) + le16(kAccessDenied);

// WrongKeyStillGivesRetries shows retries are stored even when the result reports failure.
// RetriesCutShort expects {3, U}, so the first counter is written before the short value is
// refused. EventMaskIn0x01IsNotTheAnswer shows only TLV 0x10 feeds the mask. PowerDownOtherId uses
// id 0x31 against the power-down id 0x30, returns eQCWWAN_ERR_INVALID_QMI_RSP and leaves the
// zero-initialised result unread.
INSTANTIATE_TEST_SUITE_P(
    Responses, UimUnpack,
    ::testing::Values(
        UnpackCase{"DepersonalizationRetries", deperso<Given::Both>, message(0x29, {result(), tlv(0x10, {3, 10})}),
                   eQCWWAN_ERR_NONE, {3, 10}},
        UnpackCase{"DepersonalizationWrongKeyStillGivesRetries", deperso<Given::Both, true>,
                   message(0x29, {result(1, eQCWWAN_ERR_QMI_INCORRECT_PIN - eQCWWAN_ERR_QMI_OFFSET),
                                  tlv(0x10, {2, 10})}),
                   eQCWWAN_ERR_QMI_INCORRECT_PIN, {2, 10}},
        UnpackCase{"DepersonalizationNoRetriesTlv", deperso<Given::Both>, message(0x29, {result()}), eQCWWAN_ERR_NONE,
                   {U, U}},
        UnpackCase{"DepersonalizationRetriesCutShort", deperso<Given::Both>,
                   message(0x29, {result(), tlv(0x10, {3})}), kMalformed, {3, U}},
        UnpackCase{"DepersonalizationRetriesNotWanted", deperso<Given::NoRetries>,
                   message(0x29, {result(), tlv(0x10, {3, 10})}), eQCWWAN_ERR_NONE, {U, U}},
        UnpackCase{"DepersonalizationNoContainerSkips", deperso<Given::NoContainer>,
                   message(0x29, {result(), tlv(0x10, {3, 10})}), eQCWWAN_ERR_NONE, {U, U}},
        UnpackCase{"EventMaskBackIn0x10", eventRegister, message(0x2E, {result(), tlv(0x10, le32(0x80000003))}),
                   eQCWWAN_ERR_NONE, le32(0x80000003)},
        UnpackCase{"EventMaskIn0x01IsNotTheAnswer", eventRegister,
                   message(0x2E, {result(), tlv(0x01, le32(0x00000001))}), eQCWWAN_ERR_NONE, le32(0xA5A5A5A5)},
        UnpackCase{"EventMaskCutShort", eventRegister, message(0x2E, {result(), tlv(0x10, {1, 0, 0})}), kMalformed,
                   le32(0xA5A5A5A5)},
        UnpackCase{"EventRegisterNoEffect", eventRegister,
                   message(0x2E, {result(1, kNoEffect), tlv(0x10, le32(1))}), eQCWWAN_ERR_QMI_NO_EFFECT, le32(1)},
        UnpackCase{"Reset", resultOnly<QmiUimZEKAResetResp, UpkQmiUimZekaReset>, message(0x00, {result()}),
                   eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"ResetPrefixedDenied", resultOnly<QmiUimZEKAResetResp, NUVSDKLITE_UpkQmiUimZekaReset>,
                   message(0x00, {result(1, kAccessDenied)}), eQCWWAN_ERR_QMI_ACCESS_DENIED, kDenied},
        UnpackCase{"RefreshOk", resultOnly<QmiUimZEKARefreshOKResp, UpkQmiUimZekaRefreshOK>,
                   message(0x2B, {result()}), eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"RefreshComplete", resultOnly<QmiUimZEKARefreshCompleteResp, UpkQmiUimZekaRefreshComplete>,
                   message(0x2C, {result(1, kAccessDenied)}), eQCWWAN_ERR_QMI_ACCESS_DENIED, kDenied},
        UnpackCase{"PowerDown", resultOnly<QmiUimZEKAPowerDownResp, UpkQmiUimZekaPowerDown>,
                   message(0x30, {result()}), eQCWWAN_ERR_NONE, kFilled},
        UnpackCase{"PowerDownOtherId", resultOnly<QmiUimZEKAPowerDownResp, UpkQmiUimZekaPowerDown>,
                   message(0x31, {result()}), eQCWWAN_ERR_INVALID_QMI_RSP, Bytes{0} + le16(0) + le16(0)}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- the shared response routines, through a map as a module would use them ------------------------

struct SharedDestinations {
    // Comes first so the start of the structure holds a qmTlvResult for the result-code row. The
    // other rows recover the structure from the same pointer to reach their destination pointers.
    qmTlvResult results;
    remainingRetries *pRetries;
    encryptedPIN1 *pPin1;
};

eQCWWANError retriesRow(BYTE *pTlvData, BYTE *pResp) {
    // Casts through void* back to the structure and hands only the retries pointer to the shared
    // routine.
    return UnpackTlvCommonRetriesRem(pTlvData, static_cast<SharedDestinations *>(static_cast<void *>(pResp))->pRetries);
}

eQCWWANError pin1Row(BYTE *pTlvData, BYTE *pResp) {
    // Reaches the shared PIN1 routine through its NUVSDKLITE_ name, passing the pointer that may
    // be null.
    return NUVSDKLITE_UnpackTlvCommonEncryptedPin1(pTlvData, static_cast<SharedDestinations *>(static_cast<void *>(pResp))->pPin1);
}

// The shared routines do not depend on a message id. Any id works as long as the message and the
// qmunpackresp call agree.
constexpr WORD kAnyId = 0x0026;

template <bool GivePin1>
eQCWWANError pin1(BYTE *m, Bytes &out) {
    // Each row maps a TLV type to its handler, and the eTLV_TYPE_INVALID row with a null handler
    // ends the table. Types 0x11 and 0x12 are this test's own choice.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {0x11, retriesRow},
        {0x12, pin1Row},
        {eTLV_TYPE_INVALID, nullptr},
    };
    encryptedPIN1 value;
    // Every byte of the destination starts as U, so a refused PIN1 shows as 256 U bytes, the
    // length byte included.
    std::memset(&value, U, sizeof value);
    remainingRetries retries{U, U};
    SharedDestinations d{};
    d.pRetries = &retries;
    // With a null PIN1 pointer, Pin1NotWantedSkips expects success even for a lone length of 255
    // that would otherwise be malformed.
    d.pPin1 = GivePin1 ? &value : nullptr;
    eQCWWANError rc = qmunpackresp(m, reinterpret_cast<BYTE *>(&d), map, kAnyId);
    const auto *p = reinterpret_cast<const std::uint8_t *>(&value);
    // Retries come first, then the raw bytes of encryptedPIN1, matching the layout pin1Out builds.
    out = Bytes{retries.verifyLeft, retries.unblockLeft} + Bytes(p, p + sizeof value);
    return rc;
}

// The destinations as bytes: retries, then the PIN1 length and its 255 bytes.
Bytes pin1Out(std::uint8_t length, const Bytes &value, Bytes retries = {U, U}) {
    Bytes out = retries + Bytes{length} + value;
    // The resize pads the result to 258 bytes with U. For example, pin1Out(8, run(8, 0x30)) is U U
    // 08, then '0' to '7', then 247 U.
    out.resize(2 + 1 + 255, U);
    return out;
}

// A length byte larger than the bytes after it, a lone 255, and an empty value are all refused
// with kMalformed, with nothing stored. RetriesLongerValueReadFromTheStart takes the first two of
// three bytes and ignores the third. With no 0x12 TLV present, the PIN1 stays all U.
INSTANTIATE_TEST_SUITE_P(
    SharedRoutines, UimUnpack,
    ::testing::Values(
        UnpackCase{"Pin1Empty", pin1<true>, message(kAnyId, {result(), tlv(0x12, {0})}), eQCWWAN_ERR_NONE,
                   pin1Out(0, {})},
        UnpackCase{"Pin1Of8", pin1<true>, message(kAnyId, {result(), tlv(0x12, Bytes{8} + run(8, 0x30))}),
                   eQCWWAN_ERR_NONE, pin1Out(8, run(8, 0x30))},
        UnpackCase{"Pin1Of255", pin1<true>, message(kAnyId, {result(), tlv(0x12, Bytes{255} + run(255, 0))}),
                   eQCWWAN_ERR_NONE, Bytes{U, U, 255} + run(255, 0)},
        UnpackCase{"Pin1LengthPastTheValue", pin1<true>,
                   message(kAnyId, {result(), tlv(0x12, Bytes{9} + run(8, 0x30))}), kMalformed,
                   Bytes(2 + 1 + 255, U)},
        UnpackCase{"Pin1Length255WithNothingAfter", pin1<true>, message(kAnyId, {result(), tlv(0x12, {255})}),
                   kMalformed, Bytes(2 + 1 + 255, U)},
        UnpackCase{"Pin1EmptyValue", pin1<true>, message(kAnyId, {result(), tlv(0x12, {})}), kMalformed,
                   Bytes(2 + 1 + 255, U)},
        UnpackCase{"Pin1NotWantedSkips", pin1<false>, message(kAnyId, {result(), tlv(0x12, {255})}),
                   eQCWWAN_ERR_NONE, Bytes(2 + 1 + 255, U)},
        UnpackCase{"RetriesAndPin1", pin1<true>,
                   message(kAnyId, {result(), tlv(0x11, {3, 10}), tlv(0x12, Bytes{2} + run(2, 0x41))}),
                   eQCWWAN_ERR_NONE, pin1Out(2, run(2, 0x41), {3, 10})},
        UnpackCase{"RetriesLongerValueReadFromTheStart", pin1<true>,
                   message(kAnyId, {result(), tlv(0x11, {3, 10, 99})}), eQCWWAN_ERR_NONE,
                   pin1Out(U, Bytes(255, U), {3, 10})}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
