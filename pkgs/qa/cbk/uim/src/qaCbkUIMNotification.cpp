// UIM dispatch: card status change (0x0032) and refresh (0x0033). The records are handed over whole:
// they carry no presence byte, so the registered function is called whatever the decoder did; a
// refresh of more than 255 files arrives as its first 255 with the decoder's eQCWWAN_ERR_BUFFER_SZ.
#include "modemapi/qacbkuim.h"
#include "modemapi/qauim.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkUIMNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId == eQMI_UIM_STATUS_CHANGE_IND) {
        UIMStatusChangeInfo *ind = qa::notificationRecord<UIMStatusChangeInfo>(pNotifBuf);
        const eQCWWANError rc = UpkQmiCbkUIMSetStatusChangeInd(pMdmResp, ind);
        auto notify = qa::registeredCallback<qaCbkUimStatusChangeFn>(eQMI_CBK_IDX_UIM_STATUS_CHANGE);
        if (notify) notify(ind);
        return rc;
    }
    if (messageId == eQMI_UIM_REFRESH_IND) {
        UIMRefreshEvent *ind = qa::notificationRecord<UIMRefreshEvent>(pNotifBuf);
        const eQCWWANError rc = UpkQmiCbkUIMSetRefreshInd(pMdmResp, ind);
        auto notify = qa::registeredCallback<qaCbkUimRefreshFn>(eQMI_CBK_IDX_UIM_REFRESH);
        if (notify) notify(ind);
        return rc;
    }
    return eQCWWAN_ERR_INVALID_ARG;
}

} // extern "C"
