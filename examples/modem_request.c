/*
 * A C application of modemapi: asks the modem for its RF SAR state and SMS wake settings, through
 * the library's API functions, the IPC socket and the SDK process. Then it listens for SIM toolkit
 * events: it registers its function for CAT events with the runtime, asks the modem for CAT event
 * reports, and receives the proactive command that the SIM sends next (the SDK stand-in's SIM
 * sends a "display text" command once a host registers). It also asks the SDK process's own
 * device connectivity service for the device's USB port names, an SDK-internal request.
 *
 *   modem_request [path-of-sdk_standin]
 *
 * With a path, the program starts that SDK process itself and stops it at the end; without, an
 * SDK process must already be serving (sdk_standin in another terminal).
 */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qacbkcat.h"
#include "modemapi/qadcs.h"
#include "modemrt/notify.h"

extern char **environ;

/* Retries while the SDK process is still starting up and its socket does not exist yet. */
static eQCWWANError setSarStateWhenReady(ULONG state) {
    const struct timespec pause = {0, 20 * 1000 * 1000};
    eQCWWANError rc = eQCWWAN_ERR_NO_CONNECTION;
    for (int attempt = 0; attempt < 250 && rc == eQCWWAN_ERR_NO_CONNECTION; ++attempt) {
        rc = ZEKASetRfSarState(state);
        if (rc == eQCWWAN_ERR_NO_CONNECTION) nanosleep(&pause, NULL);
    }
    return rc;
}

/* What the CAT event function was last called with. It runs on the runtime's indication receiver
 * thread; main reads these after qanotify_waitdispatched has seen the indication through. */
static ULONG g_catCalls;
static ULONG g_catCommand;
static char g_catText[QA_CAT_DATA_ROOM + 1];

static void onCatEvent(ULONG cmdType, ULONG dataLength, BYTE *pData) {
    ++g_catCalls;
    g_catCommand = cmdType;
    memcpy(g_catText, pData, dataLength);
    g_catText[dataLength] = '\0';
}

/* Registers onCatEvent, asks the modem for CAT event reports (mask 1) and waits for the first
 * event. Returns non-zero on failure. */
static int listenForCatEvents(void) {
    if (qanotify_start() != 0) {
        printf("qanotify_start: cannot open the notification channel\n");
        return 1;
    }
    qaQmiSetCallback(eQMI_CBK_IDX_CAT_EVENT, (qaQmiCallback)onCatEvent);

    BYTE *request = qmgetreqbkp();
    WORD length = 0;
    BYTE *response = NULL;
    ULONG regStatus = 0;
    QmiCbkCatSetEventReportResp resp;
    memset(&resp, 0, sizeof resp);
    resp.pRegStatus = &regStatus;
    eQCWWANError rc = PkQmiCbkCatSetEventReport(&length, 0x00000001, amgetparamp(AMTYPEQMIREQ, request));
    if (rc == eQCWWAN_ERR_NONE) rc = ZEKASendRawQMI(request, eQMI_SVC_CAT, length, 2000, &response, &length);
    if (rc == eQCWWAN_ERR_NONE) rc = UpkQmiCbkCatSetEventReport(response, &resp);
    qmrelreqbkp();
    printf("CAT event report registration: %d, registration status 0x%lX\n", (int)rc, (unsigned long)regStatus);

    const int waited = rc == eQCWWAN_ERR_NONE ? qanotify_waitdispatched(1, 5000) : -1;
    printf("CAT event: %lu call(s), command 0x%02lX, text \"%s\"\n", (unsigned long)g_catCalls,
           (unsigned long)g_catCommand, g_catText);
    qanotify_stop();
    qaQmiSetCallback(eQMI_CBK_IDX_CAT_EVENT, NULL);
    return rc != eQCWWAN_ERR_NONE || regStatus != 1 || waited != 0 || g_catCalls != 1 || g_catCommand != 0x10 ||
           strcmp(g_catText, "Welcome") != 0;
}

/* The SDK process answers its own services (here DCS) itself: the request goes out as an
 * SDK-internal one, with the service's number. */
static int askUsbPortNames(void) {
    BYTE *request = qmgetreqbkp();
    WORD length = 0;
    BYTE *response = NULL;
    qm_qmi_response_tlvs_values answer;
    memset(&answer, 0, sizeof answer);
    eQCWWANError rc = PkQmiDcsZEKAGetUsbPortNames(&length, amgetparamp(AMTYPESDKREQ, request));
    if (rc == eQCWWAN_ERR_NONE) rc = NuvSdkSendnWait(request, eQMI_SDK_SVC_DCS, length, 2000, &response, NULL);
    if (rc == eQCWWAN_ERR_NONE) rc = UpkQmiDcsZEKAGetUsbPortNames(response, &answer);
    qmrelreqbkp();
    const qm_dcs_usb_port_names *ports = &answer.tlvvalues.qmdcstlvs.portnames.usbportnames;
    printf("DCS USB port names: %d, AT %s, NMEA %s, DM %s\n", (int)rc, ports->AtCmdPort, ports->NmeaPort,
           ports->DmPort);
    return rc != eQCWWAN_ERR_NONE || ports->AtCmdPort[0] == '\0';
}

int main(int argc, char **argv) {
    pid_t sdk = 0;
    if (argc > 1) {
        char *sdkArgv[] = {argv[1], NULL};
        if (posix_spawn(&sdk, argv[1], NULL, NULL, sdkArgv, environ) != 0) {
            fprintf(stderr, "cannot start %s\n", argv[1]);
            return 1;
        }
    }

    qaInit();
    int failed = 0;
    CHAR *version = NULL;
    if (ZEKAGetSdkVersion(&version) == eQCWWAN_ERR_NONE) printf("SDK version: %s\n", version);

    eQCWWANError rc = setSarStateWhenReady(5);
    printf("ZEKASetRfSarState(5): %d\n", (int)rc);
    failed |= rc != eQCWWAN_ERR_NONE;

    ULONG state = 0;
    rc = ZEKAGetRfSarState(&state);
    printf("ZEKAGetRfSarState: %d, RF SAR state %lu\n", (int)rc, (unsigned long)state);
    failed |= rc != eQCWWAN_ERR_NONE || state != 5;

    rc = SetSMSWake(1, 0x30);
    printf("SetSMSWake(1, 0x30): %d\n", (int)rc);
    failed |= rc != eQCWWAN_ERR_NONE;

    ULONG setting = 0, mask = 0;
    rc = GetSMSWake(&setting, &mask);
    printf("GetSMSWake: %d, setting %lu, mask 0x%lX\n", (int)rc, (unsigned long)setting, (unsigned long)mask);
    failed |= rc != eQCWWAN_ERR_NONE || setting != 1 || mask != 0x30;

    BYTE envelope[] = {0xD3, 0x07, 0x82, 0x02, 0x01, 0x81, 0x90, 0x01, 0x01};
    rc = CATSendEnvelopeCommand(1, sizeof envelope, envelope);
    printf("CATSendEnvelopeCommand: %d\n", (int)rc);
    failed |= rc != eQCWWAN_ERR_NONE;

    failed |= askUsbPortNames();
    failed |= listenForCatEvents();

    if (sdk > 0) {
        kill(sdk, SIGTERM);
        waitpid(sdk, NULL, 0);
    }
    printf(failed ? "FAILED\n" : "OK\n");
    return failed ? 1 : 0;
}
