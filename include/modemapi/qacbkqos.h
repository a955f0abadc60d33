/* QOS indications (flow status, network status, primary QoS event) and the event-report
 * registration. Exported under the NUVSDKLITE_ prefix too. */
#ifndef MODEMAPI_QACBKQOS_H
#define MODEMAPI_QACBKQOS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Flow status (indication 0x0026): TLV 0x01 QoS id (4 bytes), status, event; TLV 0x10 reason. */
typedef enum eQMI_CBK_QOS_FLOW_STATUS_IND_TLV {
    eTLV_STAT_INFO = 0x01,
    eTLV_REASON_CODE = 0x10
} eQMI_CBK_QOS_FLOW_STATUS_IND_TLV;

typedef struct QmiCbkQosFlowStatusInd {
    ULONG id;
    BYTE status;
    BYTE event;
    BYTE reason;
} QmiCbkQosFlowStatusInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkQosFlowStatusInd(BYTE *pMdmResp, QmiCbkQosFlowStatusInd *pInd);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkQosFlowStatusInd)

/* Network status (indication 0x0027): TLV 0x01, 1 byte. */
typedef enum eQMI_CBK_QOS_NETWORK_STATUS_IND_TLV {
    eTLV_NETWORK_QOS_SUPPORT_STATUS = 0x01
} eQMI_CBK_QOS_NETWORK_STATUS_IND_TLV;

typedef struct QmiCbkQosNetworkStatusInd {
    BYTE Status;
} QmiCbkQosNetworkStatusInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkQosNetworkStatusInd(BYTE *pMdmResp, QmiCbkQosNetworkStatusInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvQosNetworkStatus(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkQosNetworkStatusInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvQosNetworkStatus)

/* Primary QoS event (indication 0x0029): TLV 0x01, 2 bytes. */
typedef enum eQMI_CBK_QOS_PRIMARY_QOS_EVENT_IND_TLV {
    eTLV_EVENT = 0x01
} eQMI_CBK_QOS_PRIMARY_QOS_EVENT_IND_TLV;

typedef struct QmiCbkQosPriEventInd {
    WORD event;
} QmiCbkQosPriEventInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkQosPriEventInd(BYTE *pMdmResp, QmiCbkQosPriEventInd *pInd);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkQosPriEventInd)

/* Event-report registration (request 0x0001): TLV 0x10 the global flow setting byte; TLV 0x11 the
 * profile-change setting byte then the technology preference word (0x8001 when set, 0 otherwise). */
typedef enum eQMI_CBK_QOS_SET_EVENT_REQ {
    eTLV_GLOBAL_FLOW_REPORT = 0x10,
    eTLV_NETWORK_SUPPORTED_QOS_PROFILE_CHANGE = 0x11
} eQMI_CBK_QOS_SET_EVENT_REQ;

typedef struct QmiCbkSetQosEventReportReq {
    eQmiCbkSetStatus eGlobalFlow;
    eQmiCbkSetStatus eQosProfChange;
} QmiCbkSetQosEventReportReq;

typedef struct QmiCbkSetQosEventReportResp {
    qmTlvResult results;
} QmiCbkSetQosEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkSetQosEventReport(WORD *pMlength, eQmiCbkSetStatus eGlobalFlow,
                                                      eQmiCbkSetStatus eQosProfChange, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkSetQosEventReport(BYTE *pMdmResp, QmiCbkSetQosEventReportResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiCbkSetQosEventReport)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkSetQosEventReport)

QM_END_DECLS

#endif
