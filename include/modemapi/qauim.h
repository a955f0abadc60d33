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

/* ---- Card status, PINs and files: shared pieces ----------------------------------------------- */
/* The card's status word of an APDU: 90 00, or 63 Cx with x tries left. */
typedef struct UIMCardResult {
    BYTE sw1;
    BYTE sw2;
} UIMCardResult;

/* Reads SW1 then SW2; a null pResp skips the value. */
QM_CHECKRETURN eQCWWANError UnpackTlvCommonCardResult(BYTE *pTlvData, UIMCardResult *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonCardResult)

/* ---- Get card status (0x2F) ------------------------------------------------------------------- */
/* No request TLV. TLV 0x10: four session indexes (16 bits each: slot in the high byte, application
 * in the low byte, 0xFFFF none), the card count, then per card its state, UPIN state and retries,
 * UPUK retries, error code and its applications, each with type, state, personalization (state,
 * feature, retries, unblock retries), AID (count byte and bytes), UPIN-replaces-PIN1 and PIN1/PIN2
 * state and retries.
 *  - More cards than cardRoom, more applications than UIM_MAX_CARD_APPS or an AID longer than
 *    UIM_MAX_AID: the whole value is still read, what fits is stored, cardCount and appCount say
 *    how many the modem reported, and the result is eQCWWAN_ERR_BUFFER_SZ.
 *  - A value cut short: eQCWWAN_ERR_MALFORMED_QMI_RSP. */
typedef enum eQMI_UIM_GET_CARD_STATUS_RESP {
    eTLV_UIM_CARD_STATUS = 0x10
} eQMI_UIM_GET_CARD_STATUS_RESP;

#define UIM_MAX_CARD_APPS 8
#define UIM_MAX_AID 32

typedef struct UIMCardApp {
    BYTE appType;  /* 1 SIM, 2 USIM, 3 RUIM, 4 CSIM, 5 ISIM */
    BYTE appState; /* 2 PIN required, 3 PUK required, 5 PIN blocked, 7 ready, ... */
    BYTE persoState;
    BYTE persoFeature;
    BYTE persoRetries;
    BYTE persoUnblockRetries;
    BYTE aidLength;
    BYTE aid[UIM_MAX_AID];
    BYTE upinReplacesPin1;
    BYTE pin1State; /* 0 not initialized, 1 enabled not verified, 2 verified, 3 disabled, 4 blocked,
                       5 permanently blocked */
    BYTE pin1Retries;
    BYTE puk1Retries;
    BYTE pin2State;
    BYTE pin2Retries;
    BYTE puk2Retries;
} UIMCardApp;

typedef struct UIMCard {
    BYTE cardState; /* 0 absent, 1 present, 2 error */
    BYTE upinState;
    BYTE upinRetries;
    BYTE upukRetries;
    BYTE errorCode;
    BYTE appCount; /* applications the modem reported; at most UIM_MAX_CARD_APPS are stored */
    UIMCardApp apps[UIM_MAX_CARD_APPS];
} UIMCard;

typedef struct UIMCardStatusInfo {
    WORD indexGwPrimary;
    WORD index1xPrimary;
    WORD indexGwSecondary;
    WORD index1xSecondary;
    BYTE cardCount; /* cards the modem reported */
    BYTE cardRoom;  /* set by the caller: entries of pCards */
    UIMCard *pCards;
} UIMCardStatusInfo;

typedef struct QmiUimGetCardStatusResp {
    qmTlvResult results;
    UIMCardStatusInfo *pCardStatus;
} QmiUimGetCardStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiUimGetCardStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiUimGetCardStatus(BYTE *pMdmResp, QmiUimGetCardStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCardStatus(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimGetCardStatus)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimGetCardStatus)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCardStatus)

/* ---- Verify PIN (0x26), unblock PIN (0x27), change PIN (0x28) --------------------------------- */
/* TLV 0x01: the session; TLV 0x02: the PIN id (1 PIN1, 2 PIN2, 3 UPIN) and the codes, each a count
 * byte and its characters (a null code or one of more than 255 characters:
 * eQCWWAN_ERR_INVALID_ARG). The optional token (verify 0x12, unblock and change 0x11) asks for the
 * result in an indication. The three share their response: retries left (0x10, on failure), the
 * token (0x12) and the card's status word (0x13). */
typedef enum eQMI_UIM_VERIFY_PIN_REQ {
    eTLV_UIM_VERIFY_SESSION = 0x01,
    eTLV_UIM_VERIFY_PIN = 0x02,
    eTLV_UIM_VERIFY_TOKEN = 0x12
} eQMI_UIM_VERIFY_PIN_REQ;

typedef enum eQMI_UIM_UNBLOCK_PIN_REQ {
    eTLV_UIM_UNBLOCK_SESSION = 0x01,
    eTLV_UIM_UNBLOCK_PIN = 0x02,
    eTLV_UIM_UNBLOCK_TOKEN = 0x11
} eQMI_UIM_UNBLOCK_PIN_REQ;

