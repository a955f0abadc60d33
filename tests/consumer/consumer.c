/*
 * A program of another project, built against an installed modemapi: sets and reads back the RF SAR
 * state through the SDK process. Exits 0 when the value came back.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <time.h>

#include <modemapi/qaapi.h>

int main(void) {
    const struct timespec pause = {0, 20 * 1000 * 1000};
    qaInit();
    eQCWWANError rc = eQCWWAN_ERR_NO_CONNECTION;
    /* The SDK process may still be creating its socket. */
    for (int attempt = 0; attempt < 250 && rc == eQCWWAN_ERR_NO_CONNECTION; ++attempt) {
        rc = ZEKASetRfSarState(3);
        if (rc == eQCWWAN_ERR_NO_CONNECTION) nanosleep(&pause, NULL);
    }
    ULONG state = 0;
    if (rc == eQCWWAN_ERR_NONE) rc = ZEKAGetRfSarState(&state);
    printf("consumer: %d, RF SAR state %lu\n", (int)rc, (unsigned long)state);
    return rc == eQCWWAN_ERR_NONE && state == 3 ? 0 : 1;
}
