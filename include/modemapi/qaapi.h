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

/* QMI service numbers: the `service` of NuvQmiSendnWait and of the transaction header. */
typedef enum eQMIService {
    eQMI_SVC_CTL = 0x00,   /* control: client ids (the SDK process's own business) */
    eQMI_SVC_WDS = 0x01,   /* wireless data */
    eQMI_SVC_DMS = 0x02,   /* device management */
    eQMI_SVC_NAS = 0x03,   /* network access */
    eQMI_SVC_QOS = 0x04,   /* quality of service */
    eQMI_SVC_WMS = 0x05,   /* wireless messaging (SMS) */
    eQMI_SVC_PDS = 0x06,   /* position determination */
    eQMI_SVC_AUTH = 0x07,  /* authentication */
    eQMI_SVC_AT = 0x08,    /* AT command forwarding */
    eQMI_SVC_VOICE = 0x09, /* voice calls and supplementary services */
    eQMI_SVC_CAT2 = 0x0A,  /* card application toolkit, second version */
    eQMI_SVC_UIM = 0x0B,   /* user identity module (the card) */
    eQMI_SVC_PBM = 0x0C,   /* phonebook manager */
    eQMI_SVC_LOC = 0x10,   /* location */
    eQMI_SVC_SAR = 0x11,   /* specific absorption rate */
    eQMI_SVC_IMS = 0x12,   /* IMS settings */
    eQMI_SVC_WDA = 0x1A,   /* wireless data administration (data format) */
    eQMI_SVC_CAT = 0xE0,   /* card application toolkit */
    eQMI_SVC_RMS = 0xE1,   /* remote management (SMS wake) */
    eQMI_SVC_OMA = 0xE2    /* OMA device management */
} eQMIService;

/*
 * Text for a result, for messages and logs: the name of its enumerator in qmerrno.h
 * ("eQCWWAN_ERR_NO_CONNECTION", "eQCWWAN_ERR_QMI_INCORRECT_PIN"); "" for a value that names no
 * result (a range marker such as eQCWWAN_ERR_NUVCM_START, or a number outside the enumeration). The
 * text is static: never null, never to be freed.
 */
const char *qaErrorText(eQCWWANError rc);
/*
 * For a QMI error the modem reported (eQCWWAN_ERR_QMI_OFFSET + code, below eQCWWAN_ERR_NUVCM_START):
 * the QMI error's own name ("INCORRECT_PIN" for code 12); "" for a code without a name and for any
 * other result. Static, never null.
 */
const char *qaQmiErrorText(eQCWWANError rc);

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
