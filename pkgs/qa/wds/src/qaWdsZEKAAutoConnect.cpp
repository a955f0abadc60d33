// WDS automatic connection with roaming: the get (0x34) and the set (0x51). The get has no request
// TLV and reads the setting (TLV 0x01) and the roaming setting (TLV 0x10), 1 byte each, into members
// of the response itself; the set sends both, always, and its response is the result only.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiWdsZEKAGetAutoConnect(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_AUTOCONNECT, pMlength);
}

eQCWWANError qmUnpackTlvAcSetting(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, &qa::as<QmiWdsZEKAGetAutoConnectResp>(pResp)->acSetting);
}

eQCWWANError qmUnpackTlvAcRoamSetting(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, &qa::as<QmiWdsZEKAGetAutoConnectResp>(pResp)->acRoamSetting);
}

eQCWWANError UpkQmiWdsZEKAGetAutoConnect(BYTE *pMdmResp, QmiWdsZEKAGetAutoConnectResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_AUTOCONNECT_SETTING, qmUnpackTlvAcSetting},
        {eTLV_WDS_AUTOCONNECT_ROAM_SETTING, qmUnpackTlvAcRoamSetting},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_AUTOCONNECT);
}

eQCWWANError BuildTlvZEKAAcSetting(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiWdsZEKASetAutoConnectReq>(pParam)->acSetting);
}

eQCWWANError BuildTlvZEKAAcRoamSetting(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiWdsZEKASetAutoConnectReq>(pParam)->acRoamSetting);
}

eQCWWANError PkQmiWdsZEKASetAutoConnect(WORD *pMlength, BYTE *pParamField, BYTE acSetting, BYTE acRoamSetting) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_AC_SETTING, BuildTlvZEKAAcSetting},
        {eTLV_WDS_AC_ROAM_SETTING, BuildTlvZEKAAcRoamSetting},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsZEKASetAutoConnectReq req;
    slmemset(&req, 0, sizeof(req));
    req.acSetting = acSetting;
    req.acRoamSetting = acRoamSetting;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_SET_AUTOCONNECT, pMlength);
}

eQCWWANError UpkQmiWdsZEKASetAutoConnect(BYTE *pMdmResp, QmiWdsZEKASetAutoConnectResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WDS_SET_AUTOCONNECT);
}

} // extern "C"
