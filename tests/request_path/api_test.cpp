// Every API function end to end: through the request path, the socket and the SDK-process
// stand-in and back, with success, a QMI failure, a time-out and missing arguments.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qaloc.h"
#include "modemapi/qasar.h"
#include "mt_version.h"
#include "sdk_fixture.hpp"
#include "wraps.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

// Sentinel placed in every Dest field, so a test can tell a destination the API function never
// wrote from one it filled.
constexpr ULONG kUntouched = 0xA5A5A5A5;
// The three data bytes handed to the CAT functions; the envelope request shows them copied after a
// two-byte length, while the terminal response, given length 0, carries none of them.
BYTE kData[] = {0xAA, 0xBB, 0xCC};

// The caller's destinations (unused ones stay untouched).
struct Dest {
    // Both fields start as kUntouched, so comparing with Dest{} after a call checks that neither
    // destination was written.
    ULONG a = kUntouched, b = kUntouched;
    // The defaulted comparison lets one EXPECT_EQ check both destinations at once and print a
    // mismatch.
    bool operator==(const Dest &) const = default;
};

// One of the service API functions with fixed arguments, and the QMI message it must send.
struct ServiceCall {
    const char *name;
    // The QMI service number the request must be addressed to, compared with Request::service.
    BYTE service;
    // Captureless lambdas convert to this pointer; each passes the Dest fields it needs as the
    // function's output pointers.
    eQCWWANError (*call)(Dest &);
    // The exact message bytes the SdkStandin must receive, header and TLVs included.
    Bytes request;
};

// d.a receives the wake setting from TLV 0x10 and d.b the mask from TLV 0x11; the request carries
// no TLVs.
const ServiceCall kGetSmsWake{"GetSMSWake", 0xE1, [](Dest &d) { return GetSMSWake(&d.a, &d.b); },
                              message(0x0020, {})};
// Only the low byte 0x01 of 0x101 appears in TLV 0x10, so the first argument goes out as one byte;
// the second goes out as four little-endian bytes in TLV 0x11.
const ServiceCall kSetSmsWake{"SetSMSWake", 0xE1, [](Dest &) { return SetSMSWake(0x101, 2); },
                              message(0x0021, {tlv(0x10, {0x01}), tlv(0x11, le32(2))})};
// The envelope TLV is the first argument and the length as two little-endian bytes each, then the
// data: 01 00, 03 00, AA BB CC.
const ServiceCall kEnvelope{"CATSendEnvelopeCommand", 0xE0,
                            [](Dest &) { return CATSendEnvelopeCommand(1, 3, kData); },
                            message(0x0022, {tlv(0x01, {0x01, 0x00, 0x03, 0x00, 0xAA, 0xBB, 0xCC})})};
// With a null data pointer the message holds no TLV at all, not an empty envelope.
const ServiceCall kEnvelopeNoData{"CATSendEnvelopeCommandWithoutData", 0xE0,
                                  [](Dest &) { return CATSendEnvelopeCommand(1, 3, nullptr); }, message(0x0022, {})};
// The 0x10 goes out as four little-endian bytes and the zero length as two, so the TLV is six
// bytes with nothing of kData.
const ServiceCall kTerminal{"CATSendTerminalResponse", 0xE0,
                            [](Dest &) { return CATSendTerminalResponse(0x10, 0, kData); },
                            message(0x0021, {tlv(0x01, {0x10, 0x00, 0x00, 0x00, 0x00, 0x00})})};
// Only d.a is passed, so d.b stays kUntouched in every outcome.
const ServiceCall kGetSar{"ZEKAGetRfSarState", 0x11, [](Dest &d) { return ZEKAGetRfSarState(&d.a); },
                          message(0x0002, {})};
const ServiceCall kSetSar{"ZEKASetRfSarState", 0x11, [](Dest &) { return ZEKASetRfSarState(5); },
                          message(0x0001, {tlv(0x01, le32(5))})};

// LOC requests whose outcome the modem tells in an indication: a is the value read, b the status.
const ServiceCall kGetLocMode{"LocGetOperationMode", 0x10, [](Dest &d) { return LocGetOperationMode(&d.a, &d.b); },
                              message(0x004B, {})};
