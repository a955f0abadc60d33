/* PDS indications (GPS service state, event report) and the event-report registration. */
#ifndef MODEMAPI_QACBKPDS_H
#define MODEMAPI_QACBKPDS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* GPS service state (indication 0x0020): TLV 0x01, exactly 2 bytes, enabled then tracking status. */
typedef enum eQMI_CBK_PDS_STATE_IND_TLV {
    eTLV_CBK_PDS_GPS_SERVICE_STATE = 0x01
} eQMI_CBK_PDS_STATE_IND_TLV;

typedef struct QmiCbkPdsGpsServiceStateInd {
    BYTE TlvPresent;
    ULONG EnabledStatus;
    ULONG TrackingStatus;
} QmiCbkPdsGpsServiceStateInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkPdsGpsServiceStateInd(BYTE *pMdmResp, QmiCbkPdsGpsServiceStateInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkGPSServiceState(BYTE *pTlvData, BYTE *pResp);

/* Event report (indication 0x0001), decoded by the runtime: TLV 0x10 carries an NMEA sentence,
 * kept as NUL-terminated text of at most QA_PDS_NMEA_ROOM - 1 characters. */
#define QA_PDS_NMEA_ROOM 201u
typedef enum eQMI_CBK_PDS_EVENT_IND_TLV {
    eTLV_CBK_PDS_NMEA_SENTENCE = 0x10
} eQMI_CBK_PDS_EVENT_IND_TLV;

typedef struct PdsEventReportData {
    CHAR NMEASentence[QA_PDS_NMEA_ROOM];
} PdsEventReportData;

typedef struct QmiCbkPdsEventReportInd {
    BYTE TlvPresent;
    PdsEventReportData EventData;
} QmiCbkPdsEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkPdsEventReportInd(BYTE *pMdmResp, QmiCbkPdsEventReportInd *pInd);

/* Event-report registration (request 0x0001): TLV 0x10, the setting byte of the NMEA report. The
 * second setting is accepted and carried by no TLV. */
typedef enum eQMI_CBK_PDS_SET_EVENT_REQ {
    eTLV_CBK_PDS_NMEA_REPORT = 0x10
} eQMI_CBK_PDS_SET_EVENT_REQ;

typedef struct QmiCbkPdsSetEventReportReq {
    eQmiCbkSetStatus eNmeaReport;
    eQmiCbkSetStatus eSecondSetting;
} QmiCbkPdsSetEventReportReq;

typedef struct QmiCbkPdsSetEventReportResp {
    qmTlvResult results;
} QmiCbkPdsSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkPdsSetEventReport(WORD *pMlength, eQmiCbkSetStatus eNmeaReport,
                                                      eQmiCbkSetStatus eSecondSetting, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkPdsSetEventReport(BYTE *pMdmResp, QmiCbkPdsSetEventReportResp *pApiResp);

QM_END_DECLS

#endif
