/* SAR service (QMI service 0x11): get and set of the RF SAR state. */
#ifndef MODEMAPI_QASAR_H
#define MODEMAPI_QASAR_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageSAR {
    eQMI_SAR_ENUM_BEGIN = -1,
    eQMI_SAR_ZEKA_SET_RF_STATE = 0x0001,
    eQMI_SAR_ZEKA_GET_RF_STATE = 0x0002,
    /* With no initializer this takes 0x0003, one past the last message id, so it bounds the valid
       ids from above as eQMI_SAR_ENUM_BEGIN (-1) does from below. */
    eQMI_SAR_ENUM_END
} eQMIMessageSAR;

/* Get RF state (0x0002) */
typedef enum eQMI_SAR_ZEKA_GET_RF_STATE_RESP {
    /* The get response returns the state in TLV 0x10, while the set request carries it in 0x01. */
    eTLV_SAR_ZEKA_RF_STATE = 0x10
} eQMI_SAR_ZEKA_GET_RF_STATE_RESP;

typedef struct QmiSarZEKARFGetStateResp {
    qmTlvResult results;
    ULONG *pRFSarState;
} QmiSarZEKARFGetStateResp;

/* Takes no request value, only the length and the buffer to fill. */
QM_CHECKRETURN eQCWWANError PkQmiSarZEKARFGetState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSarZEKARFGetState(BYTE *pMdmResp, QmiSarZEKARFGetStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSarZEKARFGetState(BYTE *pTlvData, BYTE *pResp);

/* Set RF state (0x0001) */
typedef enum eQMI_SAR_ZEKA_SET_RF_STATE_REQ {
    eTLV_SAR_RF_STATE = 0x01
} eQMI_SAR_ZEKA_SET_RF_STATE_REQ;

typedef struct QmiSarZEKASetRFStateReq {
    ULONG RFSarState;
} QmiSarZEKASetRFStateReq;

typedef struct QmiSarZEKASetRFStateResp {
    qmTlvResult results;
} QmiSarZEKASetRFStateResp;

/* Takes the state by value; BuildTlvSarRFState receives its parameter through a BYTE pointer. */
QM_CHECKRETURN eQCWWANError PkQmiSarZEKASetRFState(WORD *pMlength, BYTE *pParamField, ULONG RFSarState);
QM_CHECKRETURN eQCWWANError UpkQmiSarZEKASetRFState(BYTE *pMdmResp, QmiSarZEKASetRFStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSarRFState(BYTE *pBuf, BYTE *pParam);

QM_END_DECLS

#endif