// Only the status pointer d.b is passed; d.a stays kUntouched.
const ServiceCall kSetLocNmea{"LocSetNmeaTypes", 0x10, [](Dest &d) { return LocSetNmeaTypes(0x0B, &d.b); },
                              message(0x003E, {tlv(0x01, le32(0x0B))})};
// The arguments 0 and 1000 appear in TLVs 0x01 and 0x13; TLVs 0x10 and 0x12 carry 1 although no
// argument supplies it.
const ServiceCall kLocStart{"LocStart", 0x10, [](Dest &) { return LocStart(0, 1000); },
                            message(0x0022, {tlv(0x01, {0}), tlv(0x10, le32(1)), tlv(0x12, le32(1)),
                                             tlv(0x13, le32(1000))})};

// One row of the table: which function to call, what sdk answers, and the return code and
// destinations expected afterwards.
struct ApiCase {
    const char *name;
    const ServiceCall *call;
    Bytes answer; // the response message the SDK process sends
    eQCWWANError rc;
    // Fields not listed keep kUntouched, so {} expects nothing written and {1, 0x30} expects both
    // filled.
    Dest expected;
};
// gtest prints a parameter through this; printing the name alone keeps the byte vectors out of
// failure messages.
void PrintTo(const ApiCase &c, std::ostream *os) { *os << c.name; }

class ApiFunction : public ::testing::TestWithParam<ApiCase> {};

// Whatever was sent, sdk answers with c.answer, so the row alone decides the outcome; one buffer
// must be taken and returned even when the call fails.
TEST_P(ApiFunction, SendsItsRequestAndFillsWhatTheAnswerHolds) {
    const ApiCase &c = GetParam();
    SdkStandin sdk([&](const Request &) { return answer(c.answer); });
    Dest d;
    // Created right before the call so that its counts are the call's own.
    wraps::BufferCount buffers;
    EXPECT_EQ(c.call->call(d), c.rc);
    EXPECT_EQ(d, c.expected);
    EXPECT_EQ(buffers.taken(), 1);
    EXPECT_EQ(buffers.released(), 1);

    const std::vector<Request> seen = sdk.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].packetType, AMTYPEQMIREQ);
    EXPECT_EQ(seen[0].service, c.call->service);
    EXPECT_EQ(seen[0].instance, 0);
    // The service functions' 2000 ms time-out arrives in the request's value field.
    EXPECT_EQ(seen[0].value, 2000u) << "the time-out travels in the transaction header";
    EXPECT_EQ(seen[0].message, c.call->request);
}

// Maps a QMI error code onto the API's range by adding the offset: 0x0E gives
// eQCWWAN_ERR_QMI_OFFSET + 14.
constexpr eQCWWANError qmiError(WORD code) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + code); }

