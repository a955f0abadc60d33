// Text from clients and devices in modemd's log: one line stays one line, with no byte a terminal
// or the journal would act on; and the lines any local user can provoke are rate-limited.
#include <gtest/gtest.h>

#include <string>

#include "logtext.hpp"

namespace {

TEST(LogText, EscapesEveryByteThatCouldForgeALineOrReachATerminal) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"/dev/cdc-wdm0", "/dev/cdc-wdm0"},
        {"/dev/x\n<0>forged emergency", "/dev/x\\n<0>forged emergency"},
        {"\x1b[2Jclear\r\t", "\\x1b[2Jclear\\r\\t"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"back\\slash", "back\\\\slash"},
        {"\x7f\x9b\xc3\xa9", "\\x7f\\x9b\\xc3\\xa9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.out);
        char out[64];
        EXPECT_EQ(std::string(modemd::escapeForLog(c.in.data(), c.in.size(), out, sizeof out)), c.out);
    }
    // Cut to the room given, said by "...", whole escapes only.
    char small[12];
    const std::string longText(40, '\n');
    EXPECT_EQ(std::string(modemd::escapeForLog(longText.data(), longText.size(), small, sizeof small)), "\\n\\n\\n\\n...");
    // The last guard on a whole line keeps backslashes (escaped already) and escapes the rest.
    char line[64];
    EXPECT_EQ(std::string(modemd::escapeLine("path a\\x00\nb\x1b", line, sizeof line)), "path a\\x00\\nb\\x1b");
}

TEST(LogText, RateLimitLetsABurstThroughThenCountsWhatItHeldBack) {
    modemd::RateLimit limit;
    unsigned long long suppressed = 99;
    long long now = 5000;
    for (int i = 0; i < modemd::RateLimit::kBurst; ++i) {
        ASSERT_TRUE(limit.allow(now, &suppressed));
        EXPECT_EQ(suppressed, 0u);
    }
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(limit.allow(now + i, &suppressed));
    EXPECT_FALSE(limit.due(now + modemd::RateLimit::kWindowMs - 1, &suppressed));
    // A new window: the next line tells how many were held back.
    ASSERT_TRUE(limit.allow(now + modemd::RateLimit::kWindowMs, &suppressed));
    EXPECT_EQ(suppressed, 1000u);
    // Or, with no line to carry it, the count comes due on its own once the window is over.
    now += modemd::RateLimit::kWindowMs;
    for (int i = 0; i < modemd::RateLimit::kBurst + 7; ++i) limit.allow(now, &suppressed);
    EXPECT_FALSE(limit.due(now + 1, &suppressed));
    ASSERT_TRUE(limit.due(now + modemd::RateLimit::kWindowMs, &suppressed));
    EXPECT_EQ(suppressed, 8u);
    EXPECT_FALSE(limit.due(now + 3 * modemd::RateLimit::kWindowMs, &suppressed));
}

} // namespace
