// WDS dormancy state (0x30): no request TLV; TLV 0x01 carries the state (1 byte).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiWdsGetDormancyState(WORD *pMlength, BYTE *pParamField) {
    // The request carries no TLV, so only the message id and the out-parameter for the built
    // length are passed on.
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_DORMANCY, pMlength);
}

// Reads the single state byte of TLV 0x01 into the caller's pDormancyState.
eQCWWANError UnpackTlvDormancyState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiWdsGetDormancyStateResp>(pResp)->pDormancyState);
}

// The result-code row comes first, then the state; eQMI_WDS_GET_DORMANCY matches the id the
// request was built with.
eQCWWANError UpkQmiWdsGetDormancyState(BYTE *pMdmResp, QmiWdsGetDormancyStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_DORMANCY_STATE, UnpackTlvDormancyState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_DORMANCY);
}

} // extern "C"
