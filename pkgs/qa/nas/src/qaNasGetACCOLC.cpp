// NAS get access overload class (0x2c): no request TLV; TLV 0x01 carries the class, exactly 1 byte.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiNasGetACCOLC(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_ACCOLC, pMlength);
}

eQCWWANError UnpackTlvGetACCOLC(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiNasGetACCOLCResp>(pResp)->pAccolc);
}

eQCWWANError UpkQmiNasGetACCOLC(BYTE *pMdmResp, QmiNasGetACCOLCResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_GET_ACCOLC, UnpackTlvGetACCOLC},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_ACCOLC);
}

} // extern "C"
