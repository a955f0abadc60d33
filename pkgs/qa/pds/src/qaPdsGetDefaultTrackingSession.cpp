// PDS get default tracking session (0x29): no request TLV; TLV 0x01 of exactly 10 bytes: operation
// (1), fix timeout (1), fix interval (4), fix accuracy (4). The four describe one session, so the
// TLV is unpacked only when all four destinations are given.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsGetDefaultTrackingSession(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_GET_DEFAULTS, pMlength);
}

eQCWWANError UnpackTlvDefaultSessionInfo(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiPdsGetDefaultTrackingSessionResp>(pResp);
    if (!resp->pSessionOperation || !resp->pFixTimeout || !resp->pFixInterval || !resp->pFixAccuracy) {
        return eQCWWAN_ERR_NONE;
    }
    return qa::Reader(pTlvData)
        .length(10)
        .get<BYTE>(resp->pSessionOperation)
        .get<BYTE>(resp->pFixTimeout)
        .get<ULONG>(resp->pFixInterval)
        .get<ULONG>(resp->pFixAccuracy)
        .status();
}

eQCWWANError UpkQmiPdsGetDefaultTrackingSession(BYTE *pMdmResp, QmiPdsGetDefaultTrackingSessionResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_PDS_GET_DEFAULT_SESSION, UnpackTlvDefaultSessionInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_PDS_GET_DEFAULTS);
}

} // extern "C"
