/* A C application that listens for the modem's NMEA sentences: it registers its function for PDS
 * event reports with the runtime, asks the modem for NMEA reports through the library and waits for
 * the first report to reach its function. Prints the sentence; exit status 0 when one came.
 * The socket directory is the library's (MODEMAPI_IPC_DIR). */
#include <stdio.h>
#include <string.h>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qacbk.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qmcore.h"
#include "modemrt/notify.h"

#define PDS_SERVICE 0x06

static char g_sentence[QA_PDS_NMEA_ROOM];
static unsigned g_calls;

static void onNmea(struct PdsEventReportData *pData) {
    ++g_calls;
    size_t n = 0;
    while (n < sizeof g_sentence - 1 && pData->NMEASentence[n] != '\0') {
        g_sentence[n] = pData->NMEASentence[n];
        ++n;
    }
    g_sentence[n] = '\0';
}

int main(void) {
    if (qanotify_start() != 0) {
        printf("cannot open the notification channel\n");
        return 2;
    }
    qaQmiSetCallback(eQMI_CBK_IDX_PDS_EVENT_REPORT, (qaQmiCallback)onNmea);

    BYTE *request = qmgetreqbkp();
    WORD length = 0;
    BYTE *response = NULL;
    QmiCbkPdsSetEventReportResp resp;
    memset(&resp, 0, sizeof resp);
    eQCWWANError rc = PkQmiCbkPdsSetEventReport(&length, QMI_CBK_PARAM_SET, QMI_CBK_PARAM_NOCHANGE,
                                                amgetparamp(AMTYPEQMIREQ, request));
    if (rc == eQCWWAN_ERR_NONE) rc = NuvQmiSendnWait(request, PDS_SERVICE, length, 3000, &response, NULL);
    if (rc == eQCWWAN_ERR_NONE) rc = UpkQmiCbkPdsSetEventReport(response, &resp);
    qmrelreqbkp();
    printf("NMEA report registration: %d\n", (int)rc);

    const int waited = rc == eQCWWAN_ERR_NONE ? qanotify_waitdispatched(1, 5000) : -1;
    qanotify_stop();
    qaQmiSetCallback(eQMI_CBK_IDX_PDS_EVENT_REPORT, NULL);
    printf("NMEA reports: %u\n", g_calls);
    if (g_calls > 0) printf("NMEA: %s\n", g_sentence);
    return rc == eQCWWAN_ERR_NONE && waited == 0 && g_calls == 1 ? 0 : 1;
}
