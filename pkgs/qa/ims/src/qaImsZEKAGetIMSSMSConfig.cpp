// IMS get IMS SMS configuration (0x27): no request TLV; the settings response (0x10), the SMS format
// (0x11), the SMS over IP network indication (0x12) and the phone context URI (0x13, text) come
// back into the caller's GetIMSSMSConfigParams bundle.
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

namespace {

// The caller's bundle (null: every value is skipped).
GetIMSSMSConfigParams *params(BYTE *pResp) {
    return qa::as<QmiImsZEKAGetIMSSMSConfigResp>(pResp)->pGetIMSSMSConfigParams;
}

} // namespace

extern "C" {

eQCWWANError PkQmiImsZEKAGetIMSSMSConfig(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_IMS_SETTINGS_GET_IMS_SMS_CONFIG, pMlength);
}

eQCWWANError UnpackTlvSettngResp(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetIMSSMSConfigParams::pSettingResp));
}

eQCWWANError UnpackTlvSMSFmt(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetIMSSMSConfigParams::pSMSFormat));
}

eQCWWANError UnpackTlvSMSoIPNIF(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::target(params(pResp), &GetIMSSMSConfigParams::pSMSOverIPNwInd));
}

eQCWWANError UnpackTlvPhoneCtxtURI(BYTE *pTlvData, BYTE *pResp) {
    const GetIMSSMSConfigParams *p = params(pResp);
    return qa::getSizedText(pTlvData, qa::target(p, &GetIMSSMSConfigParams::pPhoneCtxtURI),
                            qa::target(p, &GetIMSSMSConfigParams::pPhoneCtxtURILen));
}

eQCWWANError UpkQmiImsZEKAGetIMSSMSConfig(BYTE *pMdmResp, QmiImsZEKAGetIMSSMSConfigResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_SETNG_RESP, UnpackTlvSettngResp},
        {eTLV_SMS_FMT, UnpackTlvSMSFmt},
        {eTLV_SMS_OVER_IPNIF, UnpackTlvSMSoIPNIF},
        {eTLV_PH_CTXT_URI, UnpackTlvPhoneCtxtURI},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_IMS_SETTINGS_GET_IMS_SMS_CONFIG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiImsZEKAGetIMSSMSConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSettngResp)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSMSFmt)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSMSoIPNIF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPhoneCtxtURI)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiImsZEKAGetIMSSMSConfig)

} // extern "C"
