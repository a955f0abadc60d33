// Requests from several application threads at once: every caller gets its own answer, none is lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qasar.h"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

constexpr int kThreads = 8;
constexpr int kRequestsPerThread = 1000;

// The answer carries the value of the request (SAR set TLV 0x01) back in TLV 0x10, and a second
// copy inverted, so that a mixed-up or torn answer shows.
Bytes echo(const Request &r) {
    const Bytes value(r.message.end() - 4, r.message.end());
    Bytes inverted = value;
    for (BYTE &b : inverted) b = static_cast<BYTE>(~b);
    return message(0x0001, {result(), tlv(0x10, value), tlv(0x11, inverted)});
}

TEST(RequestPathThreads, EveryCallerGetsItsOwnAnswer) {
    SdkStandin sdk([](const Request &r) { return answer(echo(r)); });
    std::atomic<int> own{0}, wrong{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRequestsPerThread; ++i) {
                const ULONG value = static_cast<ULONG>(t) << 24 | static_cast<ULONG>(i) << 4 | 0x5;
                BYTE *buf = qmgetreqbkp();
                WORD len = 0, respLen = 0;
                BYTE *resp = nullptr;
                eQCWWANError rc = PkQmiSarZEKASetRFState(&len, amgetparamp(AMTYPEQMIREQ, buf), value);
                if (rc == eQCWWAN_ERR_NONE) rc = ZEKASendRawQMI(buf, 0x11, len, 5000, &resp, &respLen);
                if (rc != eQCWWAN_ERR_NONE) {
                    ++failed;
                } else if (Bytes(resp, resp + respLen) == message(0x0001, {result(), tlv(0x10, le32(value)),
                                                                           tlv(0x11, le32(~value))})) {
                    ++own;
                } else {
                    ++wrong;
                }
                qmrelreqbkpbuf(buf);
            }
        });
    }
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(own.load(), kThreads * kRequestsPerThread);
    // The SDK thread counts a reply once sendto has returned, which can be after its requester
    // already read it: give the last count a moment.
    const auto expected = static_cast<nuv_uint32>(kThreads * kRequestsPerThread);
    for (int i = 0; i < 3000 && sdk.stats().answered < expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sdk.stats().answered, expected);
    EXPECT_EQ(sdk.stats().refused, 0u);
}

// The API functions themselves from several threads: the SDK process keeps one state per thread's
// mask, and each thread reads back what it set.
TEST(RequestPathThreads, ApiFunctionsFromSeveralThreads) {
    std::mutex m;
    std::map<ULONG, ULONG> masks; // the stand-in modem: SMS wake mask by setting
    SdkStandin sdk([&](const Request &r) {
        std::lock_guard<std::mutex> lock(m);
        if (messageId(r) == 0x0021) {
            const ULONG setting = r.message[7];
            masks[setting] = r.message[11] | r.message[12] << 8 | r.message[13] << 16 | static_cast<ULONG>(r.message[14]) << 24;
            return answer(message(0x0021, {result()}));
        }
        return answer(message(0x0020, {result()}));
    });
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if (SetSMSWake(static_cast<ULONG>(t), static_cast<ULONG>(t * 1000 + i)) != eQCWWAN_ERR_NONE) ++bad;
            }
        });
    }
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(bad.load(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(masks[static_cast<ULONG>(t)], static_cast<ULONG>(t * 1000 + 49));
}

} // namespace
