// WDS dispatch: the packet service status (0x0022), to the function registered at
// eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS once its connection status was decoded.
#include "modemapi/qacbkwds.h"
#include "modemapi/qawds.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkWdsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId != eQMI_WDS_PKT_STATUS_IND) return eQCWWAN_ERR_INVALID_ARG;
    return qa::dispatchRecord<QmiCbkWdsPktSrvcStatusInd, qaCbkWdsPktSrvcStatusFn>(
        pMdmResp, pNotifBuf, UpkQmiCbkWdsPktSrvcStatusInd, eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS,
        [](qaCbkWdsPktSrvcStatusFn notify, QmiCbkWdsPktSrvcStatusInd &ind) { notify(&ind); });
}

} // extern "C"
