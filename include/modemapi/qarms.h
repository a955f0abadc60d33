/* RMS, the remote management service (QMI service 0xE1): get and set of the SMS wake settings. */
#ifndef MODEMAPI_QARMS_H
#define MODEMAPI_QARMS_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageRMS {
    eQMI_RMS_ENUM_BEGIN = -1,
    eQMI_RMS_GET_SMS_WAKE = 0x0020,
    eQMI_RMS_SET_SMS_WAKE = 0x0021,
    eQMI_RMS_ENUM_END
} eQMIMessageRMS;

/* Get SMS wake (0x0020): no request TLV. */
typedef enum eQMI_RMS_GET_SMS_WAKE_RESP {
    eTLV_RMS_SMS_WAKE_STATE = 0x10, /* 1 byte: wake enabled */
    eTLV_RMS_SMS_WAKE_MASK = 0x11   /* 4 bytes: wake mask */
} eQMI_RMS_GET_SMS_WAKE_RESP;

typedef struct QmiRmsGetEventSmsWakeResp {
    qmTlvResult results;
    ULONG *pSetting;
    ULONG *pMask;
} QmiRmsGetEventSmsWakeResp;

QM_CHECKRETURN eQCWWANError PkQmiRmsGetEventSmsWake(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiRmsGetEventSmsWake(BYTE *pMdmResp, QmiRmsGetEventSmsWakeResp *pApiResp);
QM_CHECKRETURN eQCWWANError qmUnpackTlvSmsWakeState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError qmUnpackTlvSmsWakeMask(BYTE *pTlvData, BYTE *pResp);

/* Set SMS wake (0x0021). */
typedef enum eQMI_RMS_SET_SMS_WAKE_REQ {
    eTLV_RMS_REQ_SMS_WAKE_STATE = 0x10, /* 1 byte: the low byte of the setting */
    eTLV_RMS_REQ_SMS_WAKE_MASK = 0x11   /* 4 bytes */
} eQMI_RMS_SET_SMS_WAKE_REQ;

typedef struct QmiRmsSetEventSmsWakeReq {
    ULONG setting;
    ULONG mask;
} QmiRmsSetEventSmsWakeReq;

typedef struct QmiRmsSetEventSmsWakeResp {
    qmTlvResult results;
} QmiRmsSetEventSmsWakeResp;

QM_CHECKRETURN eQCWWANError PkQmiRmsSetEventSmsWake(WORD *pMlength, BYTE *pParamField, ULONG setting, ULONG mask);
QM_CHECKRETURN eQCWWANError UpkQmiRmsSetEventSmsWake(BYTE *pMdmResp, QmiRmsSetEventSmsWakeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvReqSmsWakeState(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvReqSmsWakeMask(BYTE *pBuf, BYTE *pParam);

QM_END_DECLS

#endif
