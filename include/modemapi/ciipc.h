/*
 * IPC channels between the library and the SDK process: the channel table of the runtime's
 * channel configuration, opening either end of a channel by name, and the send and receive
 * wrappers of the API end.
 */
#ifndef MODEMAPI_CIIPC_H
#define MODEMAPI_CIIPC_H

#include "osapi.h"
#include "qmtypes.h"

QM_BEGIN_DECLS

/* The device endpoint a channel serves. */
typedef enum useptype {
    USEP_DIAG = 0,
    USEP_QDL = 1,
    USEP_NMEA = 2,
    USEP_ATCMD = 3,
    USEP_QMI = 4,
    USEP_QMI2 = 5,
    USEP_QMI3 = 6,
    USEP_QMI4 = 7,
    USEP_QMI5 = 8,
    USEP_QMI6 = 9,
    USEP_QMI7 = 10,
    USEP_QMI8 = 11,
    USEP_MASS_STORAGE = 12,
    USEP_INVALID = 13
} useptype;

/* What an IPC channel is used for. */
typedef enum ciipcifusetyp {
    CIRR = 0,    /* requests and responses */
    CINOTIF = 1, /* notifications */
    CIDRSVC = 2,
    CIUI = 3,
    CIUSETYPEMAX = 4
} ciipcifusetyp;

/* The kind of interface. */
typedef enum ciifacetype {
    CIIPC = 0, /* an IPC channel */
    CIUIF = 1,
    CIIFINVALID = 2
} ciifacetype;

/* The control block of one channel end. */
typedef struct icipccb {
    nuv_osipc icipcip; /* first: the block's address is its IPC record's */
    nuv_bool icipcopen;
    nuv_size_t icipcindex;           /* the channel number */
    nuv_uint32 icipcsdktoapidropped; /* messages from the SDK to the API that were dropped */
} icipccb;

/* Fixed description of a channel. */
typedef struct ciipcchanfixed {
    char *cichannamep;     /* the channel's name (its SDK end) */
    char *cipeerchannamep; /* the peer's name (its API end) */
    ciifacetype ciiftype;
    ciipcifusetyp ciipcifuse;
    useptype ciuifuse;
} ciipcchanfixed;

/* One entry of the channel table. */
typedef struct ciipcchan {
    ciipcchanfixed *cichanfixedinfop;
    nuv_uint16 cichannel; /* the channel number */
    icipccb ciipccb;      /* the SDK end's control block */
} ciipcchan;

#define CIMAXIPCCHAN 20

typedef struct cigblctrlblk {
    ciipcchan ciipcchanlist[CIMAXIPCCHAN];
} cigblctrlblk;

/* The channel configuration (the runtime's). */
struct cigblctrlblk *cigetgcbp(void);
/* The number of configured channels. */
nuv_uint16 cigetnumchannels(void);
/* The index of the named channel; not below cigetnumchannels() when no channel has that name. */
nuv_uint16 cigetindex(nuv_uint8 *channelnamep);
/* Opens the SDK end of a channel; icipcopen tells whether it is open. */
nuv_bool icinitsdkhndl(icipccb *icipccbp, nuv_uint16 channel, nuv_uint8 *channelnamep);

/* Opens the SDK end of the named channel when it is an IPC channel. An unconfigured name is fatal. */
void ciinitsdkipcchan(nuv_uint8 *channelnamep);
/* Opens the API end of the named channel into icipccbp: what icinitapihndl returns, or false when
 * the channel is not an IPC channel (icipccbp untouched). An unconfigured name is fatal. */
nuv_bool ciinitapiipcchan(icipccb *icipccbp, nuv_uint8 *channelnamep);
/* Stores the channel number in icipcindex, then opens the API end. */
nuv_bool icinitapihndl(icipccb *icipccbp, nuv_uint16 channel, nuv_uint8 *channelnamep);
/* Send and receive on the API end: the operating-system layer's results, unchanged. */
QM_CHECKRETURN nuv_osipcresult icapi_send(icipccb *icipccbp, nuv_uint8 *buf, nuv_uint32 length);
QM_CHECKRETURN nuv_osipcresult icapi_rcv(icipccb *icipccbp, nuv_uint8 *buf, nuv_uint32 *pLength, nuv_uint32 timeout);

QM_END_DECLS

#endif
