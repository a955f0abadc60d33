// The SDK process's variant of the fatal defect report: logs and aborts through the OS layer.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "modemapi/er_sdk.h"

namespace {

TEST(ErAbortSdkDeathTest, LogsTheSdkTextAndAborts) {
    char text[] = "ciinitsdkipcchan:53 Invalid service name";
    EXPECT_EXIT(erAbort(text, 3), ::testing::KilledBySignal(SIGABRT),
                "^erAbort: SDK Fatal error -> ciinitsdkipcchan:53 Invalid service name, Data: 3\n$");
}

TEST(ErAbortSdkDeathTest, CutsTheReportToEightyCharacters) {
    std::string text(120, 'y');
    EXPECT_EXIT(erAbort(text.data(), 0), ::testing::KilledBySignal(SIGABRT), "^erAbort: SDK Fatal error -> y{52}$");
}

} // namespace
