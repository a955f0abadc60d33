// NAS dispatch: the event report (0x0002) and the serving system (0x0024), each to the function
// registered at its index once something of it was decoded; other ids are eQCWWAN_ERR_INVALID_ARG.
#include "modemapi/qacbknas.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkNasNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId == eQMI_NAS_EVENT_IND) {
        return qa::dispatchRecord<QmiCbkNasEventReportInd, qaCbkNasEventReportFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkNasEventReportInd, eQMI_CBK_IDX_NAS_EVENT_REPORT,
            [](qaCbkNasEventReportFn notify, QmiCbkNasEventReportInd &ind) { notify(&ind); });
    }
    if (messageId == eQMI_NAS_SS_INFO_IND) {
        return qa::dispatchRecord<QmiCbkNasServingSystemInd, qaCbkNasServingSystemFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkNasServingSystemInd, eQMI_CBK_IDX_NAS_SERVING_SYSTEM,
            [](qaCbkNasServingSystemFn notify, QmiCbkNasServingSystemInd &ind) { notify(&ind); });
    }
    return eQCWWAN_ERR_INVALID_ARG;
}

} // extern "C"
