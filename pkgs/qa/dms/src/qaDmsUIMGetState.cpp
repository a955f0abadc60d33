// DMS card state (0x44): no request TLV; the response carries the state, exactly one byte, in
// TLV 0x01.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsUIMGetState(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_UIM_GET_STATE, pMlength);
}

eQCWWANError UnpackTlvUIMState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiDmsUIMGetStateResp>(pResp)->pUIMState);
}

eQCWWANError UpkQmiDmsUIMGetState(BYTE *pMdmResp, QmiDmsUIMGetStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_STATE, UnpackTlvUIMState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_GET_STATE);
}

} // extern "C"
