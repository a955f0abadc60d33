/*
 * UIM service (the SIM card and its applications): message ids, the shared UIM structures and
 * routines, and the UIM codec modules. Every function here is exported under the NUVSDKLITE_
 * prefix too.
 *
 * Counted byte arrays (application identifier, control key, encrypted PIN1) go as a count byte and
 * that many bytes; the arrays hold 255 entries, so every count fits.
 *
 * A null request structure is eQCWWAN_ERR_INVALID_ARG and nothing is packed. Response containers
 * and destinations may be null: the TLV is then skipped. A value cut short fails with
 * eQCWWAN_ERR_MALFORMED_QMI_RSP.
 */
#ifndef MODEMAPI_QAUIM_H
#define MODEMAPI_QAUIM_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids; a request and its indication never share an id here. */
typedef enum eQMIMessageUIM {
    eQMI_UIM_ENUM_BEGIN = -1,
    eQMI_UIM_RESET = 0x0000,
    eQMI_UIM_READ_TRANSPARENT = 0x0020,
    eQMI_UIM_GET_FILE_ATTRIBUTES = 0x0024,
    eQMI_UIM_SET_PIN_PROTECTION = 0x0025,
    eQMI_UIM_VERIFY_PIN = 0x0026,
    eQMI_UIM_UNBLOCK_PIN = 0x0027,
    eQMI_UIM_CHANGE_PIN = 0x0028,
    eQMI_UIM_DEPERSONALIZATION = 0x0029,
    eQMI_UIM_REFRESH_REGISTER = 0x002A,
    eQMI_UIM_REFRESH_OK = 0x002B,
    eQMI_UIM_REFRESH_COMPLETE = 0x002C,
    eQMI_UIM_REFRESH_GET_LAST_EVENT = 0x002D,
    eQMI_UIM_EVENT_REG = 0x002E,
    eQMI_UIM_GET_CARD_STATUS = 0x002F,
    eQMI_UIM_POWER_DOWN = 0x0030,
    eQMI_UIM_POWER_UP = 0x0031,
    eQMI_UIM_STATUS_CHANGE_IND = 0x0032,
    eQMI_UIM_REFRESH_IND = 0x0033,
    eQMI_UIM_AUTHENTICATE = 0x0034,
    eQMI_UIM_GET_CONFIGURATION = 0x003A,
    eQMI_UIM_SWITCH_SLOT = 0x0046,
    eQMI_UIM_GET_SLOTS_STATUS = 0x0047,
    eQMI_UIM_SLOT_STATUS_IND = 0x0048
} eQMIMessageUIM;

/* ---- Shared structures and routines ----------------------------------------------------------- */

/* A session on a card application: session type, then the application identifier (aidLength
 * valid bytes of aid). */
typedef struct UIMSessionInformation {
    BYTE sessionType;
    BYTE aidLength;
    BYTE aid[255];
} UIMSessionInformation;

typedef struct remainingRetries {
    BYTE verifyLeft;  /* verification attempts left */
    BYTE unblockLeft; /* unblock attempts left */
} remainingRetries;

typedef struct encryptedPIN1 {
    BYTE pin1Len;
    BYTE pin1Val[255];
} encryptedPIN1;

/* Writes session type, AID length n and n AID bytes. A null pReq is eQCWWAN_ERR_INVALID_ARG. */
QM_CHECKRETURN eQCWWANError PackTlvCommonSessionInfo(BYTE *pBuf, UIMSessionInformation *pReq);
/* Reads verifyLeft then unblockLeft, one byte each; a null pResp skips the value. */
QM_CHECKRETURN eQCWWANError UnpackTlvCommonRetriesRem(BYTE *pTlvData, remainingRetries *pResp);
/* Reads the length n, then n bytes into pin1Val. A null pResp skips the value; n beyond the value's
 * end is eQCWWAN_ERR_MALFORMED_QMI_RSP with nothing stored; pin1Len is stored with the bytes. */
QM_CHECKRETURN eQCWWANError UnpackTlvCommonEncryptedPin1(BYTE *pTlvData, encryptedPIN1 *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PackTlvCommonSessionInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonRetriesRem)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonEncryptedPin1)

/* ---- Reset (0x00): an empty body ----------------------------------------------------------- */
typedef struct QmiUimZEKAResetResp {
    qmTlvResult results;
} QmiUimZEKAResetResp;

QM_CHECKRETURN eQCWWANError PkQmiUimZekaReset(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaReset(BYTE *pMdmResp, QmiUimZEKAResetResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaReset)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaReset)

/* ---- Depersonalization (0x29) ------------------------------------------------------------------ */
/* TLV 0x01: feature, operation, control key length n, n control key bytes. The response may carry
 * the retries left in TLV 0x10. */
typedef enum eUIM_ZEKA_DEPERSONALIZATION_REQ {
    eTLV_DEPERSONALIZATION = 0x01
} eUIM_ZEKA_DEPERSONALIZATION_REQ;

typedef enum eUIM_ZEKA_DEPERSONALIZATION_RESP {
    eTLV_DP_RETRIES_REMAINING = 0x10
} eUIM_ZEKA_DEPERSONALIZATION_RESP;

typedef struct depersonalizationInformation {
    BYTE feature;
    BYTE operation;
    BYTE ckLen; /* control key length */
    BYTE ckVal[255];
} depersonalizationInformation;

typedef struct UIMDepersonalizationReq {
    depersonalizationInformation depersonilisationInfo;
} UIMDepersonalizationReq;

