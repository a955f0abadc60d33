/*
 * WMS service (wireless messaging, short messages): message ids and the WMS codec modules.
 *
 * Conventions of these modules:
 *  - Numbers go on the wire as their low bits where the wire field is narrower than the argument
 *    (storage types, formats, modes, tags: the low byte; the raw message length: the low 16 bits).
 *    No value is judged here; the modem answers a bad one through the result TLV.
 *  - A null request structure that a packer needs, or a null SMSC address, is
 *    eQCWWAN_ERR_INVALID_ARG and nothing is packed. Optional request pointers left null leave
 *    their TLV out.
 *  - Response containers and destinations may be null: the TLV is then skipped, even when the
 *    container is one the response normally fills. An absent TLV leaves its destination as the
 *    caller set it.
 *  - A value cut short fails with eQCWWAN_ERR_MALFORMED_QMI_RSP; values read before the cut stay
 *    stored unless a message says otherwise.
 */
#ifndef MODEMAPI_QAWMS_H
#define MODEMAPI_QAWMS_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order; a request and its indication may share an id, and the vendor
 * ids lie above the standard ones. */
typedef enum eQMIMessageWMS {
    eQMI_WMS_ENUM_BEGIN = -1,
    eQMI_WMS_RESET = 0x0000,
    eQMI_WMS_SET_EVENT = 0x0001,
    eQMI_WMS_EVENT_IND = 0x0001,
    eQMI_WMS_RAW_SEND = 0x0020,
    eQMI_WMS_RAW_WRITE = 0x0021,
    eQMI_WMS_RAW_READ = 0x0022,
    eQMI_WMS_MODIFY_TAG = 0x0023,
    eQMI_WMS_DELETE = 0x0024,
    eQMI_WMS_GET_MSG_PROTOCOL = 0x0030,
    eQMI_WMS_GET_MSG_LIST = 0x0031,
    eQMI_WMS_SET_ROUTES = 0x0032,
    eQMI_WMS_GET_ROUTES = 0x0033,
    eQMI_WMS_GET_SMSC_ADDR = 0x0034,
    eQMI_WMS_SET_SMSC_ADDR = 0x0035,
    eQMI_WMS_GET_MSG_LIST_MAX = 0x0036,
    eQMI_WMS_SEND_ACK = 0x0037,
    eQMI_WMS_SET_RETRY_PERIOD = 0x0038,
    eQMI_WMS_SET_RETRY_INTERVAL = 0x0039,
    eQMI_WMS_SET_DC_DISCO_TIMER = 0x003A,
    eQMI_WMS_SET_MEMORY_STATUS = 0x003B,
    eQMI_WMS_SET_BC_ACTIVATION = 0x003C,
    eQMI_WMS_SET_BC_CONFIG = 0x003D,
    eQMI_WMS_GET_BC_CONFIG = 0x003E,
    eQMI_WMS_MEMORY_FULL_IND = 0x003F,
    eQMI_WMS_GET_DOMAIN_PREF = 0x0040,
    eQMI_WMS_SET_DOMAIN_PREF = 0x0041,
    eQMI_WMS_MEMORY_SEND = 0x0042,
    eQMI_WMS_GET_MSG_WAITING = 0x0043,
    eQMI_WMS_MSG_WAITING_IND = 0x0044,
    eQMI_WMS_SET_PRIMARY_CLIENT = 0x0045,
    eQMI_WMS_SMSC_ADDR_IND = 0x0046,
    eQMI_WMS_SET_IND_REGISTER = 0x0047,
    eQMI_WMS_GET_TRANS_LAYER_INFO = 0x0048,
    eQMI_WMS_TRANS_LAYER_INFO_IND = 0x0049,
    eQMI_WMS_GET_TRANS_NW_REG_INFO = 0x004A,
    eQMI_WMS_TRANS_NW_REG_INFO_IND = 0x004B,
    eQMI_WMS_GET_IND_REGISTER = 0x004D,
    eQMI_WMS_ASYNC_RAW_SEND = 0x0059,
    eQMI_WMS_ASYNC_RAW_SEND_IND = 0x0059,
    eQMI_WMS_NUV_GET_SMS_STORAGE = 0x5556,
    eQMI_WMS_NUV_SET_SMS_STORAGE = 0x5557,
    eQMI_WMS_ENUM_END = 0x5558
} eQMIMessageWMS;