typedef enum eQMI_UIM_CHANGE_PIN_REQ {
    eTLV_UIM_CHANGE_SESSION = 0x01,
    eTLV_UIM_CHANGE_PIN = 0x02,
    eTLV_UIM_CHANGE_TOKEN = 0x11
} eQMI_UIM_CHANGE_PIN_REQ;

typedef enum eQMI_UIM_PIN_OPERATION_RESP {
    eTLV_UIM_PIN_RETRIES_LEFT = 0x10,
    eTLV_UIM_PIN_TOKEN = 0x12,
    eTLV_UIM_PIN_CARD_RESULT = 0x13
} eQMI_UIM_PIN_OPERATION_RESP;

typedef struct UIMVerifyPinReq {
    UIMSessionInformation session;
    BYTE pinId;
    const CHAR *pPin;
    ULONG *pToken; /* optional */
} UIMVerifyPinReq;

typedef struct UIMUnblockPinReq {
    UIMSessionInformation session;
    BYTE pinId;
    const CHAR *pPuk;
    const CHAR *pNewPin;
    ULONG *pToken; /* optional */
} UIMUnblockPinReq;

typedef struct UIMChangePinReq {
    UIMSessionInformation session;
    BYTE pinId;
    const CHAR *pOldPin;
    const CHAR *pNewPin;
    ULONG *pToken; /* optional */
} UIMChangePinReq;

typedef struct QmiUimPinOperationResp {
    qmTlvResult results;
    remainingRetries *pRetriesLeft;
    ULONG *pToken;
    UIMCardResult *pCardResult;
} QmiUimPinOperationResp;

QM_CHECKRETURN eQCWWANError PkQmiUimVerifyPin(WORD *pMlength, BYTE *pParamField, UIMVerifyPinReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimVerifyPin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiUimUnblockPin(WORD *pMlength, BYTE *pParamField, UIMUnblockPinReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimUnblockPin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiUimChangePin(WORD *pMlength, BYTE *pParamField, UIMChangePinReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimChangePin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp);
/* The three unpackers' shared map (qaUimCommon.cpp) and its TLV unpackers. */
QM_CHECKRETURN eQCWWANError UpkQmiUimPinOperation(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp, WORD messageId);
QM_CHECKRETURN eQCWWANError UnpackTlvPinRetriesLeft(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPinToken(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPinCardResult(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimVerifyPin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimVerifyPin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimUnblockPin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimUnblockPin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimChangePin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimChangePin)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimPinOperation)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvPinRetriesLeft)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvPinToken)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvPinCardResult)

/* ---- Read transparent (0x20) ------------------------------------------------------------------ */
/* TLV 0x01: the session; TLV 0x02: the file id and its path from the MF down (pathLevels file ids,
 * each 16 bits little-endian, preceded by the path's byte count); TLV 0x03: offset and length (0
 * reads the whole file); the token (0x10) and the encryption request (0x11) when given. pathLevels
 * above 5 is eQCWWAN_ERR_INVALID_ARG.
 * Response: the status word (0x10), the content (0x11: a 16-bit count and the bytes, into
 * pContent of contentRoom bytes; more than the room is eQCWWAN_ERR_BUFFER_SZ with nothing
 * stored), the token (0x12) and whether the content is encrypted (0x13). */
typedef enum eQMI_UIM_READ_TRANSPARENT_REQ {
    eTLV_UIM_READ_SESSION = 0x01,
    eTLV_UIM_READ_FILE = 0x02,
    eTLV_UIM_READ_INFO = 0x03,
    eTLV_UIM_READ_TOKEN = 0x10,
    eTLV_UIM_READ_ENCRYPT = 0x11
} eQMI_UIM_READ_TRANSPARENT_REQ;

typedef enum eQMI_UIM_READ_TRANSPARENT_RESP {
    eTLV_UIM_READ_CARD_RESULT = 0x10,
    eTLV_UIM_READ_CONTENT = 0x11,
    eTLV_UIM_READ_RESP_TOKEN = 0x12,
    eTLV_UIM_READ_ENCRYPTED = 0x13
} eQMI_UIM_READ_TRANSPARENT_RESP;

typedef struct UIMReadTransparentReq {
    UIMSessionInformation session;
    WORD fileId;
    BYTE pathLevels;
    WORD path[5];
    WORD offset;
    WORD length;
    ULONG *pToken;  /* optional */
    BYTE *pEncrypt; /* optional */
} UIMReadTransparentReq;

typedef struct QmiUimReadTransparentResp {
    qmTlvResult results;
    UIMCardResult *pCardResult;
    WORD contentRoom; /* bytes pContent can take */
    WORD *pContentLength;
    BYTE *pContent;
    ULONG *pToken;
    BYTE *pEncrypted;
} QmiUimReadTransparentResp;

QM_CHECKRETURN eQCWWANError PkQmiUimReadTransparent(WORD *pMlength, BYTE *pParamField, UIMReadTransparentReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiUimReadTransparent(BYTE *pMdmResp, QmiUimReadTransparentResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiUimReadTransparent)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiUimReadTransparent)

QM_END_DECLS

#endif
