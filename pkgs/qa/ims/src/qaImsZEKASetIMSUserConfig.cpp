// IMS set IMS user configuration (0x23): the domain name goes out in TLV 0x10 as its bare
// characters (no length byte, no terminator); the settings response comes back in TLV 0x10.
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

extern "C" {

// *pIMSDomainLen characters of pIMSDomain, as they are (a NUL among them is sent too). Either
// pointer null, or a length of 0, leaves the TLV out.
eQCWWANError BuildTlvDomainName(BYTE *pBuf, BYTE *pParam) {
    const SetIMSUserConfigReq *req = qa::as<QmiImsZEKASetIMSUserConfigReq>(pParam)->pSetIMSUserConfigReq;
    const BYTE *pLen = qa::target(req, &SetIMSUserConfigReq::pIMSDomainLen);
    const BYTE *pName = qa::target(req, &SetIMSUserConfigReq::pIMSDomain);
    if (!pLen || !pName) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).bytes(pName, *pLen).status();
}

eQCWWANError PkQmiImsZEKASetIMSUserConfig(WORD *pMlength, BYTE *pParamField, SetIMSUserConfigReq *pSetIMSUserConfigReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_IMS_DOMAIN_NAME, BuildTlvDomainName},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiImsZEKASetIMSUserConfigReq::pSetIMSUserConfigReq,
                                                pSetIMSUserConfigReq, map, eQMI_IMS_SETTINGS_SET_IMS_USER_CFG,
                                                pMlength);
}

eQCWWANError UnpackTlvUserCfgSetResp(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(
        pTlvData, qa::target(qa::as<QmiImsZEKASetIMSUserConfigResp>(pResp)->pSetIMSUserConfigResp,
                             &SetIMSUserConfigResp::pSettingResp));
}

eQCWWANError UpkQmiImsZEKASetIMSUserConfig(BYTE *pMdmResp, QmiImsZEKASetIMSUserConfigResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_SETTINGS_RESP, UnpackTlvUserCfgSetResp},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_IMS_SETTINGS_SET_IMS_USER_CFG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvDomainName)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiImsZEKASetIMSUserConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvUserCfgSetResp)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiImsZEKASetIMSUserConfig)

} // extern "C"
