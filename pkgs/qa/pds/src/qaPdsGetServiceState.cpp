// PDS get service state (0x20): no request TLV; TLV 0x01 carries the enabled and the tracking
// status, one byte each, exactly 2 bytes. Both destinations or neither: the statuses only mean
// something together.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsGetServiceState(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_GET_STATE, pMlength);
}

eQCWWANError UnpackTlvServiceState(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiPdsGetServiceStateResp>(pResp);
    if (!resp->pEnabledStatus || !resp->pTrackingStatus) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData)
        .length(2)
        .get<BYTE>(resp->pEnabledStatus)
        .get<BYTE>(resp->pTrackingStatus)
        .status();
}

eQCWWANError UpkQmiPdsGetServiceState(BYTE *pMdmResp, QmiPdsGetServiceStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_PDS_GET_SERVICE_STATE, UnpackTlvServiceState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_PDS_GET_STATE);
}

} // extern "C"
