/*
 * Controls of the runtime that the library itself never calls: where the IPC sockets
 * live, closing channels, and counters that tests read. Neither the library nor an application
 * needs them.
 */
#ifndef MODEMRT_RUNTIME_H
#define MODEMRT_RUNTIME_H

#include "modemapi/ciipc.h"
#include "modemapi/osapi.h"
#include "modemapi/qmtypes.h"

QM_BEGIN_DECLS

/* Channel names of the configuration: each IPC channel has an SDK end and an API end. */
#define CI_SDK_RR_NAME "SDK_RR"
#define CI_API_RR_NAME "API_RR"
#define CI_SDK_NOTIF_NAME "SDK_NOTIF"
#define CI_API_NOTIF_NAME "API_NOTIF"
#define CI_UIF_NAME "UIF_DM" /* configured, but not an IPC channel */

/*
 * The directory of the sockets, chosen at run time by both ends: the environment variable
 * MODEMAPI_IPC_DIR, else /run/modemapi. nuv_osipcsetdir overrides that choice (null: back to it,
 * read again). Both ends must agree, so change it only while no channel is open (then
 * amresetchannels). Returns 0, or -1 when the path leaves no room for a socket name.
 */
int nuv_osipcsetdir(const char *dir);
const char *nuv_osipcgetdir(void);

/*
 * The ownership and permission rule of the IPC sockets, the one check of both ends: the socket
 * directory is a directory (not a link) of this process's effective user with no access for group
 * or others; with a name, <dir>/<name> is a socket (not a link) of the same user with no access
 * for group or others. The SDK end creates the directory 0700 when missing, refuses one that
 * breaks the rule, and creates its sockets 0600 whatever the umask; the API end checks the SDK
 * end's socket before every send (eQCWWAN_ERR_NO_CONNECTION when the rule does not hold).
 * Returns 1 when the rule holds.
 */
nuv_bool nuv_osipcprivate(const char *name);

/* Closes an API end opened by nuv_osapiipcopen. */
void nuv_osapiipcclose(nuv_osipc *ipc);
/* Binds the SDK end `name` in the socket directory, creating the directory (0700) when missing,
 * the socket 0600. Refuses a directory that breaks the rule of nuv_osipcprivate, and a name that a
 * live SDK process holds; a socket left by a dead one is replaced. */
nuv_bool nuv_ossdkipcopen(nuv_osipc *ipc, const char *name);
/* Closes the SDK end `name` and removes its socket. */
void nuv_ossdkipcclose(nuv_osipc *ipc, const char *name);

/* Closes the API ends that amsendnwait keeps open, one per request buffer. No request may be in
 * flight. */
void amresetchannels(void);
/* Replies received by amsendnwait that belonged to no waiting request (late or foreign). */
nuv_uint32 amdroppedreplies(void);

/* Calls of qaWdsInit and qaNotifyInit so far, and the order of their first calls (1, 2, ...). */
typedef struct qainitcalls {
    nuv_uint32 wdsinit, notifyinit;
    nuv_uint32 wdsfirst, notifyfirst;
} qainitcalls;
void qagetinitcalls(qainitcalls *pCalls);

QM_END_DECLS

#endif
