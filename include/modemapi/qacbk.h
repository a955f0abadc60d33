/*
 * Indications: the three-valued setting of event-report registrations, the callback indices of the
 * runtime's callback registry with the function type the application registers at each, and the
 * dispatch functions that decode an indication and call the registered function.
 *
 * Dispatch: the runtime's indication receiver calls the dispatch function of the indication's
 * service with the message id, the indication's QMI message and a notification buffer that the
 * receiver owns and reuses. The buffer begins with QA_NOTIFY_LEADING_SIZE bytes that the dispatch
 * leaves alone; the service's indication record follows them. The registered function is called
 * synchronously on the receiver's thread, one indication at a time, with plain values or the
 * address of data inside the notification buffer (valid during the call only).
 */
#ifndef MODEMAPI_QACBK_H
#define MODEMAPI_QACBK_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* One event-report registration setting (32 bits). A caller may pass any 32-bit value (the packers
 * write its low byte): in C++ the type is given its 32-bit base, which C's unsigned int matches, so
 * that every such value is a value of the type. */
typedef enum eQmiCbkSetStatus
#ifdef __cplusplus
    : uint32_t
#endif
{
    QMI_CBK_PARAM_RESET = 0,   /* stop reporting */
    QMI_CBK_PARAM_SET = 1,     /* start reporting */
    QMI_CBK_PARAM_NOCHANGE = 2 /* leave unchanged: the setting's TLV is left out */
} eQmiCbkSetStatus;

/* Callback indices of the registry. The DCS network event of a QMI instance has the index that
 * qmiInst2DcsNetEvent gives. */
typedef enum eQmiCbkIndex {
    eQMI_CBK_IDX_PDS_EVENT_REPORT = 0x2D,       /* qaCbkPdsEventReportFn */
    eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE = 0x2F,  /* qaCbkPdsGpsServiceStateFn */
    eQMI_CBK_IDX_CAT_EVENT = 0x36,              /* qaCbkCatEventFn */
    eQMI_CBK_IDX_OMADM_EVENT = 0x38,            /* qaCbkOmaDmEventFn */
    eQMI_CBK_IDX_NUVOMADM_EVENT = 0x39,         /* qaCbkNuvOmaDmEventFn */
    eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE = 0x3B, /* qaCbkDcsDeviceStateFn */
    eQMI_CBK_IDX_DCS_SDK_TERMINATED = 0x3C,     /* qaCbkDcsSdkTerminatedFn */
    eQMI_CBK_IDX_FMS_FWDLD_COMPLETION = 0x45,   /* qaCbkFmsFwDldCompletionFn */
    eQMI_CBK_IDX_UIM_STATUS_CHANGE = 0x4F,      /* qaCbkUimStatusChangeFn */
    eQMI_CBK_IDX_UIM_REFRESH = 0x50,            /* qaCbkUimRefreshFn */
    eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS = 0x51,    /* qaCbkWdsPktSrvcStatusFn */
    eQMI_CBK_IDX_NAS_EVENT_REPORT = 0x52,       /* qaCbkNasEventReportFn */
    eQMI_CBK_IDX_NAS_SERVING_SYSTEM = 0x53,     /* qaCbkNasServingSystemFn */
    eQMI_CBK_IDX_WMS_EVENT_REPORT = 0x54,       /* qaCbkWmsEventReportFn */
    eQMI_CBK_IDX_LOC_POSITION_REPORT = 0x55,    /* qaCbkLocPositionReportFn */
    eQMI_CBK_IDX_LOC_NMEA = 0x56                /* qaCbkLocNmeaFn */
} eQmiCbkIndex;

struct PdsEventReportData;
struct NuvOmaDmEventData;
struct UIMStatusChangeInfo;
struct UIMRefreshEvent;
struct QmiCbkWdsPktSrvcStatusInd;
struct QmiCbkNasEventReportInd;
struct QmiCbkNasServingSystemInd;
struct QmiCbkWmsEventReportInd;
struct QmiCbkLocPositionReportInd;
struct QmiCbkLocNmeaInd;

