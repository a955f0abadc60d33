// PDS set automatic tracking state (0x31): TLV 0x01 carries the state as one byte (its low 8
// bits); the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvAutoTrackState(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiPdsSetAutoTrackingStateReq>(pParam)->autoTrackingState);
}

eQCWWANError PkQmiPdsSetAutoTrackingState(WORD *pMlength, BYTE *pParamField, ULONG autoTrackingState) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_SET_AUTO_TRACKING_STATE, BuildTlvAutoTrackState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetAutoTrackingStateReq req;
    slmemset(&req, 0, sizeof(req));
    req.autoTrackingState = autoTrackingState;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_SVC_AUTOTRACK, pMlength);
}

eQCWWANError UpkQmiPdsSetAutoTrackingState(BYTE *pMdmResp, QmiPdsSetAutoTrackingStateResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_SVC_AUTOTRACK);
}

} // extern "C"
