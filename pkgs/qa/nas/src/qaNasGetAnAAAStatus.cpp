// NAS AN-AAA authentication status (0x32): no request TLV; TLV 0x01 carries the status (1 byte).
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiNasGetAnAAAStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_AAA_AUTH_STATUS, pMlength);
}

eQCWWANError UnpackTlvANAAAStatus(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiNasGetAnAAAStatusResp>(pResp)->pAnAAAStatus);
}

eQCWWANError UpkQmiNasGetAnAAAStatus(BYTE *pMdmResp, QmiNasGetAnAAAStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_AN_AAA_STATUS, UnpackTlvANAAAStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_AAA_AUTH_STATUS);
}

} // extern "C"
