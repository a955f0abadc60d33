/*
 * The request path and the API functions built on it. Each API function makes one QMI
 * transaction with the modem through the SDK process: it checks its arguments, borrows the request
 * buffer, packs, sends and waits, unpacks into the caller's destinations and gives the buffer back.
 *
 * Results: eQCWWAN_ERR_NONE; eQCWWAN_ERR_INVALID_ARG for a missing mandatory pointer (nothing is
 * sent); eQCWWAN_ERR_QMI_OFFSET + the QMI error code for a failure the modem reports; otherwise the
 * request path's code (amsendnwait in amapi.h: eQCWWAN_ERR_QMI_RSP_TO for a time-out, ...). When the
 * send or wait fails, no destination is written. The wait for a free request buffer counts against
 * the function's time-out (2000 ms): eQCWWAN_ERR_API_MUTEX_TIMEOUT when none frees up within it
 * (nothing is sent).
 */
#ifndef MODEMAPI_QAAPI_H
#define MODEMAPI_QAAPI_H

#include "qmerrno.h"
#include "qmtypes.h"

QM_BEGIN_DECLS

/* QMI services of the API functions. */
typedef enum eQMIService {
    eQMI_SVC_SAR = 0x11,
    eQMI_SVC_CAT = 0xE0,
    eQMI_SVC_RMS = 0xE1
} eQMIService;

/*
 * Send and wait. pReqBuf comes from qmgetreqbkp with the QMI message packed at the address that
 * amgetparamp gives; length is the TLV-run length that the packer reported. On success
 * *ppInParam points at the response message (valid until the buffer is released) and, when
 * pParamLength is not null, *pParamLength receives its length, 4-byte message header included.
 */
QM_CHECKRETURN eQCWWANError NuvQmiMISendnWait(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout,
                                              BYTE **ppInParam, WORD *pParamLength, BYTE instance);
/* The same on instance 0. */
QM_CHECKRETURN eQCWWANError NuvQmiSendnWait(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout,
                                            BYTE **ppInParam, WORD *pParamLength);
/* A request to a service of the SDK process itself; its length comes from the packed message. */
QM_CHECKRETURN eQCWWANError NuvSdkSendnWait(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout,
                                            BYTE **ppInParam, WORD *pParamLength);

/* Initialises the library once; later calls do nothing. Call it before other threads use the library. */
void qaInit(void);

/* RMS: SMS wake setting and mask. */
QM_CHECKRETURN eQCWWANError GetSMSWake(ULONG *pSetting, ULONG *pMask);
QM_CHECKRETURN eQCWWANError SetSMSWake(ULONG setting, ULONG mask);

/* CAT: envelope command and terminal response (pData null: sent without the data TLV). */
QM_CHECKRETURN eQCWWANError CATSendEnvelopeCommand(ULONG cmdID, ULONG dataLen, BYTE *pData);
QM_CHECKRETURN eQCWWANError CATSendTerminalResponse(ULONG refID, ULONG dataLen, BYTE *pData);

/* SAR: the RF SAR state. */
QM_CHECKRETURN eQCWWANError ZEKAGetRfSarState(ULONG *pRFSarState);
QM_CHECKRETURN eQCWWANError ZEKASetRfSarState(ULONG RFSarState);

/* The SDK version text (the runtime's, not copied). */
QM_CHECKRETURN eQCWWANError ZEKAGetSdkVersion(CHAR **ppVersion);

/* Sends a request the caller laid out itself (pReqBuf as for NuvQmiSendnWait); the caller keeps the
 * buffer and releases it after reading the response. */
QM_CHECKRETURN eQCWWANError ZEKASendRawQMI(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout,
                                           BYTE **ppInParam, WORD *pParamLength);

/* Wireless data and notification state of the runtime, prepared once by qaInit. */
void qaWdsInit(void);
void qaNotifyInit(void);

QM_END_DECLS

#endif
