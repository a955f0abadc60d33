// FMS dispatch: the firmware download completion event (0x0003).
#include "modemapi/qacbkfms.h"
#include "modemapi/qafms.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkFmsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    // Unlike the CAT dispatch, any message id other than the event indication returns
    // eQCWWAN_ERR_INVALID_ARG, as does a null buffer.
    if (!pMdmResp || !pNotifBuf || messageId != eQMI_FMS_EVENT_IND) return eQCWWAN_ERR_INVALID_ARG;
    // Only the completion status reaches the registered function.
    return qa::dispatchRecord<QmiCbkFmsEventReportInd, qaCbkFmsFwDldCompletionFn>(
        pMdmResp, pNotifBuf, UpkQmiCbkFmsEventReportInd, eQMI_CBK_IDX_FMS_FWDLD_COMPLETION,
        [](qaCbkFmsFwDldCompletionFn notify, const QmiCbkFmsEventReportInd &ind) { notify(ind.fwdldstatus); });
}

} // extern "C"
