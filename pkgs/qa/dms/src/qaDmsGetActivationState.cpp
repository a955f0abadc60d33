// DMS activation state (0x31): no request TLV; the response carries the state (2 bytes) in TLV 0x01,
// widened into its ULONG destination.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetActivationState(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_ACTIVATED_STATE, pMlength);
}

eQCWWANError UnpackTlvActivationState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::as<QmiDmsGetActivationStateResp>(pResp)->pActivationState);
}

eQCWWANError UpkQmiDmsGetActivationState(BYTE *pMdmResp, QmiDmsGetActivationStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_ACTIVATION_STATE, UnpackTlvActivationState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_ACTIVATED_STATE);
}

} // extern "C"
