// CAT dispatch: the event report (0x0001). Each entry the decoder marked present, up to the entry
// count and never past the record's 11, reaches the registered function with at most the 262 bytes
// an entry holds. Other ids are left alone and are no error.
#include "modemapi/qacbkcat.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkCatNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId != eQMI_CBK_CAT_EVENT_IND) return eQCWWAN_ERR_NONE;
    QmiCbkCatEventReportInd *ind = qa::notificationRecord<QmiCbkCatEventReportInd>(pNotifBuf);
    for (CatEventEntry &entry : ind->entries) entry.TlvPresent = 0;
    const eQCWWANError rc = UpkQmiCbkCatEventReportInd(pMdmResp, ind);
    auto notify = qa::registeredCallback<qaCbkCatEventFn>(eQMI_CBK_IDX_CAT_EVENT);
    if (!notify) return rc;
    for (unsigned i = 0; i < ind->numEntries && i < QA_CAT_MAX_ENTRIES; ++i) {
        CatEventEntry &entry = ind->entries[i];
        if (!entry.TlvPresent) continue;
        const ULONG length = entry.dataLength < QA_CAT_DATA_ROOM ? entry.dataLength : QA_CAT_DATA_ROOM;
        notify(entry.cmdType, length, entry.data);
    }
    return rc;
}

} // extern "C"
