/* UIM indications: refresh and card status change. */
#ifndef MODEMAPI_QACBKUIM_H
#define MODEMAPI_QACBKUIM_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Refresh (indication 0x0033), TLV 0x10: stage, mode, session type, AID length (1 byte each), the
 * AID, the number of files (2 bytes), then per file its id (2 bytes), path length in bytes (1
 * byte, even) and the path as little-endian 16-bit file ids. Exported under the NUVSDKLITE_ prefix
 * too. */
typedef enum eQMI_CBK_UIM_REFRESH_IND_TLV {
    eTLV_CBK_REFRESH_EVENT = 0x10
} eQMI_CBK_UIM_REFRESH_IND_TLV;

#define QA_UIM_MAX_FILES 255u

typedef struct fileInfo {
    WORD fileID;
    BYTE pathLen; /* file ids in path */
    WORD path[255];
} fileInfo;

/* About 131 KB: a notification buffer that holds it is static, never on a thread's stack. */
typedef struct UIMRefreshEvent {
    BYTE stage;
    BYTE mode;
    BYTE sessionType;
    BYTE aidLength;
    BYTE aid[255];
    WORD numOfFiles; /* entries of arrfileInfo filled, at most QA_UIM_MAX_FILES */
    fileInfo arrfileInfo[QA_UIM_MAX_FILES];
} UIMRefreshEvent;

/* A modem count above QA_UIM_MAX_FILES stores the first 255 files, sets numOfFiles to 255 and
 * returns eQCWWAN_ERR_BUFFER_SZ; an odd path length is eQCWWAN_ERR_MALFORMED_QMI_RSP. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkUIMSetRefreshInd(BYTE *pMdmResp, UIMRefreshEvent *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvRefreshEvent(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkUIMSetRefreshInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvRefreshEvent)

/* Card status change (indication 0x0032), decoded by the runtime. TLV 0x10: the indices of the
 * primary and secondary GW and 1X applications (2 bytes each), the card count (1 byte), then per
 * card its state, PIN state, PIN retries, PUK retries and error code (1 byte each). A count above
 * QA_UIM_MAX_CARDS stores that many cards, sets the count to it and returns eQCWWAN_ERR_BUFFER_SZ. */
typedef enum eQMI_CBK_UIM_STATUS_CHANGE_IND_TLV {
    eTLV_CBK_CARD_STATUS = 0x10
} eQMI_CBK_UIM_STATUS_CHANGE_IND_TLV;

#define QA_UIM_MAX_CARDS 2u

typedef struct UIMCardStatus {
    BYTE cardState;
    BYTE upinState;
    BYTE upinRetries;
    BYTE upukRetries;
    BYTE errorCode;
} UIMCardStatus;

typedef struct UIMStatusChangeInfo {
    WORD indexGwPri;
    WORD index1xPri;
    WORD indexGwSec;
    WORD index1xSec;
    BYTE numCards;
    UIMCardStatus cards[QA_UIM_MAX_CARDS];
} UIMStatusChangeInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkUIMSetStatusChangeInd(BYTE *pMdmResp, UIMStatusChangeInfo *pInd);

QM_END_DECLS

#endif
