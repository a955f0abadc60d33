// OMA-DM dispatch: the event report (0x0001).
#include "modemapi/qacbkomadm.h"
#include "modemapi/qaomadm.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkOmaDmNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    // Only the OMA-DM event report id is accepted. Null buffers and other ids return
    // eQCWWAN_ERR_INVALID_ARG without decoding.
    if (!pMdmResp || !pNotifBuf || messageId != eQMI_OMADM_EVENT_IND) return eQCWWAN_ERR_INVALID_ARG;
    return qa::dispatchRecord<QmiCbkOmaDmEventReportInd, qaCbkOmaDmEventFn>(
        pMdmResp, pNotifBuf, UpkQmiCbkOmaDmEventReportInd, eQMI_CBK_IDX_OMADM_EVENT,
        [](qaCbkOmaDmEventFn notify, const QmiCbkOmaDmEventReportInd &ind) {
            // Both one-byte values are passed by value, taken from the decoded record.
            notify(ind.SessionState, ind.ExtSessionInfo);
        });
}

} // extern "C"