/* One message-waiting instance (the get message waiting response and the message waiting
 * indication): 3 bytes on the wire, in this order. */
typedef struct messageWaitingInfoContent {
    BYTE msgType;
    BYTE activeInd;
    BYTE msgCount;
} messageWaitingInfoContent;

/* Transport layer information (the get transport layer information response and its indication):
 * 2 bytes on the wire, in this order. */
typedef struct smsTransLayerInfo {
    BYTE transType;
    BYTE transCap;
} smsTransLayerInfo;

/* ---- Raw write (0x21) ------------------------------------------------------------------------- */
/* The message goes into TLV 0x01 after a 4-byte head: storage type, message format, length
 * (16 bits). A null pMessage leaves the TLV out. messageSize above 65531 cannot be framed (the TLV
 * length is 16 bits and counts the head too) and is refused with eQCWWAN_ERR_INVALID_ARG. */
typedef enum eQMI_SMS_RAW_WRITE_REQ {
    eTLV_SMS_RAW_MESSAGE_DATA = 0x01
} eQMI_SMS_RAW_WRITE_REQ;

typedef enum eQMI_SMS_RAW_WRITE_RESP {
    eTLV_SMS_RAW_WRITE_MESSAGE_INDEX = 0x01 /* exactly 4 bytes */
} eQMI_SMS_RAW_WRITE_RESP;

typedef struct QmiSmsRawWriteReq {
    ULONG storageType;
    ULONG messageFormat;
    ULONG messageSize;
    BYTE *pMessage;
} QmiSmsRawWriteReq;

typedef struct QmiSmsRawWriteResp {
    qmTlvResult results;
    ULONG *pMessageIndex;
} QmiSmsRawWriteResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsRawWrite(WORD *pMlength, BYTE *pParamField, ULONG storageType,
                                             ULONG messageFormat, ULONG messageSize, BYTE *pMessage);
