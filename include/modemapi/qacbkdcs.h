/* DCS indications (device state, SDK process termination, network) and the network-change
 * registration. */
#ifndef MODEMAPI_QACBKDCS_H
#define MODEMAPI_QACBKDCS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Indication ids (the DCS request enumeration gives these values to requests of its own). */
typedef enum eQMI_CBK_DCS_MESSAGE {
    eQMI_CBK_DCS_EVENT_IND = 0x000F,
    eQMI_CBK_DCS_NET_EVENT_IND = 0x0010
} eQMI_CBK_DCS_MESSAGE;

/* Event report (0x000F): TLV 0x10 device state (1 byte), TLV 0x11 termination reason (text). */
typedef enum eQMI_CBK_DCS_EVENT_IND_TLV {
    eTLV_CBK_DCS_DEVICE_STATE = 0x10,
    eTLV_CBK_DCS_SDK_TERMINATED = 0x11
} eQMI_CBK_DCS_EVENT_IND_TLV;

/* Network event (0x0010): TLV 0x10 queue depth (4 bytes), throttle flag (1 byte). */
typedef enum eQMI_CBK_DCS_NET_EVENT_IND_TLV {
    eTLV_CBK_DCS_NET = 0x10
} eQMI_CBK_DCS_NET_EVENT_IND_TLV;

#define QA_DCS_REASON_ROOM 128u

typedef struct CbkDcsDevStateTlv {
    BYTE TlvPresent;
    BYTE devstate;
} CbkDcsDevStateTlv;

typedef struct CbkDcsSdkTermTlv {
    BYTE TlvPresent;
    CHAR reason[QA_DCS_REASON_ROOM];
} CbkDcsSdkTermTlv;

typedef struct CbkDcsNetTlv {
    BYTE TlvPresent;
    ULONG q_depth;
    BYTE isThrottle;
} CbkDcsNetTlv;

/* Both DCS indications share the record. */
typedef struct QmiCbkDcsEventReportInd {
    CbkDcsDevStateTlv DevStateTlv;
    CbkDcsSdkTermTlv SdkTermTlv;
    CbkDcsNetTlv NetTlv;
} QmiCbkDcsEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkDcsEventReportInd(BYTE *pMdmResp, QmiCbkDcsEventReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvDeviceState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSDKTerminated(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UpkQmiCbkDcsNetEventReportInd(BYTE *pMdmResp, QmiCbkDcsEventReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvNet(BYTE *pTlvData, BYTE *pResp);

/* Network-change registration (request 0x000E): TLV 0x01 high and low watermarks, TLV 0x02 the
 * period (4 bytes each). Exported under the NUVSDKLITE_ prefix too. */
typedef enum eQMI_CBK_DCS_SET_NET_CHANGE_REQ {
    eTLV_WATERMARKS = 0x01,
    eTLV_PERIOD = 0x02
} eQMI_CBK_DCS_SET_NET_CHANGE_REQ;

typedef struct QmiCbkDcsSetNetChangeReq {
    ULONG hiMark;
    ULONG loMark;
    ULONG period;
} QmiCbkDcsSetNetChangeReq;

typedef struct QmiCbkDcsSetNetChangeCbkResp {
    qmTlvResult results;
} QmiCbkDcsSetNetChangeCbkResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkDcsSetNetChange(WORD *pMlength, ULONG hiMark, ULONG loMark, ULONG period,
                                                    BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkDcsSetNetChange(BYTE *pMdmResp, QmiCbkDcsSetNetChangeCbkResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiCbkDcsSetNetChange)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkDcsSetNetChange)

QM_END_DECLS

#endif
