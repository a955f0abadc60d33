/*
 * The SDK-process end: opens the SDK ends of the configured IPC channels, receives each
 * request, checks it and hands its QMI message to a responder, then sends the responder's answer
 * back to the requesting end with both headers. The sdk_standin program is this library with a
 * responder that keeps a small modem state; modemd, the SDK process of a real modem, is this library
 * with a responder that forwards requests to the modem and answers later; tests plug in scripted
 * responders.
 *
 * A request is refused (counted, never answered) unless, before anything is parsed, it is at least
 * the 18 header bytes long and no longer than the largest request, and then: a known packet type,
 * reserved field 0, header lengths equal to the bytes received, a QMI message whose TLV run fills
 * it exactly, and a sender with an address to answer to.
 */
#ifndef MODEMRT_SDKSERVER_H
#define MODEMRT_SDKSERVER_H

#include <sys/socket.h>
#include <sys/un.h>

#include "modemapi/qmtypes.h"

QM_BEGIN_DECLS

/* How many API ends indications go to at most. */
#define SDKSERVER_MAX_LISTENERS 16u

/* The largest request: both headers and a QMI message of 0xFFFF bytes. */
#define SDKSERVER_MAX_REQUEST (18u + 0xFFFFu)

typedef struct sdkserver_request {
    WORD packettype;   /* 0xC0 QMI, 0xC1 SDK-internal service */
    nuv_uint32 tag;    /* the application-message header's sequence number */
    BYTE service;      /* transaction header */
    nuv_uint32 value;  /* its 32-bit field: the requester's time-out */
    BYTE instance;
    const BYTE *message; /* the QMI message, `length` bytes */
    nuv_uint32 length;
    const struct sockaddr_un *sender; /* the requesting end */
    socklen_t senderlen;
} sdkserver_request;

typedef enum sdkserver_action {
    SDKSERVER_REPLY = 0,     /* out holds the response QMI message; the headers are added */
    SDKSERVER_REPLY_RAW = 1, /* out holds a whole datagram, sent as it is */
    SDKSERVER_NO_REPLY = 2
} sdkserver_action;

/* Writes at most `room` bytes at out and their count to *pLength. */
typedef sdkserver_action (*sdkserver_responder)(void *ctx, const sdkserver_request *req, BYTE *out,
                                                  nuv_uint32 room, nuv_uint32 *pLength);

typedef struct sdkserver_stats {
    nuv_uint32 received;     /* datagrams received */
    nuv_uint32 refused;      /* of which refused */
    nuv_uint32 answered;     /* replies sent */
    nuv_uint32 replydropped; /* replies the requesting end could not take */
} sdkserver_stats;

/* What a reply needs of its request, kept by a responder that answers later (SDKSERVER_NO_REPLY
 * now, sdkserver_reply once the answer is there). */
typedef struct sdkserver_replyto {
    struct sockaddr_un addr;
    socklen_t addrlen;
    WORD packettype;
    nuv_uint32 tag;
    BYTE service;
    nuv_uint32 value;
    BYTE instance;
} sdkserver_replyto;
void sdkserver_replyto_of(const sdkserver_request *req, sdkserver_replyto *pTo);
/* Sends a response message (both headers added) to a requester kept earlier: 0 when the whole
 * datagram went, -1 otherwise. From the serving thread only. */
int sdkserver_reply(const sdkserver_replyto *to, const BYTE *message, nuv_uint32 length);

/* For a process that watches other descriptors too: the socket requests arrive on and the one
 * subscriptions to indications arrive on (-1 when the ends are not open), and the handling of every
 * request and subscription waiting on them, without waiting. Both sockets are to be watched: a
 * subscription that is not read keeps its listener waiting. */
int sdkserver_request_fd(void);
int sdkserver_notify_fd(void);
void sdkserver_serve_ready(sdkserver_responder responder, void *ctx);

/* Opens the SDK ends of the IPC channels in the socket directory. 0 on success. */
int sdkserver_open(void);
/* Serves requests and subscriptions until sdkserver_stop. */
void sdkserver_serve(sdkserver_responder responder, void *ctx);
/* Makes sdkserver_serve return within a few milliseconds; safe in a signal handler. */
void sdkserver_stop(void);
/* Closes the SDK ends and removes their sockets. */
void sdkserver_close(void);
void sdkserver_getstats(sdkserver_stats *pStats);

/*
 * Sends an indication on the notification channel to every API end that subscribed to it (see
 * modemrt/notify.h; SDKSERVER_MAX_LISTENERS at most, a listener that is gone is forgotten): both headers (packettype AMTYPEQMIREQ for a QMI service, AMTYPESDKREQ for an
 * SDK-internal one; service and instance in the transaction header), then the QMI message of
 * `length` bytes. Returns the number of ends it reached, -1 when the channel is not open or the
 * message too long. Any thread may call it, also a responder.
 */
int sdkserver_indicate(WORD packettype, BYTE service, BYTE instance, const BYTE *message, nuv_uint32 length);

/*
 * The SDK process's own services, firmware management and device connectivity: answers a request
 * of packet type AMTYPESDKREQ to eQMI_SDK_SVC_FMS or eQMI_SDK_SVC_DCS with its response message
 * (formats in modemapi/qmsdksvc.h) and returns 1; 0, nothing written, for any other request. FMS
 * image information is read from the image file the request names (modemrt/imfiles.h); a file that
 * cannot be read is QMI error 0x30. DCS describes one device, with the port names and the device
 * state below; the start-service status is the action asked for. A message it does not know is
 * answered with QMI error 0x47; a missing TLV with 0x11, a TLV of the wrong size with 0x01. *pLength
 * is 0 when the answer does not fit the room.
 */
#define SDKSERVER_AT_PORT "/dev/ttyUSB2"
#define SDKSERVER_NMEA_PORT "/dev/ttyUSB1"
#define SDKSERVER_DM_PORT "/dev/ttyUSB0"
#define SDKSERVER_DEVICE_STATE 1u
/* The device DCS describes: its node, key, port names (empty texts where none is known) and state.
 * Null: a fixed example device (the SDKSERVER_ values above, node /dev/qcqmi0). The
 * record and its texts must stay valid while requests are answered. */
typedef struct sdkserver_device {
    const nuv_char *node;
    const nuv_char *key;
    const nuv_char *atport;
    const nuv_char *nmeaport;
    const nuv_char *dmport;
    BYTE state;
} sdkserver_device;
void sdkserver_setdevice(const sdkserver_device *pDevice);
int sdkserver_answer_sdk_service(const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength);

QM_END_DECLS

#endif
