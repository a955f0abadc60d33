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
 * The ownership and permission rule of the IPC sockets, the one check of both ends, in one of two
 * forms for the socket directory and the SDK end's sockets together (links are never followed):
 * - private: directory and socket of this process's effective user, no access for group or
 *   others (0700 and 0600);
 * - shared with a group: directory 0750 and socket 0660, both of that group, no access for others.
 *   The SDK end takes this form only for the group set with nuv_osipcsetgroup; the API end accepts
 *   it when the owner is this user, or root with a group the process is in (effective or
 *   supplementary).
 * The SDK end creates the directory in its form when missing and its sockets in it whatever the
 * umask; an existing directory of its own user it puts in its form (group and mode), unless others
 * could write in it; any other (another user's, a link, writable by others) it refuses;
 * the API end checks the SDK end's socket and its directory before every send
 * (eQCWWAN_ERR_NO_CONNECTION when the rule does not hold).
 *
 * nuv_osipccheck: the API end's verdict on the directory (name null) or on <dir>/<name> and its
 * directory. nuv_osipcprivate: 1 when that verdict is NUV_OSIPC_RULE_HOLDS.
 */
typedef enum nuv_osipcverdict {
    NUV_OSIPC_RULE_HOLDS = 0,
    NUV_OSIPC_MISSING = 1,    /* no such directory or socket */
    NUV_OSIPC_IN_USE = 2,     /* a running SDK process holds the socket (SDK end only) */
    NUV_OSIPC_NOT_OURS = 3,   /* another user's or group's, or not a directory / socket */
    NUV_OSIPC_TOO_OPEN = 4,   /* access for others, or for the group beyond the shared form */
    NUV_OSIPC_NOT_SHARED = 5, /* group access short of the shared form, or directory and socket in two forms */
    NUV_OSIPC_UNUSABLE = 6    /* path too long for a socket, or the system refused it */
} nuv_osipcverdict;
nuv_osipcverdict nuv_osipccheck(const char *name);
nuv_bool nuv_osipcprivate(const char *name);
/* A verdict in words, for messages: "in use: ...", "not ours: ...", "too open: ...". Static text. */
const char *nuv_osipcverdicttext(nuv_osipcverdict verdict);
/* Why the last nuv_ossdkipcopen of this process refused (NUV_OSIPC_RULE_HOLDS after a success). */
nuv_osipcverdict nuv_osipclastrefusal(void);
/* The existing socket directory as the last nuv_ossdkipcopen found it, before it put a directory of
 * its own user in its form: 1 with its owner, group and permission bits; 0 when it found none (it
 * created it, or the path is no directory). For messages that say what was found. */
nuv_bool nuv_osipcfounddir(long *pUid, long *pGid, unsigned *pMode);

/*
 * The SDK end's group: sockets and directory shared with group gid (the shared form above); -1,
 * the default, keeps them private. Set it before the SDK end opens. Returns 0, -1 for a bad gid.
 */
int nuv_osipcsetgroup(long gid);
/*
 * Whether the SDK end serves a request that came with these peer credentials (SO_PASSCRED): from
 * this user or root, and, when shared, from a member of the group (its effective group, or a
 * supplementary group as /proc/<pid>/status tells). The API end takes answers from this user or
 * root only.
 */
nuv_bool nuv_osipcpeerallowed(long pid, long uid, long gid);

/* Who sent a datagram that nuv_osipcreceive read: its address, and the credentials the kernel
 * attached to it on a socket that passes them (SO_PASSCRED; hascred 0 when none came). */
typedef struct nuv_osipcsender {
    struct sockaddr_un from;
    nuv_uint32 fromlen;  /* bytes of from that the sender's address filled */
    nuv_bool truncated;  /* the datagram was longer than the room: the rest is lost */
    nuv_bool hascred;
    long pid, uid, gid;
} nuv_osipcsender;
/* Reads the datagram that waits on sock, without waiting: at most room bytes into buf, its sender
 * into *pSender. Returns the bytes stored, or -1 with errno set (EAGAIN: none waits). */
long nuv_osipcreceive(int sock, void *buf, nuv_uint32 room, nuv_osipcsender *pSender);

/* Closes an API end opened by nuv_osapiipcopen. */
void nuv_osapiipcclose(nuv_osipc *ipc);
/* Binds the SDK end `name` in the socket directory, creating the directory when missing, directory
 * and socket in the SDK end's form (see nuv_osipccheck). Refuses a directory in any other form, and
 * a name that a live SDK process holds (the reason: nuv_osipclastrefusal); a socket left by a dead
 * one is replaced. */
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
