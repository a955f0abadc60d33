// Fatal defect report. The library carries the API variant; the SDK process is built from this
// same file with ER_SDK_VARIANT defined.
#include <cstdio>
#include <cstdlib>

#include "modemapi/er_sdk.h"
#include "modemapi/osapi.h"

namespace {
constexpr int kReportRoom = 100;
constexpr nuv_uint32 kReportCut = 80;
#ifdef ER_SDK_VARIANT
constexpr const char *kReportFormat = "erAbort: SDK Fatal error -> %s, Data: %d\n";
#else
constexpr const char *kReportFormat = "erAbort: API Fatal error -> %s, Data: %d\n";
#endif
} // namespace

extern "C" {

nuv_uint32 erstrlen(const char *stringp) {
    nuv_uint32 n = 0;
    while (stringp[n] != '\0') ++n;
    return n;
}

void erAbort(char *stringp, nuv_ulong data) {
    char report[kReportRoom];
    // %d of a 32-bit value, as on the 32-bit targets.
    std::snprintf(report, sizeof report, kReportFormat, stringp ? stringp : "", static_cast<int>(data));
    if (erstrlen(report) > kReportCut) report[kReportCut] = '\0';
#ifdef ER_SDK_VARIANT
    nuv_ossdkabort(report);
#else
    nuv_osapilog(report);
    std::exit(1);
#endif
}

} // extern "C"
