/*
 * OMA-DM service (OMA device management sessions on the modem): message ids and the codec modules
 * that start and cancel a session. Session progress arrives as the event report indication.
 *
 * The session type is given as a ULONG and sent as its low 8 bits; responses carry the result
 * only.
 */
#ifndef MODEMAPI_QAOMADM_H
#define MODEMAPI_QAOMADM_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids of the OMA-DM service. */
typedef enum eQMIMessageOMADM {
    eQMI_OMADM_ENUM_BEGIN = -1,
    eQMI_OMADM_EVENT_IND = 0x01,
    eQMI_OMADM_START_SESSION = 0x20,
    eQMI_OMADM_CANCEL_SESSION = 0x21
} eQMIMessageOMADM;

/* Start session (0x20): TLV 0x10, the session type, one byte. */
typedef enum eQMI_OMADM_START_SESSION_REQ {
    eTLV_OMADM_SESSION_TYPE = 0x10
} eQMI_OMADM_START_SESSION_REQ;

typedef struct QmiOmaDmStartSessionReq {
    ULONG sessionType;
} QmiOmaDmStartSessionReq;

typedef struct QmiOmaDmStartSessionResp {
    qmTlvResult results;
} QmiOmaDmStartSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiOmaDmStartSession(WORD *pMlength, BYTE *pParamField, ULONG sessionType);
QM_CHECKRETURN eQCWWANError UpkQmiOmaDmStartSession(BYTE *pMdmResp, QmiOmaDmStartSessionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvOmaDmSessionType(BYTE *pBuf, BYTE *pParam);

/* Cancel session (0x21): no request TLV. */
typedef struct QmiOmaDmCancelSessionResp {
    qmTlvResult results;
} QmiOmaDmCancelSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiOmaDmCancelSession(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiOmaDmCancelSession(BYTE *pMdmResp, QmiOmaDmCancelSessionResp *pApiResp);

QM_END_DECLS

#endif
