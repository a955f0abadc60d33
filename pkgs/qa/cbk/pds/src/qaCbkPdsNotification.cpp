// PDS dispatch: the event report (0x0001) and the GPS service state (0x0020). Other ids are left
// alone and are no error.
#include "modemapi/qacbkpds.h"
#include "modemapi/qapds.h"
#include "qaNotify.hpp"

namespace {

// Used by both the decoding path below and qaQmiPdsGpsServiceStateNotify. The registered function
// therefore always gets the same two status values from the record.
void notifyGpsServiceState(qaCbkPdsGpsServiceStateFn notify, const QmiCbkPdsGpsServiceStateInd &ind) {
    notify(ind.EnabledStatus, ind.TrackingStatus);
}

} // namespace

extern "C" {

// Nothing is decoded here: the record already held in the notification buffer is replayed. The
// function is called only when one is registered and TlvPresent is set, that is, when the 2-byte
// state TLV was read whole.
void qaQmiPdsGpsServiceStateNotify(BYTE *pNotifBuf) {
    if (!pNotifBuf) return;
    const QmiCbkPdsGpsServiceStateInd &ind = *qa::notificationRecord<QmiCbkPdsGpsServiceStateInd>(pNotifBuf);
    auto notify = qa::registeredCallback<qaCbkPdsGpsServiceStateFn>(eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE);
    if (notify && ind.TlvPresent) notifyGpsServiceState(notify, ind);
}

eQCWWANError UpkQmiCbkPdsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId == eQMI_PDS_EVENT_IND) {
        return qa::dispatchRecord<QmiCbkPdsEventReportInd, qaCbkPdsEventReportFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkPdsEventReportInd, eQMI_CBK_IDX_PDS_EVENT_REPORT,
            [](qaCbkPdsEventReportFn notify, QmiCbkPdsEventReportInd &ind) { notify(&ind.EventData); });
    }
    if (messageId == eQMI_PDS_STATE_IND) {
        return qa::dispatchRecord<QmiCbkPdsGpsServiceStateInd, qaCbkPdsGpsServiceStateFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkPdsGpsServiceStateInd, eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE,
            notifyGpsServiceState);
    }
    // Ids other than the two handled above are ignored and return eQCWWAN_ERR_NONE, so they never
    // count as failures.
    return eQCWWAN_ERR_NONE;
}

} // extern "C"
