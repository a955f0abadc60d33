// SAR get RF state (0x0002): no request TLV; the response carries the state in TLV 0x10.
#include "modemapi/qasar.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiSarZEKARFGetState(WORD *pMlength, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, nullptr, map, eQMI_SAR_ZEKA_GET_RF_STATE, pMlength);
}

eQCWWANError UnpackTlvSarZEKARFGetState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, qa::as<QmiSarZEKARFGetStateResp>(pResp)->pRFSarState);
}

eQCWWANError UpkQmiSarZEKARFGetState(BYTE *pMdmResp, QmiSarZEKARFGetStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SAR_ZEKA_RF_STATE, UnpackTlvSarZEKARFGetState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_SAR_ZEKA_GET_RF_STATE);
}

} // extern "C"
