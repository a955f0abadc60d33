/* WMS indications (message waiting, transport layer information, memory full, transport network
 * registration) and the event-report registration. */
#ifndef MODEMAPI_QACBKWMS_H
#define MODEMAPI_QACBKWMS_H

#include "qacbk.h"
#include "qawms.h"

QM_BEGIN_DECLS

/* Message waiting (indication 0x0044): instance count, then per instance message type, active
 * indicator and message count. A null record is accepted and nothing is read; a value longer than
 * the record (766 bytes) is eQCWWAN_ERR_BUFFER_SZ. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eQMI_CBK_WMS_MSG_WAITING_IND_TLV {
    eTLV_CBK_MESSAGE_WAITING_INFO = 0x01
} eQMI_CBK_WMS_MSG_WAITING_IND_TLV;

/* messageWaitingInfoContent: qawms.h. */
typedef struct msgWaitingInfo {
    BYTE numInstances;
    messageWaitingInfoContent msgWaitInfo[255];
} msgWaitingInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsMessageWaitingInfoInd(BYTE *pMdmResp, msgWaitingInfo *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvMessageWaitingInfoInd(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkWmsMessageWaitingInfoInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvMessageWaitingInfoInd)

/* Transport layer information (indication 0x0049): TLV 0x01 registration indicator; TLV 0x10
 * transport type and capability, into storage of the decoder's own that pTransLayerInfo is set to
 * (the next such indication overwrites it). Plain names only. */
typedef enum eQMI_CBK_WMS_TRANS_LAYER_INFO_IND_TLV {
    eTLV_CBK_TRANS_LAYER_REG_IND = 0x01,
    eTLV_CBK_TRANS_LAYER_INFO = 0x10
} eQMI_CBK_WMS_TRANS_LAYER_INFO_IND_TLV;

/* smsTransLayerInfo: qawms.h. */
typedef struct smsTransLayerInfoInd {
    BYTE regInd;
    smsTransLayerInfo *pTransLayerInfo;
} smsTransLayerInfoInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsTransLayerInfoInd(BYTE *pMdmResp, smsTransLayerInfoInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvRegInd(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvTransLayerInfo(BYTE *pTlvData, BYTE *pResp);

/* Memory full (indication 0x003F): storage type, message mode. Exported under the NUVSDKLITE_
 * prefix too. */
typedef enum eQMI_CBK_WMS_MEMORY_FULL_IND_TLV {
    eTLV_MEMORY_FULL_INFO = 0x01
} eQMI_CBK_WMS_MEMORY_FULL_IND_TLV;

typedef struct SMSMemoryInfo {
    BYTE storageType;
    BYTE messageMode;
} SMSMemoryInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsMemoryFullInfoInd(BYTE *pMdmResp, SMSMemoryInfo *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvMemoryInfoInd(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkWmsMemoryFullInfoInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvMemoryInfoInd)

/* Transport network registration (indication 0x004B): the registration status. Plain names only. */
typedef enum eQMI_CBK_WMS_TRANS_NW_REG_INFO_IND_TLV {
    eTLV_CBK_TRANS_NW_REG_STATUS = 0x01
} eQMI_CBK_WMS_TRANS_NW_REG_INFO_IND_TLV;

typedef struct smsTransNWRegInfoInd {
    BYTE NWRegStat;
} smsTransNWRegInfoInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsTransNWRegInfoInd(BYTE *pMdmResp, smsTransNWRegInfoInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvNWRegInfo(BYTE *pTlvData, BYTE *pResp);

/* Event-report registration (request 0x0001): TLV 0x10, the setting byte of new-message reports. */
typedef enum eQMI_CBK_WMS_SET_EVENT_REQ {
    eTLV_CBK_WMS_NEW_MT_MESSAGE = 0x10
} eQMI_CBK_WMS_SET_EVENT_REQ;

typedef struct QmiCbkWmsSetEventReportReq {
    eQmiCbkSetStatus eNewMTMessage;
} QmiCbkWmsSetEventReportReq;

typedef struct QmiCbkWmsSetEventReportResp {
    qmTlvResult results;
} QmiCbkWmsSetEventReportResp;

/* Event report (indication 0x0001), after a registration for new messages: a message stored (0x10:
 * storage type, index of 4 bytes), a message passed on without being stored (0x11: ack indicator,
 * transaction id of 4 bytes, format, a 16-bit length and the message, at most QA_WMS_TRANSFER_ROOM
 * bytes), the message mode (0x12), the SMS centre as text (0x15, at most 20 characters kept). Each
 * value comes with a presence byte, set once it was read whole; TlvPresent says that at least one
 * was, and the function registered at eQMI_CBK_IDX_WMS_EVENT_REPORT is called only then. A longer
 * message is eQCWWAN_ERR_BUFFER_SZ and is not stored. */
typedef enum eQMI_CBK_WMS_EVENT_REPORT_IND_TLV {
    eTLV_CBK_WMS_MT_MESSAGE = 0x10,
    eTLV_CBK_WMS_TRANSFER_ROUTE_MESSAGE = 0x11,
    eTLV_CBK_WMS_MESSAGE_MODE = 0x12,
    eTLV_CBK_WMS_SMSC_ADDRESS = 0x15
} eQMI_CBK_WMS_EVENT_REPORT_IND_TLV;

#define QA_WMS_TRANSFER_ROOM 256u

typedef struct QmiCbkWmsEventReportInd {
    BYTE TlvPresent;
    BYTE storedPresent;
    BYTE storageType; /* 0 UIM, 1 NV */
    ULONG messageIndex;
    BYTE modePresent;
    BYTE messageMode; /* 0 CDMA, 1 GSM/WCDMA */
    BYTE transferPresent;
    BYTE ackIndicator;
    ULONG transactionId;
    BYTE format;
    WORD rawLength;
    BYTE raw[QA_WMS_TRANSFER_ROOM]; /* the SMS centre field and the SMS-DELIVER (smspdu.h) */
    BYTE smscPresent;
    CHAR smsc[21];
} QmiCbkWmsEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsEventReportInd(BYTE *pMdmResp, QmiCbkWmsEventReportInd *pInd);

QM_CHECKRETURN eQCWWANError PkQmiCbkWmsSetEventReport(WORD *pMlength, eQmiCbkSetStatus eNewMTMessage,
                                                      BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsSetEventReport(BYTE *pMdmResp, QmiCbkWmsSetEventReportResp *pApiResp);

QM_END_DECLS

#endif
