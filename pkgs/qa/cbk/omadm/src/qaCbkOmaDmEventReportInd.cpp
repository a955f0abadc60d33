// OMA-DM event report indication (0x0001): session state (TLV 0x11) and extended session
// information (TLV 0x12), one byte each, widened; either marks the record present.
#include "modemapi/qacbkomadm.h"
#include "modemapi/qaomadm.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvOmaDMSessionState(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkOmaDmEventReportInd *ind = qa::as<QmiCbkOmaDmEventReportInd>(pResp);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).get<BYTE>(&ind->SessionState).status());
}

eQCWWANError UnpackCbkTlvOmaDMExtSessionInfo(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkOmaDmEventReportInd *ind = qa::as<QmiCbkOmaDmEventReportInd>(pResp);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).get<BYTE>(&ind->ExtSessionInfo).status());
}

eQCWWANError UpkQmiCbkOmaDmEventReportInd(BYTE *pMdmResp, QmiCbkOmaDmEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_OMADM_SESSION_STATE, UnpackCbkTlvOmaDMSessionState},
        {eTLV_CBK_OMADM_EXT_SESSION_INFO, UnpackCbkTlvOmaDMExtSessionInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_OMADM_EVENT_IND);
}

} // extern "C"
