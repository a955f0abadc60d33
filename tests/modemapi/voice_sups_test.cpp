// Voice supplementary-service queries and USSD: request bodies and response unpacking, bytes in
// and bytes out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modemapi/qavoice.h"
#include "qmtest.hpp"
#include "voice_test_support.hpp"

using namespace qmtest;

namespace {


// ---- Requests ----

// USS information of n data bytes 0, 1, 2, ... and the given length (which may claim more).
USSInfo uss(std::size_t n, unsigned length) {
    // Value-initialised, so data bytes past n stay zero. ussLen is set independently of n, which
    // lets a case claim more bytes than were written, such as n=182 with length 183.
    USSInfo info{};
    info.ussDCS = 0x0F;
    // The cast keeps only the low byte; every length used in these cases is at most 255, so it
    // arrives unchanged.
    info.ussLen = static_cast<BYTE>(length);
    for (std::size_t i = 0; i < n; ++i) info.ussData[i] = static_cast<BYTE>(i);
    return info;
}

// The USS information value as it goes on the wire.
Bytes ussValue(std::size_t n) {
    // Expected layout is the coding scheme 0x0F, one length byte, then the data bytes 0, 1, 2, and
    // so on. For n=5 this gives 0F 05 00 01 02 03 04.
    Bytes out{0x0F, static_cast<std::uint8_t>(n)};
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

// The enumerators double as indexes into the message-id table in ussdCase, so their order must
// match that table.
enum UssdMessage { kOriginate, kAnswer, kNoWait };

// Packs one of the three USSD requests with the given USS information (null when absent).
eQCWWANError ussd(WORD *l, BYTE *b, UssdMessage which, const USSInfo *info) {
    // Each branch copies the const information into a local so the packer receives a non-const
    // pointer. When no information was given, nullptr is passed straight through.
    switch (which) {
    case kOriginate: {
        USSInfo copy = info ? *info : USSInfo{};
        return PkQmiVoiceOriginateUSSD(l, b, info ? &copy : nullptr);
    }
    case kAnswer: {
        USSInfo copy = info ? *info : USSInfo{};
        return PkQmiVoiceAnswerUSSD(l, b, info ? &copy : nullptr);
    }
    case kNoWait: {
        // The no-wait request carries the USS information as the first member of its own request
        // struct.
        voiceOrigUSSDNoWaitInfo req{info ? *info : USSInfo{}};
        return PkQmiVoiceZekaOrigUSSDNoWait(l, b, info ? &req : nullptr);
    }
    }
    // Reached only for a value outside the enum, since every enumerator returns from inside the
    // switch.
    return eQCWWAN_ERR_GENERAL;
}

// The lambda captures info by value, so each case keeps its own copy after this function returns.
// The expected body is built from length, not n. "NoWaitSendsOnlyTheCountedBytes" stores 10 data
// bytes but claims 3, so its expected value is 0F 03 00 01 02. Cases expected to fail expect an
// empty body.
RequestCase ussdCase(const char *name, UssdMessage which, std::size_t n, unsigned length, eQCWWANError rc) {
    const USSInfo info = uss(n, length);
    // Indexed by UssdMessage: originate 0x3A, answer 0x3B, no-wait 0x43.
    const WORD ids[] = {0x3A, 0x3B, 0x43};
    return RequestCase{name, [which, info](WORD *l, BYTE *b) { return ussd(l, b, which, &info); }, ids[which], rc,
                       rc == eQCWWAN_ERR_NONE ? tlv(0x01, ussValue(length)) : Bytes{}};
}

// A null information pointer must be refused with the invalid-argument code. The case expects
// message id 0 and no body bytes.
RequestCase ussdNull(const char *name, UssdMessage which) {
    return RequestCase{
        name, [which](WORD *l, BYTE *b) { return ussd(l, b, which, nullptr); }, 0, eQCWWAN_ERR_INVALID_ARG, {}};
}

// Shared by both request suites below. Each parameter is one packer call with its expected return
// code, message id and body.
class VoiceSupsPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(VoiceSupsPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// These queries and the cancel request take no input, so each expects only its message id and an
// empty body. The prefixed CNAP packer must produce the same request as the plain one. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    WithoutTlvs, VoiceSupsPack,
    ::testing::Values(RequestCase{"COLR", PkQmiVoiceZekaGetCOLR, 0x4C, eQCWWAN_ERR_NONE, {}},
                      RequestCase{"COLP", PkQmiVoiceZekaGetCOLP, 0x4B, eQCWWAN_ERR_NONE, {}},
                      RequestCase{"CNAP", PkQmiVoiceZekaGetCNAP, 0x4D, eQCWWAN_ERR_NONE, {}},
                      RequestCase{
                          "CNAPUnderThePrefixedName", NUVSDKLITE_PkQmiVoiceZekaGetCNAP, 0x4D, eQCWWAN_ERR_NONE, {}},
                      RequestCase{"CancelUSSD", PkQmiVoiceCancelUSSD, 0x3C, eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ussData holds 182 bytes: a length beyond it would send the caller's memory after the array.
INSTANTIATE_TEST_SUITE_P(Ussd, VoiceSupsPack,
                         ::testing::Values(ussdCase("OriginateEmpty", kOriginate, 0, 0, eQCWWAN_ERR_NONE),
                                           ussdCase("OriginateBalanceQuery", kOriginate, 5, 5, eQCWWAN_ERR_NONE),
                                           ussdCase("Originate182", kOriginate, 182, 182, eQCWWAN_ERR_NONE),
                                           ussdCase("Originate183", kOriginate, 182, 183, eQCWWAN_ERR_INVALID_ARG),
                                           ussdCase("Originate255", kOriginate, 182, 255, eQCWWAN_ERR_INVALID_ARG),
                                           ussdNull("OriginateNull", kOriginate),
                                           ussdCase("AnswerEmpty", kAnswer, 0, 0, eQCWWAN_ERR_NONE),
                                           ussdCase("Answer182", kAnswer, 182, 182, eQCWWAN_ERR_NONE),
                                           ussdCase("Answer183", kAnswer, 182, 183, eQCWWAN_ERR_INVALID_ARG),
                                           ussdNull("AnswerNull", kAnswer),
                                           ussdCase("NoWaitSendsOnlyTheCountedBytes", kNoWait, 10, 3, eQCWWAN_ERR_NONE),
                                           ussdCase("NoWait182", kNoWait, 182, 182, eQCWWAN_ERR_NONE),
                                           ussdCase("NoWait183", kNoWait, 182, 183, eQCWWAN_ERR_INVALID_ARG),
                                           ussdNull("NoWaitNull", kNoWait)),
                         [](const auto &p) { return std::string(p.param.name); });

// The counted-bytes case above sends 3 of 10 stored bytes: check the value itself, not the case's
// own arithmetic.
TEST(VoiceSupsPack, NoWaitValueIsCodingSchemeLengthAndData) {
    // Packs a balance-query string by hand, independently of uss() and ussValue(), so an error
    // shared by those helpers and the packer cannot hide.
    Packed p = pack([](WORD *l, BYTE *b) {
        voiceOrigUSSDNoWaitInfo req{};
        req.USSInformation.ussDCS = 0x0F;
        req.USSInformation.ussLen = 5;
        std::memcpy(req.USSInformation.ussData, "*100#", 5);
        return PkQmiVoiceZekaOrigUSSDNoWait(l, b, &req);
    });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    // TLV type 0x01 comes first, then a two-byte little-endian length of 7 (one coding-scheme
    // byte, one length byte, five characters), then the value itself.
    EXPECT_EQ(tlvs(p), (Bytes{0x01, 0x07, 0x00, 0x0F, 0x05, '*', '1', '0', '0', '#'}));
}

// ---- Query responses ----

constexpr BYTE B = 0xA5; // a byte the caller preset: untouched when it still holds it
// Word counterpart of B, used as the preset for the failure cause.
constexpr WORD W = 0xA5A5;

// Everything a query fills, as the caller sees it afterwards.
struct Observed {
    // Every field starts at the preset value. Comparing against a default Observed adjusted by a
    // case's expect function therefore shows exactly which destinations the unpacker wrote.
    BYTE active = B, provision = B;
    WORD cause = W;
    BYTE alphaDcs = B, alphaLen = B;
    // Covers the whole 255-byte text buffer, so writes beyond alphaLen would also show up.
    Bytes alphaText = Bytes(255, B);
    BYTE ccResult = B, callId = B;
    BYTE svcType = B, reason = B;
    // Defaulted member-wise comparison, which requires C++20.
    bool operator==(const Observed &) const = default;
};

// Lets gtest print both sides of a failed Observed comparison. The alpha text is printed raw, all
// 255 bytes.
void PrintTo(const Observed &o, std::ostream *os) {
    *os << "status " << int(o.active) << "/" << int(o.provision) << ", cause " << o.cause << ", alpha "
        << int(o.alphaDcs) << "/" << int(o.alphaLen) << " '" << std::string(o.alphaText.begin(), o.alphaText.end())
        << "', cc " << int(o.ccResult) << ", call " << int(o.callId) << ", sups " << int(o.svcType) << "/"
        << int(o.reason);
}

// Selects which destinations query() hands to the unpacker.
enum Given {
    kAll,        // every destination given
    kNoMembers,  // the query result given, every member of it null
    kNoContainer // the response's pointer to the query result null
};

using Run = eQCWWANError (*)(BYTE *message, Given given, Observed *out);

// Generic runner for the three queries. The pointer-to-member parameters name the response's
// pointer to its query result and the result's status-pair pointer. These are the two members
// whose names differ between COLR, COLP and CNAP; the other five destination members share names.
template <class Resp, class Result, class Pair, Result *Resp::*ResultMember, Pair *Result::*StatusMember,
          eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError query(BYTE *m, Given given, Observed *out) {
    // Every destination is preset to B or W, so any the unpacker does not touch keep that value.
    Pair pair{B, B};
    WORD cause = W;
    alphaIDInfo alpha;
    // The memset covers the whole struct, including alphaText, so a text byte differs from B only
    // if the unpacker stored it.
    std::memset(&alpha, B, sizeof alpha);
    BYTE ccResult = B, callId = B;
    ccSUPSType sups{B, B};
    // Value-initialised, so every member pointer starts null; only kAll points them at the locals.
    Result inner{};
    if (given == kAll) {
        inner.*StatusMember = &pair;
        inner.pFailCause = &cause;
        inner.pAlphaIDInfo = &alpha;
        inner.pCCResType = &ccResult;
        inner.pCallID = &callId;
        inner.pCCSUPSType = &sups;
    }
    Resp r{};
    // kNoContainer nulls the outer pointer. kNoMembers keeps the outer pointer but leaves every
    // inner pointer null.
    r.*ResultMember = given == kNoContainer ? nullptr : &inner;
    // The locals are copied into out whatever rc is, so partial writes made before an error are
    // visible to the test.
    eQCWWANError rc = Upk(m, &r);
    *out = Observed{pair.ActiveStatus,
                    pair.ProvisionStatus,
                    cause,
                    alpha.alphaDcs,
                    alpha.alphaLen,
                    Bytes(alpha.alphaText, alpha.alphaText + sizeof alpha.alphaText),
                    ccResult,
                    callId,
                    sups.svcType,
                    sups.reason};
    return rc;
}

// One runner per query, each bound to its response layout and unpacker.
constexpr Run kCOLR =
    query<QmiVoiceZEKAGetCOLRResp, voiceGetCOLRResp, COLRResp, &QmiVoiceZEKAGetCOLRResp::pVoiceGetCOLRResp,
          &voiceGetCOLRResp::pCOLRResp, UpkQmiVoiceZekaGetCOLR>;
constexpr Run kCOLP =
    query<QmiVoiceZEKAGetCOLPResp, voiceGetCOLPResp, COLPResp, &QmiVoiceZEKAGetCOLPResp::pVoiceGetCOLPResp,
          &voiceGetCOLPResp::pCOLPResp, UpkQmiVoiceZekaGetCOLP>;
constexpr Run kCNAP =
    query<QmiVoiceZEKAGetCNAPResp, voiceGetCNAPResp, CNAPResp, &QmiVoiceZEKAGetCNAPResp::pVoiceGetCNAPResp,
          &voiceGetCNAPResp::pCNAPResp, UpkQmiVoiceZekaGetCNAP>;

// The six values of a full answer, and what they fill.
Bytes allSix(std::uint16_t id) {
    // The result TLV is followed by six TLVs: 0x10 status (active 1, provision 0), 0x11 failure
    // cause 0x0010 sent low byte first, and 0x12 alpha identifier (coding 1, length 3, "Bob").
    // Then come 0x13 call-control result 2, 0x14 call id 7, and 0x15 service type 4 with reason 1.
    return message(id,
                   {result(), tlv(0x10, {0x01, 0x00}), tlv(0x11, {0x10, 0x00}), tlv(0x12, {0x01, 0x03, 'B', 'o', 'b'}),
                    tlv(0x13, {0x02}), tlv(0x14, {0x07}), tlv(0x15, {0x04, 0x01})});
}
// Applies to the preset Observed exactly what allSix carries; alpha text past the third byte stays
// B.
void filledBySix(Observed &o) {
    o.active = 0x01;
    o.provision = 0x00;
    o.cause = 0x0010;
    o.alphaDcs = 0x01;
    o.alphaLen = 3;
    o.alphaText[0] = 'B';
    o.alphaText[1] = 'o';
    o.alphaText[2] = 'b';
    o.ccResult = 0x02;
    o.callId = 0x07;
    o.svcType = 0x04;
    o.reason = 0x01;
}

// One query test: the runner, the raw response, which destinations are given, the expected return
// code, and the change from the preset.
struct QueryCase {
    const char *name;
    Run run;
    Bytes received;
    Given given;
    eQCWWANError rc;
    void (*expect)(Observed &); // the changes from what the caller preset
};

// Prints only the case name, keeping gtest's parameter output short.
void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.name; }

// Expects every destination still at its preset value.
void nothing(Observed &) {}

class VoiceSupsQuery : public ::testing::TestWithParam<QueryCase> {};

// expected starts at the preset and is adjusted by the case, while seen is overwritten by the
// runner. Both the return code and every destination must match.
TEST_P(VoiceSupsQuery, FillsTheGivenDestinations) {
    const QueryCase &c = GetParam();
    Observed seen, expected;
    c.expect(expected);
    // unpack from the shared test support hands the received bytes to the runner as a message
    // pointer.
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return c.run(m, c.given, &seen); }), c.rc);
    EXPECT_EQ(seen, expected);
}

// Coding scheme 4, length 255 and 255 characters, exactly filling alphaText.
const Bytes kAlpha255 = Bytes{0x04, 0xFF} + Bytes(255, 'x');

// A full answer fills all six values for each query. Either null level skips all of them without
// an error. A response carrying another query's message id (COLP's 0x4B given to COLR) is rejected
// with nothing written.
INSTANTIATE_TEST_SUITE_P(
    AllSix, VoiceSupsQuery,
    ::testing::Values(QueryCase{"COLR", kCOLR, allSix(0x4C), kAll, eQCWWAN_ERR_NONE, filledBySix},
                      QueryCase{"COLP", kCOLP, allSix(0x4B), kAll, eQCWWAN_ERR_NONE, filledBySix},
                      QueryCase{"CNAP", kCNAP, allSix(0x4D), kAll, eQCWWAN_ERR_NONE, filledBySix},
                      QueryCase{"COLRMembersNullSkipAll", kCOLR, allSix(0x4C), kNoMembers, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"COLPMembersNullSkipAll", kCOLP, allSix(0x4B), kNoMembers, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"CNAPMembersNullSkipAll", kCNAP, allSix(0x4D), kNoMembers, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"COLRNullResultSkipsAll", kCOLR, allSix(0x4C), kNoContainer, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"COLPNullResultSkipsAll", kCOLP, allSix(0x4B), kNoContainer, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"CNAPNullResultSkipsAll", kCNAP, allSix(0x4D), kNoContainer, eQCWWAN_ERR_NONE, nothing},
                      QueryCase{"COLRWrongMessageId", kCOLR, allSix(0x4B), kAll, eQCWWAN_ERR_INVALID_QMI_RSP, nothing}),
    [](const auto &p) { return std::string(p.param.name); });

// Single-value responses. Absent TLVs leave their destinations at the preset. A short status value
// still stores its first byte before the malformed error, whereas a short failure cause or service
// type stores nothing. A failure result, result(1, 0x5C), yields the failure-cause code while the
// cause bytes 1D 00 are still stored as 0x001D.
INSTANTIATE_TEST_SUITE_P(
    Values, VoiceSupsQuery,
    ::testing::Values(QueryCase{"StatusOnlyLeavesTheRest", kCOLR, message(0x4C, {result(), tlv(0x10, {0x00, 0x01})}),
                                kAll, eQCWWAN_ERR_NONE,
                                [](Observed &o) {
                                    // Bytes 00 01 of TLV 0x10 go to active and provision, in that
                                    // order.
                                    o.active = 0x00;
                                    o.provision = 0x01;
                                }},
                      QueryCase{"StatusCutShortKeepsTheFirstByte", kCOLP, message(0x4B, {result(), tlv(0x10, {0x01})}),
                                kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP, [](Observed &o) { o.active = 0x01; }},
                      QueryCase{"FailureCauseLittleEndian", kCNAP,
                                message(0x4D, {result(1, 0x5C), tlv(0x11, {0x1D, 0x00})}), kAll,
                                eQCWWAN_ERR_QMI_SUPS_FAILURE_CAUSE, [](Observed &o) { o.cause = 0x001D; }},
                      QueryCase{"FailureCauseCutShort", kCOLR, message(0x4C, {result(), tlv(0x11, {0x1D})}), kAll,
                                eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
                      QueryCase{"CallControlResultAndCallId", kCOLP,
                                message(0x4B, {result(), tlv(0x13, {0x03}), tlv(0x14, {0x02})}), kAll, eQCWWAN_ERR_NONE,
                                [](Observed &o) {
                                    // TLVs 0x13 and 0x14 each carry one byte, stored into the
                                    // call-control result and the call id respectively.
                                    o.ccResult = 0x03;
                                    o.callId = 0x02;
                                }},
                      QueryCase{"ServiceTypeCutShortStoresNeither", kCNAP, message(0x4D, {result(), tlv(0x15, {0x04})}),
                                kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
                      QueryCase{"ServiceTypeLongerValueReadFromItsStart", kCOLR,
                                message(0x4C, {result(), tlv(0x15, {0x04, 0x01, 0x09})}), kAll, eQCWWAN_ERR_NONE,
                                [](Observed &o) {
                                    // Only the first two bytes of the three-byte value are read;
                                    // the trailing 0x09 is ignored.
                                    o.svcType = 0x04;
                                    o.reason = 0x01;
                                }}),
    [](const auto &p) { return std::string(p.param.name); });

// The alpha identifier's length comes from the modem: it is read only within the TLV.
INSTANTIATE_TEST_SUITE_P(
    AlphaIdentifier, VoiceSupsQuery,
    ::testing::Values(
        QueryCase{"EmptyInCOLR", kCOLR, message(0x4C, {result(), tlv(0x12, {0x04, 0x00})}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      // An empty identifier stores the coding scheme and a zero length, leaving
                      // every text byte at the preset.
                      o.alphaDcs = 0x04;
                      o.alphaLen = 0;
                  }},
        QueryCase{"EmptyInCOLP", kCOLP, message(0x4B, {result(), tlv(0x12, {0x04, 0x00})}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      o.alphaDcs = 0x04;
                      o.alphaLen = 0;
                  }},
        QueryCase{"EmptyInCNAP", kCNAP, message(0x4D, {result(), tlv(0x12, {0x04, 0x00})}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      o.alphaDcs = 0x04;
                      o.alphaLen = 0;
                  }},
        QueryCase{"Full255InCOLR", kCOLR, message(0x4C, {result(), tlv(0x12, kAlpha255)}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      // All 255 characters are copied, filling the text buffer completely.
                      o.alphaDcs = 0x04;
                      o.alphaLen = 255;
                      o.alphaText = Bytes(255, 'x');
                  }},
        QueryCase{"Full255InCOLP", kCOLP, message(0x4B, {result(), tlv(0x12, kAlpha255)}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      o.alphaDcs = 0x04;
                      o.alphaLen = 255;
                      o.alphaText = Bytes(255, 'x');
                  }},
        QueryCase{"Full255InCNAP", kCNAP, message(0x4D, {result(), tlv(0x12, kAlpha255)}), kAll, eQCWWAN_ERR_NONE,
                  [](Observed &o) {
                      o.alphaDcs = 0x04;
                      o.alphaLen = 255;
                      o.alphaText = Bytes(255, 'x');
                  }},
        QueryCase{"LengthRunsPastTheTlvInCOLR", kCOLR,
                  message(0x4C, {result(), tlv(0x12, {0x04, 0x05, 'a', 'b'}), tlv(0x14, {'c', 'd', 'e'})}), kAll,
                  eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
        QueryCase{"Length255WithOneCharacterInCNAP", kCNAP, message(0x4D, {result(), tlv(0x12, {0x04, 0xFF, 'a'})}),
                  kAll, eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
        QueryCase{"LengthRunsPastTheTlvInCOLP", kCOLP,
                  message(0x4B, {result(), tlv(0x12, {0x04, 0x03, 'a', 'b'}), tlv(0x13, {0x01})}), kAll,
                  eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
        QueryCase{"CodingSchemeOnly", kCOLP, message(0x4B, {result(), tlv(0x12, {0x04})}), kAll,
                  eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing},
        QueryCase{"NullDestinationSkipsEvenAMalformedValue", kCOLR,
                  message(0x4C, {result(), tlv(0x12, {0x04, 0x05, 'a'})}), kNoMembers, eQCWWAN_ERR_NONE, nothing}),
    [](const auto &p) { return std::string(p.param.name); });

// The shared readers under their plain names (the query modules call the NUVSDKLITE_ ones).
eQCWWANError plainAlpha(BYTE *pTlvData, BYTE *pResp) {
    // Adapter matching the unpacker-map signature: the destination arrives as a byte pointer and
    // is cast back to the reader's struct.
    return UnpackTlvCommonAlphaIdentifier(pTlvData, reinterpret_cast<alphaIDInfo *>(pResp));
}
eQCWWANError plainSups(BYTE *pTlvData, BYTE *pResp) {
    return UnpackTlvCommonccSupsType(pTlvData, reinterpret_cast<ccSUPSType *>(pResp));
}

TEST(VoiceSharedReaders, PlainNamesReadTheSameLayouts) {
    // Each map routes one TLV type to a plain-named reader and ends with an eTLV_TYPE_INVALID
    // entry that has no function.
    static const qmTlvUnpackerItem alphaMap[] = {{0x12, plainAlpha}, {eTLV_TYPE_INVALID, nullptr}};
    static const qmTlvUnpackerItem supsMap[] = {{0x15, plainSups}, {eTLV_TYPE_INVALID, nullptr}};
    // The message carries only the alpha identifier, with no result TLV, and still expects
    // success.
    alphaIDInfo alpha{};
    // qmunpackresp checks the message against id 0x4C and writes through the map into alpha.
    EXPECT_EQ(unpack(message(0x4C, {tlv(0x12, {0x08, 0x02, 'h', 'i'})}),
                     [&](BYTE *m) { return qmunpackresp(m, reinterpret_cast<BYTE *>(&alpha), alphaMap, 0x4C); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(alpha.alphaDcs, 0x08);
    EXPECT_EQ(alpha.alphaLen, 2);
    EXPECT_EQ(alpha.alphaText[0], 'h');
    EXPECT_EQ(alpha.alphaText[1], 'i');
    // Same check for the service-type reader: bytes 02 03 become svcType 2 and reason 3.
    ccSUPSType sups{};
    EXPECT_EQ(unpack(message(0x4C, {tlv(0x15, {0x02, 0x03})}),
                     [&](BYTE *m) { return qmunpackresp(m, reinterpret_cast<BYTE *>(&sups), supsMap, 0x4C); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(sups.svcType, 0x02);
    EXPECT_EQ(sups.reason, 0x03);
}

// The USSD responses carry the result only; any reply data in them is not unpacked.
INSTANTIATE_TEST_SUITE_P(
    Ussd, VoiceResultOnly,
    ::testing::Values(
        ResultOnlyCase{"Originate", resultOnly<QmiVoiceOriginateUSSDResp, UpkQmiVoiceOriginateUSSD>, 0x3A},
        ResultOnlyCase{"Answer", resultOnly<QmiVoiceAnswerUSSDResp, UpkQmiVoiceAnswerUSSD>, 0x3B},
        ResultOnlyCase{"Cancel", resultOnly<QmiVoiceCancelUSSDResp, UpkQmiVoiceCancelUSSD>, 0x3C},
        ResultOnlyCase{"NoWait", resultOnly<QmiVoiceZEKAOrigUSSDNoWaitResp, UpkQmiVoiceZekaOrigUSSDNoWait>, 0x43}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
