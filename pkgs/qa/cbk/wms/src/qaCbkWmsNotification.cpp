// WMS dispatch: the event report (0x0001) to the function registered at its index once something
// of it was decoded; other ids are eQCWWAN_ERR_INVALID_ARG.
#include "modemapi/qacbkwms.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkWmsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId != eQMI_WMS_EVENT_IND) return eQCWWAN_ERR_INVALID_ARG;
    return qa::dispatchRecord<QmiCbkWmsEventReportInd, qaCbkWmsEventReportFn>(
        pMdmResp, pNotifBuf, UpkQmiCbkWmsEventReportInd, eQMI_CBK_IDX_WMS_EVENT_REPORT,
        [](qaCbkWmsEventReportFn notify, QmiCbkWmsEventReportInd &ind) { notify(&ind); });
}

} // extern "C"