/* The function registered at each index: what it receives, in order. */
typedef void (*qaCbkPdsEventReportFn)(struct PdsEventReportData *pEventData);
typedef void (*qaCbkPdsGpsServiceStateFn)(ULONG enabledStatus, ULONG trackingStatus);
/* dataLength is at most 262, the room of an event entry. */
typedef void (*qaCbkCatEventFn)(ULONG cmdType, ULONG dataLength, BYTE *pData);
typedef void (*qaCbkOmaDmEventFn)(ULONG sessionState, ULONG extSessionInfo);
typedef void (*qaCbkNuvOmaDmEventFn)(ULONG state, struct NuvOmaDmEventData *pEventData);
typedef void (*qaCbkDcsDeviceStateFn)(ULONG deviceState);
typedef void (*qaCbkDcsSdkTerminatedFn)(CHAR *pReason);
typedef void (*qaCbkDcsNetEventFn)(ULONG queueDepth, ULONG isThrottle); /* index: qmiInst2DcsNetEvent */
typedef void (*qaCbkFmsFwDldCompletionFn)(ULONG status);
typedef void (*qaCbkUimStatusChangeFn)(struct UIMStatusChangeInfo *pStatus);
typedef void (*qaCbkUimRefreshFn)(struct UIMRefreshEvent *pRefresh);
typedef void (*qaCbkWdsPktSrvcStatusFn)(struct QmiCbkWdsPktSrvcStatusInd *pStatus);
typedef void (*qaCbkNasEventReportFn)(struct QmiCbkNasEventReportInd *pReport);
typedef void (*qaCbkNasServingSystemFn)(struct QmiCbkNasServingSystemInd *pServingSystem);
typedef void (*qaCbkWmsEventReportFn)(struct QmiCbkWmsEventReportInd *pReport);
typedef void (*qaCbkLocPositionReportFn)(struct QmiCbkLocPositionReportInd *pReport);
typedef void (*qaCbkLocNmeaFn)(struct QmiCbkLocNmeaInd *pNmea);

/* The registry holds every function as this type; the dispatch converts it back to the index's
 * own type before calling it. */
typedef void (*qaQmiCallback)(void);

/* Runtime: the function registered at an index, or null. */
qaQmiCallback qaQmiGetCallback(ULONG index);
/* Runtime: the index of the DCS network event of a QMI instance. */
ULONG qmiInst2DcsNetEvent(BYTE instance);
/* Runtime: told of every decoded device state before the application is. */
void qaQmiDeviceStateChangeCbk(BYTE deviceState);

/* Bytes at the start of a notification buffer that the dispatch leaves alone. */
#define QA_NOTIFY_LEADING_SIZE 24u

/*
 * Dispatch functions: decode the indication `messageId` of the service into the record after the
 * buffer's leading part, call the registered function for what was decoded (also when the decoder
 * failed part way) and return the decoder's result. An id the service does not have is not
 * decoded: eQCWWAN_ERR_NONE for CAT and PDS, eQCWWAN_ERR_INVALID_ARG for the others. A null body or
 * notification buffer is eQCWWAN_ERR_INVALID_ARG with nothing decoded or called.
 */
QM_CHECKRETURN eQCWWANError UpkQmiCbkCatNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkDcsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf,
                                                     BYTE instance);
QM_CHECKRETURN eQCWWANError UpkQmiCbkPdsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkUIMNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkOmaDmNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkNuvOmaDmNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkFmsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkWdsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkNasNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);
QM_CHECKRETURN eQCWWANError UpkQmiCbkWmsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);

/* The PDS GPS service state notification on its own: calls the function registered at
 * eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE when the buffer's record is marked present. */
void qaQmiPdsGpsServiceStateNotify(BYTE *pNotifBuf);

QM_END_DECLS

#endif
