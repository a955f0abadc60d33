// Opening either end of an IPC channel by name, through the runtime's channel table. A name the
// table does not hold is a configuration defect and ends the process.
#include <cstdio>

#include "modemapi/ciipc.h"
#include "modemapi/er_sdk.h"

namespace {

constexpr int kReportRoom = 100;
// The fixed numbers these reports have always carried.
constexpr int kSdkReportNumber = 53;
constexpr int kApiReportNumber = 57;

// The table entry of the named channel; fatal when it has none. The table holds CIMAXIPCCHAN
// entries whatever the configured count says.
ciipcchan *configuredChannel(nuv_uint8 *channelnamep, const char *function, int number) {
    cigblctrlblk *gcbp = cigetgcbp();
    const nuv_uint16 count = cigetnumchannels();
    const nuv_uint16 index = cigetindex(channelnamep);
    if (index >= count || index >= CIMAXIPCCHAN) {
        char report[kReportRoom];
        std::snprintf(report, sizeof report, "%s:%d Invalid service name", function, number);
        erAbort(report, index);
    }
    return &gcbp->ciipcchanlist[index];
}

bool isIpc(const ciipcchan *chan) { return chan->cichanfixedinfop && chan->cichanfixedinfop->ciiftype == CIIPC; }

} // namespace

extern "C" {

void ciinitsdkipcchan(nuv_uint8 *channelnamep) {
    ciipcchan *chan = configuredChannel(channelnamep, "ciinitsdkipcchan", kSdkReportNumber);
    if (!isIpc(chan)) return;
    // Whether it opened shows in the control block; the SDK process looks there.
    (void)icinitsdkhndl(&chan->ciipccb, chan->cichannel,
                        reinterpret_cast<nuv_uint8 *>(chan->cichanfixedinfop->cichannamep));
}

nuv_bool ciinitapiipcchan(icipccb *icipccbp, nuv_uint8 *channelnamep) {
    ciipcchan *chan = configuredChannel(channelnamep, "ciinitapiipcchan", kApiReportNumber);
    if (!isIpc(chan)) return 0;
    return icinitapihndl(icipccbp, chan->cichannel, channelnamep);
}

} // extern "C"
