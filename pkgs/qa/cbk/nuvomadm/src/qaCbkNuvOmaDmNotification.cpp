// Vendor OMA-DM dispatch: the event report (0x0004).
#include "modemapi/qacbkomadm.h"
#include "modemapi/qaomadmvendor.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkNuvOmaDmNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    // A null buffer or any message id other than the vendor event report returns
    // eQCWWAN_ERR_INVALID_ARG before anything is decoded.
    if (!pMdmResp || !pNotifBuf || messageId != eQMI_NUV_OMADM_EVENT_IND) return eQCWWAN_ERR_INVALID_ARG;
    // The registered function gets the state by value and a pointer to EventData inside the
    // notification record.
    return qa::dispatchRecord<QmiCbkNuvOmaDmEventReportInd, qaCbkNuvOmaDmEventFn>(
        pMdmResp, pNotifBuf, UpkQmiCbkNuvOmaDmEventReportInd, eQMI_CBK_IDX_NUVOMADM_EVENT,
        [](qaCbkNuvOmaDmEventFn notify, QmiCbkNuvOmaDmEventReportInd &ind) { notify(ind.state, &ind.EventData); });
}

} // extern "C"