typedef struct UIMDepersonalizationResp {
    remainingRetries *pRemainingRetries; /* optional */
} UIMDepersonalizationResp;

typedef struct QmiUimZEKADepersonalizationResp {
    qmTlvResult results;
    UIMDepersonalizationResp *pUIMDepersonalizationResp; /* null: the retries are skipped */
} QmiUimZEKADepersonalizationResp;

QM_CHECKRETURN eQCWWANError PkQmiUimZekaDepersonalization(WORD *pMlength, BYTE *pParamField,
                                                          UIMDepersonalizationReq *pUIMDepersonalizationReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaDepersonalization(BYTE *pMdmResp, QmiUimZEKADepersonalizationResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvDepersonalization(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvDPRetriesRem(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaDepersonalization)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaDepersonalization)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvDepersonalization)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvDPRetriesRem)

/* ---- Refresh OK (0x2B) and refresh complete (0x2C) -------------------------------------------- */
/* TLV 0x01: the session information; TLV 0x02: the one-byte flag (an ordinary TLV in a request). */
typedef enum eQMI_UIM_REFRESH_OK_REQ {
    eTLV_SESSION_INFO_REFRESH_OK = 0x01,
    eTLV_OK_FOR_REFRESH = 0x02
} eQMI_UIM_REFRESH_OK_REQ;

typedef enum eQMI_UIM_REFRESH_COMP_REQ {
    eTLV_SESSION_INFO_REFRESH_COMP = 0x01,
    eTLV_REFRESH_COMPLETE = 0x02
} eQMI_UIM_REFRESH_COMP_REQ;

typedef struct UIMRefreshOKReq {
    UIMSessionInformation sessionInfo;
    BYTE OKtoRefresh;
} UIMRefreshOKReq;

typedef struct UIMRefreshCompleteReq {
    UIMSessionInformation sessionInfo;
    BYTE refreshComplete;
} UIMRefreshCompleteReq;

typedef struct QmiUimZEKARefreshOKResp {
    qmTlvResult results;
} QmiUimZEKARefreshOKResp;

typedef struct QmiUimZEKARefreshCompleteResp {
    qmTlvResult results;
} QmiUimZEKARefreshCompleteResp;

QM_CHECKRETURN eQCWWANError PkQmiUimZekaRefreshOK(WORD *pMlength, BYTE *pParamField, UIMRefreshOKReq *pUIMRefreshOKReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaRefreshOK(BYTE *pMdmResp, QmiUimZEKARefreshOKResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSessionInfoRefOK(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvOKForRefresh(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaRefreshOK)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaRefreshOK)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSessionInfoRefOK)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvOKForRefresh)

QM_CHECKRETURN eQCWWANError PkQmiUimZekaRefreshComplete(WORD *pMlength, BYTE *pParamField,
                                                        UIMRefreshCompleteReq *pUIMRefreshCompleteReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaRefreshComplete(BYTE *pMdmResp, QmiUimZEKARefreshCompleteResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSessionInfoRefComp(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvRefreshComp(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaRefreshComplete)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaRefreshComplete)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSessionInfoRefComp)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvRefreshComp)

/* ---- Event register (0x2E) -------------------------------------------------------------------- */
/* The mask goes out in TLV 0x01 and comes back in TLV 0x10, into eventMask of the response. */
typedef enum eQMI_UIM_ZEKA_EVENT_REG_REQ {
    eTLV_EVENT_MASK = 0x01
} eQMI_UIM_ZEKA_EVENT_REG_REQ;

typedef enum eQMI_UIM_ZEKA_EVENT_REG_RESP {
    eTLV_EVENT_MASK_RESP = 0x10
} eQMI_UIM_ZEKA_EVENT_REG_RESP;

typedef struct UIMEventRegisterReqResp {
    ULONG eventMask;
} UIMEventRegisterReqResp;

typedef struct QmiUimZEKAEventRegisterResp {
    qmTlvResult results;
    ULONG eventMask;
} QmiUimZEKAEventRegisterResp;

QM_CHECKRETURN eQCWWANError PkQmiUimZekaEventRegister(WORD *pMlength, BYTE *pParamField,
                                                      UIMEventRegisterReqResp *pUIMEventRegisterReqResp);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaEventRegister(BYTE *pMdmResp, QmiUimZEKAEventRegisterResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvEventMask(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvEventMask(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaEventRegister)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaEventRegister)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvEventMask)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvEventMask)

/* ---- Power down (0x30) ------------------------------------------------------------------------ */
typedef enum eUIM_ZEKA_POWER_DOWN_REQ {
    eTLV_POWER_DOWN_SLOT = 0x01
} eUIM_ZEKA_POWER_DOWN_REQ;

typedef struct UIMPowerDownReq {
    BYTE slot;
} UIMPowerDownReq;

typedef struct QmiUimZEKAPowerDownResp {
    qmTlvResult results;
} QmiUimZEKAPowerDownResp;

QM_CHECKRETURN eQCWWANError PkQmiUimZekaPowerDown(WORD *pMlength, BYTE *pParamField, UIMPowerDownReq *pUIMPowerDownReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimZekaPowerDown(BYTE *pMdmResp, QmiUimZEKAPowerDownResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPowerDownSlot(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimZekaPowerDown)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimZekaPowerDown)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvPowerDownSlot)

QM_END_DECLS

#endif
