// DMS current PRL information (0x53): no request TLV; the response carries the PRL version (2 bytes)
// in TLV 0x10 and the PRL preference (1 byte) in TLV 0x11.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsZEKAGetCurrentPRLInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_CURRENT_PRL_INFO, pMlength);
}

// A null container skips the value, as a null destination does.
eQCWWANError UnpackTlvPRLVersionInfo(BYTE *pTlvData, BYTE *pResp) {
    CurrentPRLInfo *info = qa::as<QmiDmsZEKAGetCurrentPRLInfoResp>(pResp)->pCurrentPRLInfo;
    return info ? qa::getLeading<WORD>(pTlvData, info->pPRLVersion) : eQCWWAN_ERR_NONE;
}

eQCWWANError UnpackTlvPRLPreference(BYTE *pTlvData, BYTE *pResp) {
    CurrentPRLInfo *info = qa::as<QmiDmsZEKAGetCurrentPRLInfoResp>(pResp)->pCurrentPRLInfo;
    return info ? qa::getLeading<BYTE>(pTlvData, info->pPRLPreference) : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiDmsZEKAGetCurrentPRLInfo(BYTE *pMdmResp, QmiDmsZEKAGetCurrentPRLInfoResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_CURRENT_PRL_VERSION, UnpackTlvPRLVersionInfo},
        {eTLV_DMS_CURRENT_PRL_PREFERENCE, UnpackTlvPRLPreference},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_CURRENT_PRL_INFO);
}

} // extern "C"
