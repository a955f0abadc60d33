/* A C application that listens to the SDK process: it registers its functions for the device
 * state and for the SDK process's termination, then prints each event as it arrives, until the SDK
 * process says it stopped or the seconds given have passed. Exit status 0 when it heard the stop.
 * The socket directory is the library's (MODEMAPI_IPC_DIR). */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "modemapi/qacbk.h"
#include "modemrt/notify.h"

static volatile int g_terminated;

static void onDeviceState(ULONG state) {
    printf("device state: %lu\n", (unsigned long)state);
    fflush(stdout);
}

static void onTerminated(CHAR *pReason) {
    printf("terminated: %s\n", pReason);
    fflush(stdout);
    g_terminated = 1;
}

int main(int argc, char **argv) {
    const long seconds = argc > 1 ? strtol(argv[1], NULL, 10) : 10;
    qaQmiSetCallback(eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE, (qaQmiCallback)onDeviceState);
    qaQmiSetCallback(eQMI_CBK_IDX_DCS_SDK_TERMINATED, (qaQmiCallback)onTerminated);
    if (qanotify_start() != 0) {
        printf("cannot open the notification channel\n");
        return 2;
    }
    printf("listening\n");
    fflush(stdout);
    const struct timespec tick = {0, 20 * 1000 * 1000};
    for (long waited = 0; !g_terminated && waited < seconds * 50; ++waited) nanosleep(&tick, NULL);
    qanotify_stop();
    return g_terminated ? 0 : 1;
}
