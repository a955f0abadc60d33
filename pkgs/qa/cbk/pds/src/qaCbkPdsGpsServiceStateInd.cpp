// PDS GPS service state indication (0x0020): TLV 0x01 of exactly 2 bytes, the enabled and the
// tracking status, widened; a TLV of another length stores nothing.
#include "modemapi/qacbkpds.h"
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkGPSServiceState(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkPdsGpsServiceStateInd *ind = qa::as<QmiCbkPdsGpsServiceStateInd>(pResp);
    qa::Reader in(pTlvData);
    in.length(2).get<BYTE>(&ind->EnabledStatus).get<BYTE>(&ind->TrackingStatus);
    return qa::markPresent(ind->TlvPresent, in.status());
}

eQCWWANError UpkQmiCbkPdsGpsServiceStateInd(BYTE *pMdmResp, QmiCbkPdsGpsServiceStateInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_PDS_GPS_SERVICE_STATE, UnpackCbkGPSServiceState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_PDS_STATE_IND);
}

} // extern "C"
