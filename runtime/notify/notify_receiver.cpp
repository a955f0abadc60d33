// The indication receiver: a thread on the API end of the notification channel that hands each
// indication to its service's dispatch function with the notification buffer below.
#include <pthread.h>
#include <time.h>

#include <atomic>

#include "modemapi/amapi.h"
#include "modemapi/ciipc.h"
#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbknas.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"
#include "modemapi/qacbkwds.h"
#include "modemapi/qacbkwms.h"
#include "modemapi/qaloc.h"
#include "modemapi/qmcore.h"
#include "modemapi/qmsdksvc.h"
#include "modemrt/amheader.h"
#include "modemrt/notify.h"
#include "modemrt/runtime.h"

namespace {

constexpr nuv_uint32 kPollMs = 20;
// How long the SDK process has to confirm a subscription: it reads them between other work.
constexpr long long kSubscribeWaitMs = 5000;

template <class T, class... Rest>
constexpr nuv_uint32 largest() {
    if constexpr (sizeof...(Rest) == 0) return sizeof(T);
    else return sizeof(T) > largest<Rest...>() ? sizeof(T) : largest<Rest...>();
}

// The notification buffer: its leading part, then room for the largest record of any dispatching
// service. Static: the UIM refresh record alone is far too large for a thread's stack.
constexpr nuv_uint32 kRecordRoom =
    largest<QmiCbkCatEventReportInd, QmiCbkDcsEventReportInd, QmiCbkPdsEventReportInd, QmiCbkPdsGpsServiceStateInd,
            UIMStatusChangeInfo, UIMRefreshEvent, QmiCbkOmaDmEventReportInd, QmiCbkNuvOmaDmEventReportInd,
            QmiCbkFmsEventReportInd, QmiCbkWdsPktSrvcStatusInd, QmiCbkNasEventReportInd, QmiCbkNasServingSystemInd,
            QmiCbkWmsEventReportInd, QmiCbkLocPositionReportInd, QmiCbkLocNmeaInd>();
alignas(8) BYTE g_notification[QA_NOTIFY_LEADING_SIZE + kRecordRoom];

// Both headers and the largest QMI message, and one byte more so that a larger one shows.
BYTE g_rx[AMQMIREQTOTAL + 0xFFFFu + 1];

icipccb g_end{};
pthread_t g_thread;
bool g_running = false;
std::atomic<bool> g_stop{false};
std::atomic<nuv_uint32> g_received{0}, g_refused{0}, g_dispatched{0};
std::atomic<int> g_lastResult{eQCWWAN_ERR_NONE};

WORD le16(const BYTE *p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The dispatch of one indication; false when no dispatching service has it.
bool dispatch(WORD packetType, BYTE service, BYTE instance, BYTE *message, eQCWWANError *pResult) {
    const WORD id = le16(message);
    if (packetType == AMTYPEQMIREQ) {
        switch (service) {
        case QANOTIFY_SVC_CAT: *pResult = UpkQmiCbkCatNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_WDS: *pResult = UpkQmiCbkWdsNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_NAS: *pResult = UpkQmiCbkNasNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_WMS: *pResult = UpkQmiCbkWmsNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_PDS: *pResult = UpkQmiCbkPdsNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_LOC: *pResult = UpkQmiCbkLocNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_UIM: *pResult = UpkQmiCbkUIMNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_OMADM: *pResult = UpkQmiCbkOmaDmNotification(id, message, g_notification); return true;
        case QANOTIFY_SVC_NUVOMADM:
            *pResult = UpkQmiCbkNuvOmaDmNotification(id, message, g_notification);
            return true;
        default: return false;
        }
    }
    if (packetType == AMTYPESDKREQ && service == eQMI_SDK_SVC_DCS) {
        *pResult = UpkQmiCbkDcsNotification(id, message, g_notification, instance);
        return true;
    }
    if (packetType == AMTYPESDKREQ && service == eQMI_SDK_SVC_FMS) {
        *pResult = UpkQmiCbkFmsNotification(id, message, g_notification);
        return true;
    }
    return false;
}

// Checks one datagram of n bytes (n within g_rx) and dispatches it; false: refused.
bool handle(nuv_uint32 n) {
    if (n < AMQMIREQTOTAL) return false;
    amhdr hdr{};
    amparseamheader(g_rx, &hdr);
    if (hdr.reserved != 0 || hdr.length != n - AMHDRSZ) return false;
    amqmixactparms xact{};
    BYTE *message = g_rx + AMHDRSZ;
    amparseqmixactionheader(&message, &xact);
    const nuv_uint32 messageLength = n - AMQMIREQTOTAL;
    if (xact.amqmilength != messageLength) return false;
    if (qmQmiCheckRxMessage(message, messageLength) != eQCWWAN_ERR_NONE) return false;
    eQCWWANError result = eQCWWAN_ERR_NONE;
    if (!dispatch(hdr.packettype, xact.amqmisvc, xact.amqmiinstance, message, &result)) return false;
    g_lastResult = result;
    ++g_dispatched;
    return true;
}

void *receive(void *) {
    while (!g_stop) {
        nuv_uint32 n = sizeof g_rx;
        const nuv_osipcresult r = icapi_rcv(&g_end, g_rx, &n, kPollMs);
        if (r == NUV_OSIPC_TIMEOUT) continue;
        if (r == NUV_OSIPC_FAILED) break;
        ++g_received;
        if (r == NUV_OSIPC_TOOBIG || !handle(n)) ++g_refused;
    }
    return nullptr;
}

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Tells the SDK process where to send indications (a header-only datagram from this end) and waits
// for its confirmation; false when it refused or did not confirm in time.
bool subscribe() {
    BYTE datagram[AMHDRSZ] = {};
    BYTE *cursor = datagram;
    ambuildamheader(QANOTIFY_SUBSCRIBE, 0, 0, 0, &cursor);
    if (icapi_send(&g_end, datagram, sizeof datagram) != NUV_OSIPC_OK) return false;
    const long long deadline = nowMs() + kSubscribeWaitMs;
    for (long long left = kSubscribeWaitMs; left > 0; left = deadline - nowMs()) {
        nuv_uint32 n = sizeof datagram;
        if (icapi_rcv(&g_end, datagram, &n, static_cast<nuv_uint32>(left)) != NUV_OSIPC_OK) continue;
        amhdr hdr{};
        if (n != AMHDRSZ) continue;
        amparseamheader(datagram, &hdr);
        if (hdr.packettype == QANOTIFY_SUBSCRIBE && hdr.length == 0) return hdr.tag == QANOTIFY_SUBSCRIBED;
    }
    return false;
}

} // namespace

extern "C" {

int qanotify_start(void) {
    if (g_running) return 0;
    char name[] = CI_API_NOTIF_NAME;
    g_end = icipccb{};
    if (!ciinitapiipcchan(&g_end, reinterpret_cast<nuv_uint8 *>(name))) return -1;
    g_end.icipcopen = 1;
    g_stop = false;
    g_received = g_refused = g_dispatched = 0;
    g_lastResult = eQCWWAN_ERR_NONE;
    if (!subscribe() || pthread_create(&g_thread, nullptr, receive, nullptr) != 0) {
        nuv_osapiipcclose(&g_end.icipcip);
        g_end.icipcopen = 0;
        return -1;
    }
    g_running = true;
    return 0;
}

void qanotify_stop(void) {
    if (!g_running) return;
    g_stop = true;
    pthread_join(g_thread, nullptr);
    nuv_osapiipcclose(&g_end.icipcip);
    g_end.icipcopen = 0;
    g_running = false;
}

void qanotify_getstats(qanotify_stats *pStats) {
    if (!pStats) return;
    pStats->received = g_received;
    pStats->refused = g_refused;
    pStats->dispatched = g_dispatched;
    pStats->lastresult = static_cast<eQCWWANError>(g_lastResult.load());
}

int qanotify_waitdispatched(nuv_uint32 count, nuv_uint32 timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    const timespec pause{0, 2 * 1000 * 1000};
    while (g_dispatched < count) {
        if (nowMs() >= deadline) return -1;
        nanosleep(&pause, nullptr);
    }
    return 0;
}

} // extern "C"
