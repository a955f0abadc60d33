/*
 * Notifications in the runtime: the callback registry, the indication receiver and the
 * service numbers that route an indication to its dispatch function.
 *
 * The receiver opens the API end of the notification channel (API_NOTIF), tells the SDK process
 * that it listens (a subscription datagram to SDK_NOTIF) and runs a thread that reads each
 * indication the SDK process sends: the application-message header, the transaction header, then
 * the QMI message. An indication whose headers and lengths agree with what was received is handed
 * to its service's dispatch function with the receiver's notification buffer, a static buffer large
 * enough for any record (the UIM refresh record alone is about 131 KB); anything else is refused
 * and counted. Registered functions run on the receiver's thread, one indication at a time.
 */
#ifndef MODEMRT_NOTIFY_H
#define MODEMRT_NOTIFY_H

#include "modemapi/qacbk.h"

QM_BEGIN_DECLS

/* Services of the indications the receiver dispatches: QMI services (packet type 0xC0) and the
 * SDK-internal services DCS and FMS (packet type 0xC1, eQMISdkService numbers). */
#define QANOTIFY_SVC_WDS 0x01u
#define QANOTIFY_SVC_NAS 0x03u
#define QANOTIFY_SVC_WMS 0x05u
#define QANOTIFY_SVC_PDS 0x06u
#define QANOTIFY_SVC_UIM 0x0Bu
#define QANOTIFY_SVC_LOC 0x10u
#define QANOTIFY_SVC_CAT 0xE0u
#define QANOTIFY_SVC_OMADM 0xE2u
#define QANOTIFY_SVC_NUVOMADM 0xE3u

/* Packet type of the datagram by which an API end subscribes to the notification channel: an
 * application-message header alone. The SDK process answers each with a header alone of the same
 * type whose tag says QANOTIFY_SUBSCRIBED, or QANOTIFY_LIST_FULL when it already sends to as many
 * live listeners as it can (a listener that is gone does not count: its place is given to the new
 * one). */
#define QANOTIFY_SUBSCRIBE 0xC2u
#define QANOTIFY_SUBSCRIBED 0u
#define QANOTIFY_LIST_FULL 1u

/* The highest index of the callback registry. */
#define QANOTIFY_MAX_INDEX 0x7Fu
/* The callback registry: registers fn at index (null removes it), an eQmiCbkIndex of the function
 * type qacbk.h names for it, cast to qaQmiCallback. Indices from 0 to QANOTIFY_MAX_INDEX; others
 * are ignored. Safe against a concurrent dispatch: fn runs on the receiver's thread from the next
 * indication on. */
void qaQmiSetCallback(ULONG index, qaQmiCallback fn);

/* qmiInst2DcsNetEvent gives QANOTIFY_DCS_NET_EVENT_BASE + instance for the first
 * QANOTIFY_QMI_INSTANCES instances and QANOTIFY_NO_INDEX (never registered) for others. */
#define QANOTIFY_DCS_NET_EVENT_BASE 0x60u
#define QANOTIFY_QMI_INSTANCES 16u
#define QANOTIFY_NO_INDEX 0xFFFFFFFFu

/* What the runtime's device-state hook was told: how often, and the latest state. */
typedef struct qanotify_devicestate {
    nuv_uint32 calls;
    BYTE last;
} qanotify_devicestate;
/* Copies into *pState what the device-state hook has been told so far. */
void qanotify_getdevicestate(qanotify_devicestate *pState);

/* Starts the receiver: 0 once the SDK process confirmed the subscription; -1 when the channel
 * cannot be opened, the SDK process did not confirm within a few seconds or refused (its list of
 * listeners is full), or the thread cannot be started. Starting a running receiver does nothing. */
int qanotify_start(void);
/* Stops the receiver within a few tens of milliseconds and closes its end; no registered function
 * runs after it returned. */
void qanotify_stop(void);

/* The receiver's counters since it started. */
typedef struct qanotify_stats {
    nuv_uint32 received;   /* datagrams received */
    nuv_uint32 refused;    /* of which not a well-formed indication of a dispatching service */
    nuv_uint32 dispatched; /* handed to a dispatch function */
    eQCWWANError lastresult; /* what the latest dispatch returned */
} qanotify_stats;
/* Copies the receiver's counters into *pStats. */
void qanotify_getstats(qanotify_stats *pStats);
/* Waits up to timeoutMs until `count` indications have been dispatched since the receiver started;
 * 0 when they were, -1 on time-out. */
int qanotify_waitdispatched(nuv_uint32 count, nuv_uint32 timeoutMs);

QM_END_DECLS

#endif
