// PDS get automatic tracking state (0x30): no request TLV; TLV 0x01 carries the state as exactly
// one byte, widened into its ULONG destination.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsGetAutoTrackingState(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_GET_SVC_AUTOTRACK, pMlength);
}

eQCWWANError UnpackTlvAutoTrackingState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiPdsGetAutoTrackingStateResp>(pResp)->pAutoTrackingState);
}

eQCWWANError UpkQmiPdsGetAutoTrackingState(BYTE *pMdmResp, QmiPdsGetAutoTrackingStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_PDS_GET_AUTO_TRACKING_STATE, UnpackTlvAutoTrackingState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_PDS_GET_SVC_AUTOTRACK);
}

} // extern "C"
