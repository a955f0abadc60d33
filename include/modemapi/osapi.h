/* The operating-system layer of the runtime, as the library uses it. */
#ifndef MODEMAPI_OSAPI_H
#define MODEMAPI_OSAPI_H

#include <sys/un.h>

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Writes a NUL-terminated text to the API process's log. */
void nuv_osapilog(const char *text);
/* Logs a NUL-terminated text and ends the SDK process; does not return. */
QM_NORETURN void nuv_ossdkabort(const char *text);
/* 0 when the path names an existing file (not a directory). */
int nuv_ossdk_stat(CHAR *path);

/* The IPC record of one channel end: a local datagram socket and its peer's address. */
typedef struct nuv_osipc {
    int osipcsocket;
    struct sockaddr_un osipcdest;
} nuv_osipc;

/* Results of IPC reads and writes. */
typedef enum nuv_osipcresult {
    NUV_OSIPC_OK = 0,
    NUV_OSIPC_TIMEOUT = 1, /* nothing from the peer within the time-out */
    NUV_OSIPC_TOOBIG = 2,  /* a message larger than the room: the room's worth is held */
    NUV_OSIPC_FAILED = 3   /* not open, or the system refused */
} nuv_osipcresult;

/* Opens the API end of the named channel (channel number and name as configured). */
nuv_bool nuv_osapiipcopen(nuv_osipc *ipc, nuv_uint16 channel, nuv_uint8 *channelnamep);
/* Waits up to `timeout` ms for one message from the peer (messages from anyone else are dropped);
 * *pLength: in the room, out the bytes received. */
QM_CHECKRETURN nuv_osipcresult nuv_osapiipcread(nuv_osipc *ipc, nuv_uint8 *buf, nuv_uint32 *pLength,
                                                nuv_uint32 timeout);
/* Sends one message of `length` bytes to the peer. */
QM_CHECKRETURN nuv_osipcresult nuv_osapiipcwrite(nuv_osipc *ipc, nuv_uint8 *buf, nuv_uint32 length);

QM_END_DECLS

#endif
