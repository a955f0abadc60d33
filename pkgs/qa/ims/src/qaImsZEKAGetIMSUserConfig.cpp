// IMS get IMS user configuration (0x28): no request TLV; the settings response (0x10) and the IMS
// domain name (0x11, text) come back into the caller's GetIMSUserConfigParams bundle.
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

namespace {

// The caller's bundle (null: every value is skipped).
GetIMSUserConfigParams *params(BYTE *pResp) {
    return qa::as<QmiImsZEKAGetIMSUserConfigResp>(pResp)->pGetIMSUserConfigParams;
}

} // namespace

extern "C" {

eQCWWANError PkQmiImsZEKAGetIMSUserConfig(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_IMS_SETTINGS_GET_IMS_USR_CONFIG, pMlength);
}

eQCWWANError UnpackTlvSetingResp(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetIMSUserConfigParams::pSettingResp));
}

eQCWWANError UnpackTlvIMSDomain(BYTE *pTlvData, BYTE *pResp) {
    const GetIMSUserConfigParams *p = params(pResp);
    return qa::getSizedText(pTlvData, qa::target(p, &GetIMSUserConfigParams::pIMSDomain),
                            qa::target(p, &GetIMSUserConfigParams::pIMSDomainLen));
}

eQCWWANError UpkQmiImsZEKAGetIMSUserConfig(BYTE *pMdmResp, QmiImsZEKAGetIMSUserConfigResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_SETING_RESP, UnpackTlvSetingResp},
        {eTLV_IMS_DOMAIN, UnpackTlvIMSDomain},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_IMS_SETTINGS_GET_IMS_USR_CONFIG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiImsZEKAGetIMSUserConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSetingResp)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvIMSDomain)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiImsZEKAGetIMSUserConfig)

} // extern "C"