QM_CHECKRETURN eQCWWANError UpkQmiSmsRawWrite(BYTE *pMdmResp, QmiSmsRawWriteResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSmsData(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvMessageIndex(BYTE *pTlvData, BYTE *pResp);

/* ---- Delete (0x24) ---------------------------------------------------------------------------- */
/* The storage type always; the index (4 bytes), the tag (the low byte of *pMessageTag) and the mode
 * each when given. */
typedef enum eQMI_SMS_DELETE_REQ {
    eTLV_SMS_DELETE_STORAGE_TYPE = 0x01,
    eTLV_SMS_DELETE_MESSAGE_INDEX = 0x10,
    eTLV_SMS_DELETE_MESSAGE_TAG = 0x11,
    eTLV_SMS_DELETE_MESSAGE_MODE = 0x12
} eQMI_SMS_DELETE_REQ;

typedef struct QmiSmsDeleteReq {
    ULONG storageType;
    ULONG *pMessageIndex;
    ULONG *pMessageTag;
    BYTE *pMessageMode;
} QmiSmsDeleteReq;

typedef struct QmiSmsDeleteResp {
    qmTlvResult results;
} QmiSmsDeleteResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsDelete(WORD *pMlength, BYTE *pParamField, ULONG storageType,
                                           ULONG *pMessageIndex, ULONG *pMessageTag, BYTE *pMessageMode);
QM_CHECKRETURN eQCWWANError UpkQmiSmsDelete(BYTE *pMdmResp, QmiSmsDeleteResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvStorageType(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvMessageIndex(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvMessageTag(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvMessageMod(BYTE *pBuf, BYTE *pParam);

/* ---- Modify tag (0x23) ------------------------------------------------------------------------ */
/* TLV 0x01 is 6 bytes: storage type, message index (4 bytes), tag type. */
typedef enum eQMI_SMS_MODIFY_TAG_REQ {
    eTLV_SMS_MODIFY_TAG_MESSAGE_TAG = 0x01,
    eTLV_SMS_MODIFY_TAG_MESSAGE_MODE = 0x10
} eQMI_SMS_MODIFY_TAG_REQ;

typedef struct QmiSmsModifyTagReq {
    ULONG storageType;
    ULONG messageIndex;
    ULONG tagType;
    BYTE *pMessageMode;
} QmiSmsModifyTagReq;

typedef struct QmiSmsModifyTagResp {
    qmTlvResult results;
} QmiSmsModifyTagResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsModifyTag(WORD *pMlength, BYTE *pParamField, ULONG storageType,
                                              ULONG messageIndex, ULONG tagType, BYTE *pMessageMode);
QM_CHECKRETURN eQCWWANError UpkQmiSmsModifyTag(BYTE *pMdmResp, QmiSmsModifyTagResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSmsMessageTag(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSmsMessageMode(BYTE *pBuf, BYTE *pParam);

/* ---- Get SMSC address (0x34) ------------------------------------------------------------------ */
/* No request TLV. TLV 0x01 holds 3 characters of address type, a length byte n and n characters of
 * address.
 *
 * addressSize is the most address characters pSMSCAddress can take NOT counting the terminator:
 * the buffer must hold addressSize + 1 bytes (pass sizeof(buf) - 1, not sizeof(buf)). pSMSCType
 * must hold 4 bytes (3 characters and the terminator). Both receive NUL-terminated text; the
 * TLV is skipped unless both are given. The two pointer members are left as the caller set them,
 * so one structure can be unpacked into again and again.
 *  - n above addressSize: eQCWWAN_ERR_BUFFER_SZ; the type has been stored, the address buffer is
 *    left untouched.
 *  - fewer than 3 type characters: eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing stored.
 *  - fewer than n address characters: eQCWWAN_ERR_MALFORMED_QMI_RSP; the type and the characters
 *    that did arrive are stored, terminated. */
typedef enum eQMI_SMS_GET_SMSC_ADDRESS_RESP {
    eTLV_SMS_SMSC_ADDRESS = 0x01
} eQMI_SMS_GET_SMSC_ADDRESS_RESP;

typedef struct QmiSmsGetSMSCAddressResp {
    qmTlvResult results;
    BYTE addressSize; /* room in pSMSCAddress besides its terminator */
    CHAR *pSMSCAddress;
    CHAR *pSMSCType; /* room for 4 bytes */
} QmiSmsGetSMSCAddressResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsGetSMSCAddress(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsGetSMSCAddress(BYTE *pMdmResp, QmiSmsGetSMSCAddressResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSMSCAddress(BYTE *pTlvData, BYTE *pResp);

/* ---- Set SMSC address (0x35) ------------------------------------------------------------------ */
/* The address and the address type go as their characters, without length byte or terminator; an
 * empty string leaves its TLV out. A null address is eQCWWAN_ERR_INVALID_ARG; a null type leaves
 * TLV 0x10 out. */
typedef enum eQMI_SMS_SET_SMSC_ADDRESS_REQ {
    eTLV_SMS_SET_SMSC_ADDRESS = 0x01,
    eTLV_SMS_SET_SMSC_TYPE = 0x10
} eQMI_SMS_SET_SMSC_ADDRESS_REQ;

typedef struct QmiSmsSetSMSCAddressReq {
    CHAR *pSMSCAddress;
    CHAR *pSMSCType;
} QmiSmsSetSMSCAddressReq;

typedef struct QmiSmsSetSMSCAddressResp {
    qmTlvResult results;
} QmiSmsSetSMSCAddressResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsSetSMSCAddress(WORD *pMlength, BYTE *pParamField, CHAR *pSMSCAddress,
                                                   CHAR *pSMSCType);
QM_CHECKRETURN eQCWWANError UpkQmiSmsSetSMSCAddress(BYTE *pMdmResp, QmiSmsSetSMSCAddressResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSMSCAddress(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSMSCType(BYTE *pBuf, BYTE *pParam);

/* ---- Set routes (0x32) ------------------------------------------------------------------------ */
/* TLV 0x01: the route count (16 bits), then 4 bytes per route. A null request packs an empty body;
 * numOfRoutes above 10 (the size of routeList) is eQCWWAN_ERR_INVALID_ARG. Exported under the
 * NUVSDKLITE_ prefix too. */
typedef enum eQMI_SMS_ZEKA_SET_ROUTES_REQ {
    eTLV_ROUTE_LIST = 0x01,
    eTLV_TRANSFER_SR = 0x10
} eQMI_SMS_ZEKA_SET_ROUTES_REQ;

typedef struct smsRouteEntry {
    BYTE messageType;
    BYTE messageClass;
    BYTE routeStorage;
    BYTE receiptAction;
} smsRouteEntry;

typedef struct smsSetRoutesReq {
    WORD numOfRoutes; /* valid entries of routeList, at most 10 */
    smsRouteEntry routeList[10];
    BYTE *pTransferStatusReport; /* optional */
} smsSetRoutesReq;

typedef struct QmiSmsZEKASetRoutesResp {
    qmTlvResult results;
} QmiSmsZEKASetRoutesResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKASetRoutes(WORD *pMlength, BYTE *pParamField, smsSetRoutesReq *pSetRoutesReq);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKASetRoutes(BYTE *pMdmResp, QmiSmsZEKASetRoutesResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvRouteList(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvTransferSR(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiSmsZEKASetRoutes)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiSmsZEKASetRoutes)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvRouteList)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvTransferSR)

/* ---- Set broadcast activation (0x3C) ---------------------------------------------------------- */
typedef enum eQMI_SMS_SET_BC_ACTIVATION_REQ {
    eTLV_SMS_BC_INFO = 0x01 /* message mode, broadcast activation */
} eQMI_SMS_SET_BC_ACTIVATION_REQ;

typedef struct QmiSmsSetBroadcastActivationReq {
    BYTE messageMode;
    BYTE broadcastActivate;
} QmiSmsSetBroadcastActivationReq;

typedef struct QmiSmsSetBroadcastActivationResp {
    qmTlvResult results;
} QmiSmsSetBroadcastActivationResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsSetBroadcastActivation(WORD *pMlength, BYTE *pParamField, BYTE messageMode,
                                                           BYTE broadcastActivate);
QM_CHECKRETURN eQCWWANError UpkQmiSmsSetBroadcastActivation(BYTE *pMdmResp,
                                                            QmiSmsSetBroadcastActivationResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSMSBCInfo(BYTE *pBuf, BYTE *pParam);

/* ---- Get message waiting (0x43) --------------------------------------------------------------- */
/* No request TLV. TLV 0x01: the instance count k, then 3 bytes per instance. A value longer than
 * getMsgWaitingInfo (766 bytes) is eQCWWAN_ERR_BUFFER_SZ; a value shorter than 1 + 3k is
 * eQCWWAN_ERR_MALFORMED_QMI_RSP. Either way nothing is stored. Exported under the NUVSDKLITE_
 * prefix too. */
typedef enum eQMI_SMS_ZEKA_GET_MESSAGE_WAITING_RESP {
    eTLV_MESSAGE_WAITING_INFO = 0x01
} eQMI_SMS_ZEKA_GET_MESSAGE_WAITING_RESP;

typedef struct getMsgWaitingInfo {
    BYTE numInstances;
    messageWaitingInfoContent msgWaitInfo[255];
} getMsgWaitingInfo;

typedef struct QmiSmsZEKAGetMessageWaitingResp {
    qmTlvResult results;
    getMsgWaitingInfo *pGetMsgWaitingResp;
} QmiSmsZEKAGetMessageWaitingResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetMessageWaiting(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAGetMessageWaiting(BYTE *pMdmResp, QmiSmsZEKAGetMessageWaitingResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMsgWaitingInfo(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiSmsZEKAGetMessageWaiting)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiSmsZEKAGetMessageWaiting)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvMsgWaitingInfo)

/* ---- Set and get indication registration (0x47, 0x4D) ----------------------------------------- */
/* One byte per event kind. The same structure is the request of set (a null member leaves its TLV
 * out; a null structure is eQCWWAN_ERR_INVALID_ARG) and the destination of get (a null member or
 * structure skips the TLV). */
typedef enum eQMI_SMS_ZEKA_SET_INDICATION_REG_REQ {
    eTLV_SMS_REG_TRANS_LAYER_INFO_EVT = 0x10,
    eTLV_SMS_REG_TRANS_NW_REG_INFO_EVT = 0x11,
    eTLV_SMS_REG_CALL_STATUS_INFO_EVT = 0x12
} eQMI_SMS_ZEKA_SET_INDICATION_REG_REQ;

typedef enum eQMI_SMS_ZEKA_GET_INDICATION_REG_RESP {
    eTLV_SMS_TRANS_LAYER_INFO_EVT = 0x10,
    eTLV_SMS_TRANS_NW_REG_INFO_EVT = 0x11,
    eTLV_SMS_CALL_STATUS_INFO_EVT = 0x12
} eQMI_SMS_ZEKA_GET_INDICATION_REG_RESP;

typedef struct smsIndicationRegInfo {
    BYTE *pRegTransLayerInfoEvt;
    BYTE *pRegTransNWRegInfoEvt;
    BYTE *pRegCallStatusInfoEvt;
} smsIndicationRegInfo;

typedef struct QmiSmsZEKASetIndicationRegResp {
    qmTlvResult results;
} QmiSmsZEKASetIndicationRegResp;

typedef struct QmiSmsZEKAGetIndicationRegResp {
    qmTlvResult results;
    smsIndicationRegInfo *pIndicationRegInfo;
} QmiSmsZEKAGetIndicationRegResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKASetIndicationReg(WORD *pMlength, BYTE *pParamField,
                                                         smsIndicationRegInfo *pSetIndicationReg);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKASetIndicationReg(BYTE *pMdmResp, QmiSmsZEKASetIndicationRegResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetTransLayerInfoEvt(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetTransNWRegInfoEvt(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetCallStatusInfoEvt(BYTE *pBuf, BYTE *pParam);

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetIndicationReg(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAGetIndicationReg(BYTE *pMdmResp, QmiSmsZEKAGetIndicationRegResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvTransLayerInfoEvt(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvTransNWRegInfoEvt(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCallStatusInfoEvt(BYTE *pTlvData, BYTE *pResp);

/* ---- Get transport layer information (0x48) --------------------------------------------------- */
/* No request TLV. TLV 0x10: registered indicator; TLV 0x11: transport type and capability. */
typedef enum eQMI_SMS_ZEKA_GET_TRANS_LAYER_INFO_RESP {
    eTLV_SMS_REG_IND = 0x10,
    eTLV_SMS_TRANS_LAYER_INFO = 0x11
} eQMI_SMS_ZEKA_GET_TRANS_LAYER_INFO_RESP;

typedef struct smsTransLayerInfoResp {
    BYTE *pRegInd;                      /* optional */
    smsTransLayerInfo *pTransLayerInfo; /* optional */
} smsTransLayerInfoResp;

typedef struct QmiSmsZEKAGetTransLayerInfoResp {
    qmTlvResult results;
    smsTransLayerInfoResp *pTransLayerInfoResp;
} QmiSmsZEKAGetTransLayerInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetTransLayerInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAGetTransLayerInfo(BYTE *pMdmResp, QmiSmsZEKAGetTransLayerInfoResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvRegInd(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvTransLayerInfo(BYTE *pTlvData, BYTE *pResp);

/* ---- Get transport network registration (0x4A) ------------------------------------------------ */
typedef enum eQMI_SMS_ZEKA_GET_TRANS_NW_REG_INFO_RESP {
    eTLV_SMS_NW_REG_STAT = 0x10
} eQMI_SMS_ZEKA_GET_TRANS_NW_REG_INFO_RESP;

typedef struct smsTransNWRegInfoResp {
    BYTE *pNWRegStat; /* optional */
} smsTransNWRegInfoResp;

typedef struct QmiSmsZEKAGetTransNWRegInfoResp {
    qmTlvResult results;
    smsTransNWRegInfoResp *pTransNWRegInfoResp;
} QmiSmsZEKAGetTransNWRegInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetTransNWRegInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAGetTransNWRegInfo(BYTE *pMdmResp, QmiSmsZEKAGetTransNWRegInfoResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvNWRegStat(BYTE *pTlvData, BYTE *pResp);

/* ---- Get maximum storage size (0x36) ---------------------------------------------------------- */
/* A null request is eQCWWAN_ERR_INVALID_ARG. Both response values are 4 bytes. */
typedef enum eQMI_SMS_ZEKA_GET_MAX_STORAGE_SIZE_REQ {
    eTLV_SMS_MAX_STORAGE_STORAGE_TYPE = 0x01,
    eTLV_SMS_MAX_STORAGE_MESSAGE_MODE = 0x10
} eQMI_SMS_ZEKA_GET_MAX_STORAGE_SIZE_REQ;

typedef enum eQMI_SMS_ZEKA_GET_MAX_STORAGE_SIZE_RESP {
    eTLV_SMS_MAX_STORAGE_SIZE = 0x01,
    eTLV_SMS_STORAGE_FREE_SLOTS = 0x10
} eQMI_SMS_ZEKA_GET_MAX_STORAGE_SIZE_RESP;

typedef struct smsMaxStorageSizeReq {
    BYTE storageType;
    BYTE *pMessageMode; /* optional */
} smsMaxStorageSizeReq;

typedef struct smsMaxStorageSizeResp {
    ULONG maxStorageSize;
    ULONG freeSlots;
} smsMaxStorageSizeResp;

typedef struct QmiSmsZEKAGetMaxStorageSizeResp {
    qmTlvResult results;
    smsMaxStorageSizeResp *pMaxStorageSizeResp;
} QmiSmsZEKAGetMaxStorageSizeResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetMaxStorageSize(WORD *pMlength, BYTE *pParamField,
                                                          smsMaxStorageSizeReq *pMaxStorageSizeReq);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAGetmaxStorageSize(BYTE *pMdmResp, QmiSmsZEKAGetMaxStorageSizeResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMaxStorageSize(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvStorageFreeSlot(BYTE *pTlvData, BYTE *pResp);

/* ---- Get message protocol (0x30) -------------------------------------------------------------- */
typedef enum eQMI_SMS_ZEKA_GET_MESSAGE_PROTOCOL_RESP {
    eTLV_SMS_MESSAGE_PROTOCOL = 0x01
} eQMI_SMS_ZEKA_GET_MESSAGE_PROTOCOL_RESP;

typedef struct QmiSmsZEKAGetMessageProtocolResp {
    qmTlvResult results;
    BYTE *pMessageProtocol;
} QmiSmsZEKAGetMessageProtocolResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsZEKAGetMessageProtocol(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiSmsZEKAMessageProtocol(BYTE *pMdmResp, QmiSmsZEKAGetMessageProtocolResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMessagesProtocol(BYTE *pTlvData, BYTE *pResp);

/* ---- Raw send (0x20) -------------------------------------------------------------------------- */
/* TLV 0x01: message format (6 for GSM/WCDMA: the SMS centre field and an SMS-SUBMIT, see
 * smspdu.h), a 16-bit length and the message; a null pMessage or a message above 65532 bytes is
 * eQCWWAN_ERR_INVALID_ARG. TLV 0x12, the GSM/WCDMA link timer in seconds, when given. The response
 * carries the message id (0x01, 2 bytes) and, when sending failed with a cause (QMI error 54), the
 * GSM/WCDMA cause (0x12: RP cause, 2 bytes, TP cause, 1 byte) and the delivery failure type (0x13). */
typedef enum eQMI_SMS_RAW_SEND_REQ {
    eTLV_SMS_RAW_SEND_MESSAGE = 0x01,
    eTLV_SMS_RAW_SEND_LINK_TIMER = 0x12
} eQMI_SMS_RAW_SEND_REQ;

typedef enum eQMI_SMS_RAW_SEND_RESP {
    eTLV_SMS_RAW_SEND_MESSAGE_ID = 0x01,
    eTLV_SMS_RAW_SEND_GW_CAUSE = 0x12,
    eTLV_SMS_RAW_SEND_FAILURE_TYPE = 0x13
} eQMI_SMS_RAW_SEND_RESP;

typedef struct QmiSmsRawSendReq {
    BYTE messageFormat;
    WORD messageSize;
    const BYTE *pMessage;
    BYTE *pLinkTimer; /* optional */
} QmiSmsRawSendReq;

typedef struct smsSendCause {
    WORD rpCause;
    BYTE tpCause;
} smsSendCause;

typedef struct QmiSmsRawSendResp {
    qmTlvResult results;
    WORD *pMessageId;
    smsSendCause *pCause;
    BYTE *pFailureType;
} QmiSmsRawSendResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsRawSend(WORD *pMlength, BYTE *pParamField, QmiSmsRawSendReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiSmsRawSend(BYTE *pMdmResp, QmiSmsRawSendResp *pApiResp);

/* ---- List messages (0x31) --------------------------------------------------------------------- */
/* TLV 0x01 the storage type; the tag filter (0x11) and the message mode (0x12, 1 for GSM/WCDMA)
 * when given. The response's TLV 0x01 is a 32-bit count, then {index (4 bytes), tag} per message:
 * more than listRoom entries is eQCWWAN_ERR_BUFFER_SZ, a count the value cannot hold
 * eQCWWAN_ERR_MALFORMED_QMI_RSP, both with nothing stored. */
typedef enum eQMI_SMS_LIST_MESSAGES_REQ {
    eTLV_SMS_LIST_STORAGE_TYPE = 0x01,
    eTLV_SMS_LIST_TAG = 0x11,
    eTLV_SMS_LIST_MODE = 0x12
} eQMI_SMS_LIST_MESSAGES_REQ;

typedef enum eQMI_SMS_LIST_MESSAGES_RESP {
    eTLV_SMS_LIST_MESSAGES = 0x01
} eQMI_SMS_LIST_MESSAGES_RESP;

typedef struct smsListEntry {
    ULONG messageIndex;
    BYTE tag; /* 0 read, 1 not read, 2 sent, 3 not sent */
} smsListEntry;

typedef struct QmiSmsListMessagesReq {
    BYTE storageType;
    BYTE *pTag;  /* optional */
    BYTE *pMode; /* optional */
} QmiSmsListMessagesReq;

typedef struct QmiSmsListMessagesResp {
    qmTlvResult results;
    ULONG *pCount;
    ULONG listRoom;
    smsListEntry *pList;
} QmiSmsListMessagesResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsListMessages(WORD *pMlength, BYTE *pParamField, QmiSmsListMessagesReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiSmsListMessages(BYTE *pMdmResp, QmiSmsListMessagesResp *pApiResp);

/* ---- Raw read (0x22) -------------------------------------------------------------------------- */
/* TLV 0x01: storage type and index (4 bytes); the message mode (0x10) when given. The response's
 * TLV 0x01: tag, format, a 16-bit length and the message, into pMessage of messageRoom bytes (a
 * longer message is eQCWWAN_ERR_BUFFER_SZ: tag and format are stored, the message is not). The TLV
 * is skipped unless all four destinations are given. */
typedef enum eQMI_SMS_RAW_READ_REQ {
    eTLV_SMS_RAW_READ_ID = 0x01,
    eTLV_SMS_RAW_READ_MODE = 0x10
} eQMI_SMS_RAW_READ_REQ;

typedef enum eQMI_SMS_RAW_READ_RESP {
    eTLV_SMS_RAW_READ_MESSAGE = 0x01
} eQMI_SMS_RAW_READ_RESP;

typedef struct QmiSmsRawReadReq {
    BYTE storageType;
    ULONG messageIndex;
    BYTE *pMode; /* optional */
} QmiSmsRawReadReq;

typedef struct QmiSmsRawReadResp {
    qmTlvResult results;
    BYTE *pTag;
    BYTE *pFormat;
    WORD messageRoom;
    WORD *pMessageSize;
    BYTE *pMessage;
} QmiSmsRawReadResp;

QM_CHECKRETURN eQCWWANError PkQmiSmsRawRead(WORD *pMlength, BYTE *pParamField, QmiSmsRawReadReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiSmsRawRead(BYTE *pMdmResp, QmiSmsRawReadResp *pApiResp);

QM_END_DECLS

#endif
