// FMS event indication (0x0003): TLV 0x10, the firmware download completion status (4 bytes).
#include "modemapi/qacbkfms.h"
#include "modemapi/qafms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvFwDldCompletion(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkFmsEventReportInd *ind = qa::as<QmiCbkFmsEventReportInd>(pResp);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).get<ULONG>(&ind->fwdldstatus).status());
}

eQCWWANError UpkQmiCbkFmsEventReportInd(BYTE *pMdmResp, QmiCbkFmsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_FMS_FWDLD_COMPLETION, UnpackCbkTlvFwDldCompletion},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_FMS_EVENT_IND);
}

} // extern "C"
