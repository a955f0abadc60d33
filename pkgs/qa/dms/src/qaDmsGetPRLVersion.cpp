// DMS PRL version (0x30): no request TLV; the response carries the version (2 bytes) in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetPRLVersion(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_PRL_VERSION, pMlength);
}

eQCWWANError UnpackTlvPRLVersion(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::as<QmiDmsGetPRLVersionResp>(pResp)->pPRLVersion);
}

eQCWWANError UpkQmiDmsGetPRLVersion(BYTE *pMdmResp, QmiDmsGetPRLVersionResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_PRL_VERSION, UnpackTlvPRLVersion},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_PRL_VERSION);
}

} // extern "C"
