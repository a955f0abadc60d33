// The API variant of the fatal defect report: logs at most 80 characters and exits with status 1.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/er_sdk.h"

namespace {

TEST(ErAbortDeathTest, CutsTheReportToEightyCharacters) {
    std::string text(200, 'x');
    // "erAbort: API Fatal error -> " is 28 characters: 52 of the text fit, the rest and "\n" are lost.
    EXPECT_EXIT(erAbort(text.data(), 7), ::testing::ExitedWithCode(1), "^erAbort: API Fatal error -> x{52}$");
}

TEST(ErAbortDeathTest, ShortReportKeepsDataAndLineFeed) {
    char text[] = "ciinitapiipcchan:57 Invalid name";
    EXPECT_EXIT(erAbort(text, (19u << 16) | 18u), ::testing::ExitedWithCode(1),
                "^erAbort: API Fatal error -> ciinitapiipcchan:57 Invalid name, Data: 1245202\n$");
}

TEST(ErStrLen, CountsCharactersBeforeTheNul) {
    EXPECT_EQ(erstrlen(""), 0u);
    EXPECT_EQ(erstrlen("abc"), 3u);
}

} // namespace
