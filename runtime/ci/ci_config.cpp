// Channel configuration: the fixed channel table. Each IPC channel has two ends, the SDK end
// (cichannamep) and the API end (cipeerchannamep); a name of either end finds the entry.
//   0  UIF_DM                  not an IPC channel
//   1  SDK_RR    / API_RR      requests and responses
//   2  SDK_NOTIF / API_NOTIF   notifications
#include <cstring>

#include "modemapi/ciipc.h"
#include "modemrt/runtime.h"

namespace {

char kUif[] = CI_UIF_NAME;
char kSdkRr[] = CI_SDK_RR_NAME;
char kApiRr[] = CI_API_RR_NAME;
char kSdkNotif[] = CI_SDK_NOTIF_NAME;
char kApiNotif[] = CI_API_NOTIF_NAME;

ciipcchanfixed g_fixed[] = {
    {kUif, kUif, CIUIF, CIUI, USEP_DIAG},
    {kSdkRr, kApiRr, CIIPC, CIRR, USEP_QMI},
    {kSdkNotif, kApiNotif, CIIPC, CINOTIF, USEP_QMI},
};
constexpr nuv_uint16 kChannels = sizeof g_fixed / sizeof g_fixed[0];
static_assert(kChannels <= CIMAXIPCCHAN);

constexpr cigblctrlblk makeTable() {
    cigblctrlblk t{};
    for (nuv_uint16 i = 0; i < kChannels; ++i) {
        t.ciipcchanlist[i].cichanfixedinfop = &g_fixed[i];
        t.ciipcchanlist[i].cichannel = i;
        t.ciipcchanlist[i].ciipccb.icipcip.osipcsocket = -1;
    }
    return t;
}
constinit cigblctrlblk g_table = makeTable();

} // namespace

extern "C" {

cigblctrlblk *cigetgcbp(void) { return &g_table; }

nuv_uint16 cigetnumchannels(void) { return kChannels; }

nuv_uint16 cigetindex(nuv_uint8 *channelnamep) {
    if (!channelnamep) return kChannels;
    const char *name = reinterpret_cast<const char *>(channelnamep);
    for (nuv_uint16 i = 0; i < kChannels; ++i) {
        if (std::strcmp(g_fixed[i].cichannamep, name) == 0 || std::strcmp(g_fixed[i].cipeerchannamep, name) == 0)
            return i;
    }
    return kChannels;
}

nuv_bool icinitsdkhndl(icipccb *icipccbp, nuv_uint16 channel, nuv_uint8 *channelnamep) {
    if (!icipccbp || !channelnamep) return 0;
    icipccbp->icipcindex = channel;
    icipccbp->icipcopen = nuv_ossdkipcopen(&icipccbp->icipcip, reinterpret_cast<const char *>(channelnamep));
    return icipccbp->icipcopen;
}

} // extern "C"
