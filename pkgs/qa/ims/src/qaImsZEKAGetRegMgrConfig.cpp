// IMS get registration manager configuration (0x26): no request TLV; the settings response (0x10),
// the P-CSCF port (0x11, two bytes), the primary CSCF port name (0x12, text) and the IMS test mode
// (0x13) come back into the caller's GetRegMgrConfigParams bundle.
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

namespace {

// The caller's bundle (null: every value is skipped).
GetRegMgrConfigParams *params(BYTE *pResp) {
    return qa::as<QmiImsZEKAGetRegMgrConfigResp>(pResp)->pGetRegMgrConfigParams;
}

} // namespace

extern "C" {

eQCWWANError PkQmiImsZEKAGetRegMgrConfig(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_IMS_SETTINGS_GET_REG_MGR_CONFIG, pMlength);
}

eQCWWANError UnpackTlvSettResp(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetRegMgrConfigParams::pSettingResp));
}

eQCWWANError UnpackTlvProCSCF(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::target(params(pResp), &GetRegMgrConfigParams::pPCSCFPort));
}

eQCWWANError UnpackTlvPriCSCF(BYTE *pTlvData, BYTE *pResp) {
    const GetRegMgrConfigParams *p = params(pResp);
    return qa::getSizedText(pTlvData, qa::target(p, &GetRegMgrConfigParams::pPriCSCFPortName),
                            qa::target(p, &GetRegMgrConfigParams::pPriCSCFPortNameLen));
}

eQCWWANError UnpackTlvIMSTestMode(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetRegMgrConfigParams::pIMSTestMode));
}

eQCWWANError UpkQmiImsZEKAGetRegMgrConfig(BYTE *pMdmResp, QmiImsZEKAGetRegMgrConfigResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_SETTING_RESP, UnpackTlvSettResp},
        {eTLV_PCSCF_PORT, UnpackTlvProCSCF},
        {eTLV_PRI_CSCF_PORT, UnpackTlvPriCSCF},
        {eTLV_IMS_TEST_MODE, UnpackTlvIMSTestMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_IMS_SETTINGS_GET_REG_MGR_CONFIG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiImsZEKAGetRegMgrConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSettResp)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvProCSCF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPriCSCF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvIMSTestMode)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiImsZEKAGetRegMgrConfig)

} // extern "C"
