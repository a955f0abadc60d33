/*
 * A C application of modemapi: asks the modem for its RF SAR state and SMS wake settings, through
 * the library's API functions, the IPC socket and the SDK process.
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
#include <sys/wait.h>
#include <time.h>

#include "modemapi/qaapi.h"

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

    if (sdk > 0) {
        kill(sdk, SIGTERM);
        waitpid(sdk, NULL, 0);
    }
    printf(failed ? "FAILED\n" : "OK\n");
    return failed ? 1 : 0;
}
