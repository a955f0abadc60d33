/* OMA-DM and vendor OMA-DM indications, and the vendor OMA-DM event-report registration. */
#ifndef MODEMAPI_QACBKOMADM_H
#define MODEMAPI_QACBKOMADM_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* OMA-DM event report (indication 0x0001): session state and extended session information, one
 * byte each; either sets the record's presence byte. */
typedef enum eQMI_CBK_OMADM_EVENT_IND_TLV {
    eTLV_CBK_OMADM_SESSION_STATE = 0x11,
    eTLV_CBK_OMADM_EXT_SESSION_INFO = 0x12
} eQMI_CBK_OMADM_EVENT_IND_TLV;

typedef struct QmiCbkOmaDmEventReportInd {
    BYTE TlvPresent;
    ULONG SessionState;
    ULONG ExtSessionInfo;
} QmiCbkOmaDmEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkOmaDmEventReportInd(BYTE *pMdmResp, QmiCbkOmaDmEventReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvOmaDMSessionState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvOmaDMExtSessionInfo(BYTE *pTlvData, BYTE *pResp);

/* Vendor OMA-DM event report (indication 0x0004), decoded by the runtime. TLV 0x10: the session
 * state (1 byte), which marks the record present; TLV 0x11: the session type (1 byte) and an
 * alert text (the rest of the value, at most QA_NUVOMADM_ALERT_ROOM - 1 characters kept). */
#define QA_NUVOMADM_ALERT_ROOM 128u
typedef enum eQMI_CBK_NUVOMADM_EVENT_IND_TLV {
    eTLV_CBK_NUVOMADM_STATE = 0x10,
    eTLV_CBK_NUVOMADM_SESSION_INFO = 0x11
} eQMI_CBK_NUVOMADM_EVENT_IND_TLV;

typedef struct NuvOmaDmEventData {
    ULONG sessionType;
    CHAR alertText[QA_NUVOMADM_ALERT_ROOM];
} NuvOmaDmEventData;

typedef struct QmiCbkNuvOmaDmEventReportInd {
    BYTE TlvPresent;
    ULONG state;
    NuvOmaDmEventData EventData;
} QmiCbkNuvOmaDmEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkNuvOmaDmEventReportInd(BYTE *pMdmResp, QmiCbkNuvOmaDmEventReportInd *pInd);

/* Vendor OMA-DM event-report registration (request 0x0008): no request TLV. */
typedef struct QmiCbkNuvOmaDmSetEventReportResp {
    qmTlvResult results;
} QmiCbkNuvOmaDmSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkNuvOmaDmSetEventReport(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkNuvOmaDmSetEventReport(BYTE *pMdmResp, QmiCbkNuvOmaDmSetEventReportResp *pApiResp);

QM_END_DECLS

#endif
