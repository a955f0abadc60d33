// WDS last Mobile IP status (0x42): no request TLV; TLV 0x01 carries the Mobile IP error (1 byte).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiWdsGetLastMipStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_LAST_MIP_STATUS, pMlength);
}

eQCWWANError UnpackTlvMipError(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiWdsGetLastMipStatusResp>(pResp)->pMipError);
}

eQCWWANError UpkQmiWdsGetLastMipStatus(BYTE *pMdmResp, QmiWdsGetLastMipStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_MIP_ERROR, UnpackTlvMipError},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_LAST_MIP_STATUS);
}

} // extern "C"
