/*
 * The application-message layer of the runtime as the request path uses it, and the QMI
 * transaction header that the library writes and reads inside its IPC messages.
 *
 * An IPC request is: the 10-byte application-message header (the runtime's), the 8-byte QMI
 * transaction header, then the QMI message (4-byte message header and TLVs). A response carries
 * the same two headers in front of the response message.
 *
 * Transaction header, 8 bytes: service (1), a 32-bit value (little-endian; in a request the
 * time-out in milliseconds), length of the QMI message (16 bits, little-endian), instance (1).
 */
#ifndef MODEMAPI_AMAPI_H
#define MODEMAPI_AMAPI_H

#include "qmerrno.h"
#include "qmtypes.h"

QM_BEGIN_DECLS

/* Packet types of the application-message header. */
#define AMTYPEQMIREQ 0xC0u /* a QMI request to a modem service, and its response */
#define AMTYPESDKREQ 0xC1u /* a request to a service of the SDK process itself, and its response */

#define AMHDRSZ 10u       /* the application-message header */
#define AMQMIRRNSZ 8u     /* the transaction header */
#define AMQMIREQTOTAL 18u /* both headers: where the QMI message starts in an IPC message */

/* The transaction record: what the header builder reads and the parser fills. */
typedef struct amqmixactparms {
    nuv_uint32 amqmiparm;    /* handed to the application-message header; not in the transaction header */
    nuv_uint32 amqmilength;  /* length of the QMI message (low 16 bits used) */
    nuv_uint32 amqmitimeout; /* time-out in milliseconds */
    BYTE amqmisvc;           /* QMI service */
    BYTE amqmiinstance;      /* QMI instance */
} amqmixactparms;

/* A request to an SDK-internal service: the service byte sits where a QMI request has its time-out. */
typedef struct amsdkxactparms {
    nuv_uint32 amsdkparm;
    nuv_uint32 amsdklength;
    BYTE amsdksvc;
} amsdkxactparms;

/* Kinds of request (amrrkind). */
#define AMRRQMI 0u
#define AMRRSDK 1u

/* The request-and-response record that the send-and-wait functions hand to amsendnwait. */
typedef struct amrrparms {
    nuv_uint32 amrrkind;    /* AMRRQMI or AMRRSDK */
    nuv_uint32 amrrtimeout; /* how long to wait for the response, in milliseconds */
    nuv_uint32 amrrresplen; /* set by amsendnwait on success: length of the response message */
    union {
        amqmixactparms amrrqmi; /* AMRRQMI */
        amsdkxactparms amrrsdk; /* AMRRSDK */
    } amrrxact;
} amrrparms;

/* Where in a request buffer the QMI message is written: past both headers. */
BYTE *amgetparamp(WORD packettype, BYTE *pReqBuf);

/*
 * Sends the request in pReqBuf (laid out by amgetparamp, QMI message packed) to the SDK process
 * and waits up to amrrtimeout milliseconds for its response. On eQCWWAN_ERR_NONE *ppInParam points
 * at the response message, valid until the buffer is released, and amrrresplen holds its length
 * (4-byte message header included). Other results:
 *  - eQCWWAN_ERR_QMI_RSP_TO: no response within the time-out (a response that comes later is
 *    recognised by its sequence number and dropped, never taken for another request's);
 *  - eQCWWAN_ERR_NO_CONNECTION: the SDK process cannot be reached, or its socket cannot be
 *    trusted: the socket directory must belong to this user with no access for group or others,
 *    and the SDK's socket in it to the same user with no access for others (checked before every
 *    send; the directory is $MODEMAPI_IPC_DIR, default /run/modemapi);
 *  - eQCWWAN_ERR_MALFORMED_QMI_RSP / eQCWWAN_ERR_INVALID_QMI_RSP: the response's headers or
 *    message do not hold together / belong to another service or instance;
 *  - eQCWWAN_ERR_BUFFER_SZ: request or response larger than the buffers;
 *  - eQCWWAN_ERR_INVALID_ARG: a null argument, an unknown kind, or a buffer not from qmgetreqbkp.
 * Nothing is written through ppInParam unless the result is eQCWWAN_ERR_NONE.
 */
QM_CHECKRETURN eQCWWANError amsendnwait(BYTE *pReqBuf, amrrparms *pParms, BYTE **ppInParam);

/* Writes the 10-byte application-message header at *cursor and advances it by 10. */
void ambuildamheader(WORD packettype, WORD reserved, nuv_uint32 parm, WORD length, BYTE **cursor);

/* The SDK version text (static, the runtime's). */
CHAR *amgettagname(void);

/*
 * Writes both headers at *cursor (which it does not advance) from the record and returns their
 * size, 18. A different count means the layout and its size constant went out of step: fatal.
 */
WORD ambuildqmixactionheader(BYTE **cursor, amqmixactparms *pXact, WORD packettype);

/* Reads the 8-byte transaction header at *cursor into the record's last four members and advances
 * the cursor by 8. The caller has made sure 8 bytes were received. */
void amparseqmixactionheader(BYTE **cursor, amqmixactparms *pXact);

QM_END_DECLS

#endif