// Notable rows: on a QMI failure GetSMSWake still fills the mask from TLV 0x11 (7) but not the
// setting; a two-byte state TLV is malformed and writes nothing; a SAR answer lacking TLV 0x10
// succeeds without writing, and one with another message id is invalid; LOC functions read status
// from TLV 0x01, so status 3 gives eQCWWAN_ERR_GENERAL with d.b = 3, and an answer without it is
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApiFunction,
    ::testing::Values(
        ApiCase{"GetSMSWake", &kGetSmsWake, message(0x0020, {result(), tlv(0x10, {0x01}), tlv(0x11, le32(0x30))}),
                eQCWWAN_ERR_NONE, {1, 0x30}},
        ApiCase{"GetSMSWakeQmiFailure", &kGetSmsWake, message(0x0020, {result(1, 0x0E), tlv(0x11, le32(7))}),
                qmiError(0x0E), {kUntouched, 7}},
        ApiCase{"GetSMSWakeStateOfTwoBytes", &kGetSmsWake, message(0x0020, {result(), tlv(0x10, {1, 0})}),
                eQCWWAN_ERR_MALFORMED_QMI_RSP, {}},
        ApiCase{"SetSMSWake", &kSetSmsWake, message(0x0021, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"SetSMSWakeQmiFailure", &kSetSmsWake, message(0x0021, {result(1, 0x30)}), qmiError(0x30), {}},
        ApiCase{"CATSendEnvelopeCommand", &kEnvelope, message(0x0022, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"CATSendEnvelopeCommandQmiFailure", &kEnvelope, message(0x0022, {result(1, 0x03)}), qmiError(0x03),
                {}},
        ApiCase{"CATSendEnvelopeCommandWithoutData", &kEnvelopeNoData, message(0x0022, {result()}), eQCWWAN_ERR_NONE,
                {}},
        ApiCase{"CATSendTerminalResponse", &kTerminal, message(0x0021, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"CATSendTerminalResponseQmiFailure", &kTerminal, message(0x0021, {result(1, 0x10)}), qmiError(0x10),
                {}},
        ApiCase{"ZEKAGetRfSarState", &kGetSar, message(0x0002, {result(), tlv(0x10, le32(3))}), eQCWWAN_ERR_NONE,
                {3, kUntouched}},
        ApiCase{"ZEKAGetRfSarStateQmiFailure", &kGetSar, message(0x0002, {result(1, 0x5E)}), qmiError(0x5E), {}},
        ApiCase{"ZEKAGetRfSarStateWithoutTheStateTlv", &kGetSar, message(0x0002, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"ZEKAGetRfSarStateAnswerToAnotherMessage", &kGetSar, message(0x0001, {result(), tlv(0x10, le32(3))}),
                eQCWWAN_ERR_INVALID_QMI_RSP, {}},
        ApiCase{"LocGetOperationModeFromTheIndication", &kGetLocMode,
                message(0x004B, {result(), tlv(0x01, le32(0)), tlv(0x10, le32(4))}), eQCWWAN_ERR_NONE, {4, 0}},
        ApiCase{"LocGetOperationModeAcknowledgementOnly", &kGetLocMode, message(0x004B, {result()}),
                eQCWWAN_ERR_INVALID_QMI_RSP, {}},
        ApiCase{"LocSetNmeaTypesRefusedInTheIndication", &kSetLocNmea,
                message(0x003E, {result(), tlv(0x01, le32(3))}), eQCWWAN_ERR_GENERAL, {kUntouched, 3}},
        ApiCase{"LocSetNmeaTypesQmiFailure", &kSetLocNmea, message(0x003E, {result(1, 0x47)}),
                eQCWWAN_ERR_QMI_INVALID_QMI_CMD, {}},
        ApiCase{"LocStart", &kLocStart, message(0x0022, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"ZEKASetRfSarState", &kSetSar, message(0x0001, {result()}), eQCWWAN_ERR_NONE, {}},
        ApiCase{"ZEKASetRfSarStateQmiFailure", &kSetSar, message(0x0001, {result(1, 0x47)}),
                eQCWWAN_ERR_QMI_INVALID_QMI_CMD, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// The service functions wait 2000 ms: all of them at once, so the suite waits that long once.
TEST(ApiFunctionTimeOut, EveryServiceFunctionGivesUpAfterTwoSecondsAndWritesNothing) {
    // sdk records each request but never answers, so every call must run into its time-out.
    SdkStandin sdk([](const Request &) { return silence(); });
    // Only the six service functions; the LOC functions are left out of this list.
    const ServiceCall *calls[] = {&kGetSmsWake, &kSetSmsWake, &kEnvelope, &kTerminal, &kGetSar, &kSetSar};
    constexpr std::size_t n = std::size(calls);
    // Each Dest starts untouched, so Dest{} afterwards proves the timed-out call wrote nothing.
    Dest dests[n];
    eQCWWANError rcs[n];
    wraps::BufferCount buffers;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    // All calls start together so their waits overlap and the test takes about 2 s rather than six
    // times that; i is captured by value because the loop changes it.
    for (std::size_t i = 0; i < n; ++i) threads.emplace_back([&, i] { rcs[i] = calls[i]->call(dests[i]); });
    for (std::thread &t : threads) t.join();
    const auto waited = std::chrono::steady_clock::now() - start;

    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(rcs[i], eQCWWAN_ERR_QMI_RSP_TO) << calls[i]->name;
        EXPECT_EQ(dests[i], Dest{}) << calls[i]->name;
    }
    // 1990 rather than 2000 leaves room for clock granularity.
    EXPECT_GE(waited, std::chrono::milliseconds(1990));
    // Each call still took and returned its buffer and sent its request before giving up.
    EXPECT_EQ(buffers.taken(), static_cast<int>(n));
    EXPECT_EQ(buffers.released(), static_cast<int>(n));
    EXPECT_EQ(sdk.requests().size(), n);
}

// Every request buffer lent: an API function waits for one within its own time-out. None freed
// up, whoever holds them (the caller itself included): eQCWWAN_ERR_API_MUTEX_TIMEOUT after about
// the time-out, nothing sent. One freed up in time: the call proceeds with the time left.
struct BufferWaitCase {
    const char *name;
    // When set, the thread that then calls is the one that drains the pool, so the call must still
    // time out rather than wait on buffers its own thread holds.
    bool callerHoldsThem;
    // The delay is counted from the moment the call starts waiting for a buffer, not from the
    // start of the test.
    int releaseOneAfterMs; // < 0: none is released
    eQCWWANError rc;
    // How many requests sdk must have seen: none when the call gave up.
    std::size_t requests;
};
void PrintTo(const BufferWaitCase &c, std::ostream *os) { *os << c.name; }
class ApiFunctionBufferWait : public ::testing::TestWithParam<BufferWaitCase> {};

TEST_P(ApiFunctionBufferWait, WaitsForARequestBufferOnlyWithinItsTimeOut) {
    const BufferWaitCase &c = GetParam();
    // Echoes the request's message id with TLV 0x10 = 4, so a successful kGetSar leaves d.a at 4.
    SdkStandin sdk([](const Request &r) { return answer(message(messageId(r), {result(), tlv(0x10, le32(4))})); });
    // Taking kPool buffers empties the pool, which every case relies on.
    constexpr int kPool = 16;
    std::vector<BYTE *> held;
    std::mutex heldLock;
    // Fulfilled once the pool is drained, so the main thread does nothing before the caller is
    // ready.
    std::promise<void> holding;
    std::promise<std::pair<eQCWWANError, Dest>> done;
    if (!c.callerHoldsThem) {
        for (int i = 0; i < kPool; ++i) held.push_back(qmgetreqbkp());
    }
    // Count of timed waits before the call; a change shows the call has begun waiting for a
    // buffer.
    const int timedWaitsBefore = wraps::watchedTimedWaits;
    const auto start = std::chrono::steady_clock::now();
    std::thread caller([&] {
        if (c.callerHoldsThem) {
            // held is shared with the main thread, which releases from it later.
            std::lock_guard<std::mutex> lock(heldLock);
            for (int i = 0; i < kPool; ++i) held.push_back(qmgetreqbkp());
        }
        holding.set_value();
        // Counting is switched on only around the call, so only its waits move the counter.
        wraps::watchTimedWaits = true;
        Dest d;
        const eQCWWANError rc = kGetSar.call(d);
        wraps::watchTimedWaits = false;
        // The result travels through the promise so the main thread can bound how long it waits
        // for it.
        done.set_value({rc, d});
    });
    holding.get_future().wait();
    if (c.releaseOneAfterMs >= 0) {
        // The sleep starts once the call waits for a buffer, so its clock started before the sleep
        // however late the caller thread runs.
        for (int i = 0; i < 3000 && wraps::watchedTimedWaits == timedWaitsBefore; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Fails when 3000 polls of 10 ms, about 30 s, passed without the call waiting.
        EXPECT_NE(wraps::watchedTimedWaits.load(), timedWaitsBefore) << "the call never waited for a buffer";
        // Sleeping after the wait began means the call's clock has already been running for at
        // least this long.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.releaseOneAfterMs));
        std::lock_guard<std::mutex> lock(heldLock);
        // Releases the most recently taken buffer under the lock the caller used to fill held.
        qmrelreqbkpbuf(held.back());
        held.pop_back();
    }
    auto result = done.get_future();
    // A bound for a call that never gives up, not a timing: the call's own time-out is 2 s.
    const bool returned = result.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    const auto waited = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard<std::mutex> lock(heldLock); // frees a call that never gave up
        // After this every buffer is back, so the caller thread can finish and be joined.
        for (BYTE *b : held) qmrelreqbkpbuf(b);
        held.clear();
    }
    // Joined only after all buffers are freed, since a call still waiting would keep the thread
    // from ending.
    caller.join();
    ASSERT_TRUE(returned) << "the API function waited for a request buffer beyond its time-out";
    const auto [rc, d] = result.get();
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(sdk.requests().size(), c.requests);
    // On a time-out nothing is written and at least about the full 2 s passed since the start.
    if (c.rc == eQCWWAN_ERR_API_MUTEX_TIMEOUT) {
        EXPECT_EQ(d, Dest{});
        EXPECT_GE(waited, std::chrono::milliseconds(1990));
    } else {
        EXPECT_EQ(d.a, 4u);
        ASSERT_EQ(sdk.requests().size(), 1u);
        // With a release after 300 ms the header must carry at most 1700: the wait is deducted
        // from the time-out.
        EXPECT_LE(sdk.requests()[0].value, static_cast<nuv_uint32>(2000 - c.releaseOneAfterMs))
            << "the time spent waiting for the buffer counts against the time-out";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiFunctionBufferWait,
    ::testing::Values(BufferWaitCase{"NoneFreesUp", false, -1, eQCWWAN_ERR_API_MUTEX_TIMEOUT, 0},
                      BufferWaitCase{"TheCallerHoldsThemAll", true, -1, eQCWWAN_ERR_API_MUTEX_TIMEOUT, 0},
                      BufferWaitCase{"OneFreesUpInTime", false, 300, eQCWWAN_ERR_NONE, 1}),
    [](const auto &p) { return std::string(p.param.name); });

// A missing mandatory pointer: 4, no buffer taken, nothing sent (the SDK process's first request
// is the one sent afterwards).
TEST(ApiFunctionArguments, AMissingPointerIsRefusedBeforeAnythingIsSent) {
    // Answers any request with success under the same message id, so the final valid call
    // succeeds.
    SdkStandin sdk([](const Request &r) { return answer(message(messageId(r), {result()})); });
    // v and resp start at values that a refused call would have to overwrite to be noticed.
    ULONG v = kUntouched;
    BYTE *resp = nullptr;
    WORD len = 0;
    // A valid buffer for the raw cases, so that only the named argument is null.
    LentBuffer buf;
    struct NullCase {
        const char *name;
        std::function<eQCWWANError()> call;
    };
    const NullCase cases[] = {
        {"GetSMSWake setting", [&] { return GetSMSWake(nullptr, &v); }},
        {"GetSMSWake mask", [&] { return GetSMSWake(&v, nullptr); }},
        {"GetSMSWake both", [&] { return GetSMSWake(nullptr, nullptr); }},
        {"ZEKAGetRfSarState", [&] { return ZEKAGetRfSarState(nullptr); }},
        {"ZEKAGetSdkVersion", [&] { return ZEKAGetSdkVersion(nullptr); }},
        {"ZEKASendRawQMI buffer", [&] { return ZEKASendRawQMI(nullptr, 0x11, 0, 100, &resp, &len); }},
        {"ZEKASendRawQMI response", [&] { return ZEKASendRawQMI(buf.base(), 0x11, 0, 100, nullptr, &len); }},
        {"ZEKASendRawQMI length", [&] { return ZEKASendRawQMI(buf.base(), 0x11, 0, 100, &resp, nullptr); }},
    };
    for (const NullCase &c : cases) {
        // A fresh counter per case, so each case must take and return no buffer at all.
        wraps::BufferCount buffers;
        EXPECT_EQ(c.call(), eQCWWAN_ERR_INVALID_ARG) << c.name;
        EXPECT_EQ(buffers.taken(), 0) << c.name;
        EXPECT_EQ(buffers.released(), 0) << c.name;
    }
    EXPECT_EQ(v, kUntouched);
    EXPECT_EQ(resp, nullptr);

    // A valid call after the refused ones: being sdk's only request, with id 0x0001, shows the
    // refused calls sent nothing.
    ASSERT_EQ(ZEKASetRfSarState(1), eQCWWAN_ERR_NONE);
    ASSERT_EQ(sdk.requests().size(), 1u);
    EXPECT_EQ(messageId(sdk.requests()[0]), 0x0001);
}

TEST(ZEKAGetSdkVersion, HandsOutTheRuntimesTextUncopiedWithTheProjectVersion) {
    CHAR *version = nullptr;
    ASSERT_EQ(ZEKAGetSdkVersion(&version), eQCWWAN_ERR_NONE);
    // The same pointer as amgettagname(), so the text is handed out, not copied.
    EXPECT_EQ(version, amgettagname());
    EXPECT_STREQ(version, "modemrt SDK " MT_VERSION);
}

// The raw entry point: the caller lays out the buffer, keeps it, and reads the answer from it.
class RawQmi : public ::testing::Test {
protected:
    // Packs a SAR set of `state` into the lent buffer; returns the TLV-run length.
    WORD packSarSet(ULONG state) {
        WORD len = 0;
        // Packs into the parameter area that amgetparamp finds in the lent buffer; the packer
        // reports the TLV length through len.
        EXPECT_EQ(PkQmiSarZEKASetRFState(&len, amgetparamp(AMTYPEQMIREQ, buf.base()), state), eQCWWAN_ERR_NONE);
        return len;
    }
    LentBuffer buf;
    BYTE *resp = nullptr;
    // A sentinel length that a failed call must leave as it is.
    WORD respLen = 0xEEEE;
};

TEST_F(RawQmi, ReturnsTheAnswerAndItsLengthInTheCallersBuffer) {
    const Bytes answerMsg = message(0x0001, {result(), tlv(0x10, le32(77))});
    SdkStandin sdk([&](const Request &) { return answer(answerMsg); });
    const WORD len = packSarSet(5);
    wraps::BufferCount buffers;
    ASSERT_EQ(ZEKASendRawQMI(buf.base(), 0x11, len, 750, &resp, &respLen), eQCWWAN_ERR_NONE);
    // The raw path sends from the caller's buffer, so the pool counter sees nothing taken or
    // released.
    EXPECT_EQ(buffers.taken() + buffers.released(), 0) << "the caller's buffer, not one of its own";
    ASSERT_EQ(respLen, answerMsg.size());
    EXPECT_EQ(Bytes(resp, resp + respLen), answerMsg);
    ASSERT_EQ(sdk.requests().size(), 1u);
    // The caller's 750 ms time-out goes into the header in place of the service functions' 2000
    // ms.
    EXPECT_EQ(sdk.requests()[0].value, 750u);
    EXPECT_EQ(sdk.requests()[0].service, 0x11);
    EXPECT_EQ(sdk.requests()[0].message, message(0x0001, {tlv(0x01, le32(5))}));
}

TEST_F(RawQmi, AQmiFailureIsTheCallersToUnpack) {
    SdkStandin sdk([&](const Request &) { return answer(message(0x0001, {result(1, 0x52)})); });
    // A QMI failure in the answer still returns eQCWWAN_ERR_NONE from the raw call.
    ASSERT_EQ(ZEKASendRawQMI(buf.base(), 0x11, packSarSet(5), 750, &resp, &respLen), eQCWWAN_ERR_NONE);
    QmiSarZEKASetRFStateResp out{};
    // Only unpacking the answer turns result code 0x52 into qmiError(0x52).
    EXPECT_EQ(UpkQmiSarZEKASetRFState(resp, &out), qmiError(0x52));
}

TEST_F(RawQmi, TimesOutAfterTheCallersTimeoutAndWritesNothing) {
    SdkStandin sdk([](const Request &) { return silence(); });
    const auto start = std::chrono::steady_clock::now();
    // A 60 ms time-out; 59 ms allows for clock granularity.
    EXPECT_EQ(ZEKASendRawQMI(buf.base(), 0x11, packSarSet(5), 60, &resp, &respLen), eQCWWAN_ERR_QMI_RSP_TO);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(59));
    EXPECT_EQ(resp, nullptr);
    EXPECT_EQ(respLen, 0xEEEE);
}

// The send-and-wait entry points directly: instance, kind and length reporting.
TEST_F(RawQmi, SendAndWaitOnAnInstanceReportsTheAnswersLength) {
    const Bytes answerMsg = message(0x0001, {result()});
    SdkStandin sdk([&](const Request &) { return answer(answerMsg); });
    // The last argument, 3, becomes the instance number in the request.
    ASSERT_EQ(NuvQmiMISendnWait(buf.base(), 0x11, packSarSet(9), 500, &resp, &respLen, 3), eQCWWAN_ERR_NONE);
    EXPECT_EQ(respLen, answerMsg.size());
    EXPECT_EQ(sdk.requests()[0].instance, 3);
    // A null length pointer is not written.
    ASSERT_EQ(NuvQmiSendnWait(buf.base(), 0x11, packSarSet(9), 500, &resp, nullptr), eQCWWAN_ERR_NONE);
    EXPECT_EQ(sdk.requests()[1].instance, 0);
    // The refused calls send nothing, so sdk still has two requests afterwards.
    EXPECT_EQ(NuvQmiSendnWait(nullptr, 0x11, 0, 500, &resp, &respLen), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(NuvQmiMISendnWait(buf.base(), 0x11, packSarSet(9), 500, nullptr, &respLen, 0), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(sdk.requests().size(), 2u);
}

TEST_F(RawQmi, SdkInternalRequestsCarryTheirOwnPacketTypeAndLength) {
    const Bytes answerMsg = message(0x0001, {result(), tlv(0x20, {1, 2})});
    // Atomic because sdk reads it on its own thread while the test writes it.
    std::atomic<bool> answering{true};
    SdkStandin sdk([&](const Request &r) {
        // Only SDK-internal requests are answered, so a wrong packet type would show as a
        // time-out.
        return answering && r.packetType == AMTYPESDKREQ ? answer(answerMsg) : silence();
    });
    // Its length result is unused, since NuvSdkSendnWait reads the length from the message header.
    packSarSet(0);
    // The body length argument is not used: the message's own header tells.
    ASSERT_EQ(NuvSdkSendnWait(buf.base(), 0x0105, 0xFFFF, 500, &resp, &respLen), eQCWWAN_ERR_NONE);
    ASSERT_EQ(sdk.requests().size(), 1u);
    const Request r = sdk.requests()[0];
    // 0x0105 keeps its low 8 bits, 0x05.
    EXPECT_EQ(r.service, 0x05) << "the low 8 bits of the service";
    EXPECT_EQ(r.value, 500u);
    EXPECT_EQ(r.message, message(0x0001, {tlv(0x01, le32(0))}));
    EXPECT_EQ(Bytes(resp, resp + respLen), answerMsg);

    answering = false;
    resp = nullptr;
    // With answering off, the 30 ms time-out expires and resp must stay null.
    EXPECT_EQ(NuvSdkSendnWait(buf.base(), 5, 0, 30, &resp, &respLen), eQCWWAN_ERR_QMI_RSP_TO);
    EXPECT_EQ(resp, nullptr);
    EXPECT_EQ(NuvSdkSendnWait(nullptr, 5, 0, 30, &resp, &respLen), eQCWWAN_ERR_INVALID_ARG);
}

TEST(QaInit, RunsTheRuntimeInitsOnceInOrder) {
    // Called twice: each runtime init must run only once.
    qaInit();
    qaInit();
    qainitcalls calls{};
    qagetinitcalls(&calls);
    EXPECT_EQ(calls.wdsinit, 1u);
    EXPECT_EQ(calls.notifyinit, 1u);
    // The WDS init must have run before the notification init.
    EXPECT_LT(calls.wdsfirst, calls.notifyfirst);
}

} // namespace
