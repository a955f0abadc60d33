// WMS get indication registration (0x4D): no request TLV; the response carries one byte per event
// kind, each in its own TLV (0x10 transport layer information, 0x11 transport network registration,
// 0x12 call status).
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
// One event kind's setting: skipped when the container or the member is null.
eQCWWANError getSetting(BYTE *pTlvData, BYTE *pResp, BYTE *smsIndicationRegInfo::*member) {
    const smsIndicationRegInfo *info = qa::as<QmiSmsZEKAGetIndicationRegResp>(pResp)->pIndicationRegInfo;
    return info ? qa::getLeading<BYTE>(pTlvData, info->*member) : eQCWWAN_ERR_NONE;
}
} // namespace

extern "C" {

eQCWWANError PkQmiSmsZEKAGetIndicationReg(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WMS_GET_IND_REGISTER, pMlength);
}

eQCWWANError UnpackTlvTransLayerInfoEvt(BYTE *pTlvData, BYTE *pResp) {
    return getSetting(pTlvData, pResp, &smsIndicationRegInfo::pRegTransLayerInfoEvt);
}

eQCWWANError UnpackTlvTransNWRegInfoEvt(BYTE *pTlvData, BYTE *pResp) {
    return getSetting(pTlvData, pResp, &smsIndicationRegInfo::pRegTransNWRegInfoEvt);
}

eQCWWANError UnpackTlvCallStatusInfoEvt(BYTE *pTlvData, BYTE *pResp) {
    return getSetting(pTlvData, pResp, &smsIndicationRegInfo::pRegCallStatusInfoEvt);
}

eQCWWANError UpkQmiSmsZEKAGetIndicationReg(BYTE *pMdmResp, QmiSmsZEKAGetIndicationRegResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_TRANS_LAYER_INFO_EVT, UnpackTlvTransLayerInfoEvt},
        {eTLV_SMS_TRANS_NW_REG_INFO_EVT, UnpackTlvTransNWRegInfoEvt},
        {eTLV_SMS_CALL_STATUS_INFO_EVT, UnpackTlvCallStatusInfoEvt},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_IND_REGISTER);
}

} // extern "C"
