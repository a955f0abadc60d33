// The SDK process's variant of the fatal defect report: logs and aborts through the OS layer.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "modemapi/er_sdk.h"

namespace {

// Under qemu-user the emulator adds its own line about the signal after the report.
#define EMULATOR_NOTE "(qemu: uncaught target signal[^\n]*\n)?"

// No core file for an abort the test asks for.
void abortWithoutCore(char *text, nuv_ulong data) {
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    erAbort(text, data);
}

TEST(ErAbortSdkDeathTest, LogsTheSdkTextAndAborts) {
    char text[] = "ciinitsdkipcchan:53 Invalid service name";
    EXPECT_EXIT(abortWithoutCore(text, 3), ::testing::KilledBySignal(SIGABRT),
                "^erAbort: SDK Fatal error -> ciinitsdkipcchan:53 Invalid service name, Data: 3\n" EMULATOR_NOTE "$");
}

TEST(ErAbortSdkDeathTest, CutsTheReportToEightyCharacters) {
    std::string text(120, 'y');
    EXPECT_EXIT(abortWithoutCore(text.data(), 0), ::testing::KilledBySignal(SIGABRT),
                "^erAbort: SDK Fatal error -> y{52}" EMULATOR_NOTE "$");
}

} // namespace
